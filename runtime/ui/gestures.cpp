/*
 * Turns a host object's touch events into long-press, two-finger and swipe gestures. The handlers
 * added on attaching keep the map of fingers down and pass each change to the touchBegan,
 * touchMoved and touchEnded of the kind, which decide when to call begin, raise and end. The map
 * is updated before those calls, so a kind sees a new finger already in it and a lifted one
 * already gone. Long presses also need a per-frame callback, because a still finger sends no
 * moves.
 */
#include "runtime/ui/gestures.h"

#include <cmath>
#include <numbers>

#include "runtime/engine/player.h"
#include "runtime/engine/time.h"
#include "runtime/ui/object.h"

namespace ui {

namespace {

float distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The two first touches, for the two-finger gestures.
bool pair(const std::map<int, engine::Vector2>& touches, engine::Vector2& a, engine::Vector2& b) {
    // The map is sorted by touch id, so a and b keep their order from move to move; swapping them
    // would turn the angle between them by 180 degrees.
    if (touches.size() < 2) return false;
    auto it = touches.begin();
    a = it->second;
    b = (++it)->second;
    return true;
}

}  // namespace

// The host's handlers hold the gesture, so it dies only once they are gone (or after Dispose): there
// is nothing left to detach, and the host may be clearing its listeners right now.
Gesture::~Gesture() = default;

// The gesture must already be owned by a shared_ptr, as shared_from_this requires. A null or
// disposed host leaves it without handlers.
void Gesture::attach(const std::shared_ptr<Object>& host) {
    if (!host || host->IsDisposed()) return;
    _host = host;
    // The host's handlers keep the gesture; the gesture keeps the host weakly.
    auto self = shared_from_this();
    _beginToken = host->OnTouchBegin().Add([self](EventContext& c) {
        const InputEvent* e = c.GetInputEvent();
        if (!e || !self->_enabled || self->_disposed) return;
        c.CaptureTouch();
        self->_touches[e->touchId] = e->Position();
        self->touchBegan(e->touchId, e->Position());
    });
    _moveToken = host->OnTouchMove().Add([self](EventContext& c) {
        const InputEvent* e = c.GetInputEvent();
        if (!e || !self->_enabled || self->_disposed) return;
        auto it = self->_touches.find(e->touchId);
        // Fingers dropped by Cancel are no longer in the map, so their later moves are ignored
        // until they touch down again.
        if (it == self->_touches.end() || it->second == e->Position()) return;
        it->second = e->Position();
        self->touchMoved(e->touchId, e->Position());
    });
    _endToken = host->OnTouchEnd().Add([self](EventContext& c) {
        const InputEvent* e = c.GetInputEvent();
        if (!e || self->_disposed) return;
        if (self->_touches.erase(e->touchId) && self->_enabled) self->touchEnded(e->touchId);
    });
}

void Gesture::detach() {
    auto host = _host.lock();
    _host.reset();
    if (!host) return;
    host->OnTouchBegin().Remove(_beginToken);
    host->OnTouchMove().Remove(_moveToken);
    host->OnTouchEnd().Remove(_endToken);
}

void Gesture::SetEnabled(bool enabled) {
    if (_disposed || enabled == _enabled) return;
    if (!enabled) Cancel();
    _enabled = enabled;
}

void Gesture::Cancel() {
    _touches.clear();
    reset();
    // Runs after reset, so End listeners see the state already cleared. A gesture that never began
    // is dropped without an event.
    if (_active) end();
}

void Gesture::Dispose() {
    if (_disposed) return;
    Cancel();
    _disposed = true;
    auto keep = shared_from_this();  // the host's handlers may hold the last reference
    detach();
}

void Gesture::begin() {
    _active = true;
    raise(GestureEvent::Begin);
}

void Gesture::end() {
    // Cleared before the event, so a Cancel from an End listener does not raise End a second time.
    _active = false;
    raise(GestureEvent::End);
}

void Gesture::raise(const char* type) {
    // A listener may dispose the gesture and so drop the last reference; this one lasts until the
    // dispatch returns.
    auto keep = shared_from_this();
    DispatchEvent(type);
}

// Calls reset rather than Cancel: raising End would need shared_from_this, which throws during
// destruction.
LongPressGesture::~LongPressGesture() { reset(); }

void LongPressGesture::touchBegan(int id, engine::Vector2 p) {
    if (_touch >= 0) return;
    _touch = id;
    _start = p;
    _held = _sinceAction = 0;
    if (!_frameToken) {
        _resetCount = engine::Player::ResetCount();
        // A weak reference, so that the frame callback does not keep the gesture alive.
        std::weak_ptr<Gesture> weak = shared_from_this();
        _frameToken = engine::Player::AddFrameUpdate([weak] {
            if (auto g = std::static_pointer_cast<LongPressGesture>(weak.lock())) g->frame();
        });
    }
}

void LongPressGesture::frame() {
    if (_touch < 0) return;
    const float dt = engine::Time::FrameTime();
    _held += dt;
    if (!Active()) {
        if (_held >= Trigger) {
            _sinceAction = 0;
            begin();
        }
        return;
    }
    if (Once) return;
    _sinceAction += dt;
    if (Interval > 0 && _sinceAction >= Interval) {
        // Keeps the remainder so the rhythm does not drift: with an Interval of 1, reaching 1.03
        // leaves 0.03 for the next action. One frame raises at most one action.
        _sinceAction -= Interval;
        raise(GestureEvent::Action);
    }
}

void LongPressGesture::touchMoved(int id, engine::Vector2 p) {
    if (id == _touch && distance(_start, p) > HoldRangeRadius) Cancel();
}

void LongPressGesture::touchEnded(int id) {
    if (id != _touch) return;
    reset();
    if (Active()) end();
}

void LongPressGesture::reset() {
    _touch = -1;
    // The token is handed back only while the player's reset count is the one noted when it was
    // taken.
    if (_frameToken && engine::Player::ResetCount() == _resetCount) engine::Player::RemoveFrameUpdate(_frameToken);
    _frameToken = 0;
}

void TwoFingerGesture::touchBegan(int, engine::Vector2) {
    engine::Vector2 a, b;
    // A third finger does not restart a gesture under way.
    if (Active() || !pair(Touches(), a, b)) return;
    started(a, b);
    begin();
}

void TwoFingerGesture::touchMoved(int, engine::Vector2) {
    engine::Vector2 a, b;
    if (Active() && pair(Touches(), a, b) && moved(a, b)) raise(GestureEvent::Action);
}

void TwoFingerGesture::touchEnded(int) {
    if (Active() && Touches().size() < 2) end();
}

void PinchGesture::started(engine::Vector2 a, engine::Vector2 b) {
    _last = distance(a, b);
    _scale = 1, _delta = 0;
}

bool PinchGesture::moved(engine::Vector2 a, engine::Vector2 b) {
    const float d = distance(a, b);
    // Fingers at one point give no usable ratio; the move is not reported and the values stay.
    if (!(_last > 0) || !(d > 0)) return false;
    const float ratio = d / _last;
    _last = d;
    _delta = ratio - 1;
    // From 100 to 150 pixels the ratio is 1.5 and the delta 0.5; then down to 75 the ratio is 0.5,
    // the delta -0.5 and the scale 0.75, which is 75 / 100.
    _scale *= ratio;
    return true;
}

namespace {

float angleOf(engine::Vector2 a, engine::Vector2 b) { return std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi_v<float>; }

}  // namespace

void RotationGesture::started(engine::Vector2 a, engine::Vector2 b) {
    _lastAngle = angleOf(a, b);
    _rotation = 0, _delta = 0;
}

bool RotationGesture::moved(engine::Vector2 a, engine::Vector2 b) {
    // Going from 170 to -170 degrees gives -340 + 540 = 200, less 180, a turn of 20 rather than
    // -340. The turns add up, so the rotation can pass 360.
    const float angle = angleOf(a, b);
    // The shorter way round, so that crossing the half turn does not jump.
    _delta = std::fmod(angle - _lastAngle + 540.0f, 360.0f) - 180.0f;
    _lastAngle = angle;
    _rotation += _delta;
    return true;
}

void SwipeGesture::touchBegan(int id, engine::Vector2 p) {
    if (_touch >= 0) return;
    _touch = id;
    _start = _last = p;
    _delta = _position = _velocity = {0, 0};
}

void SwipeGesture::touchMoved(int id, engine::Vector2 p) {
    if (id != _touch) return;
    // Small moves leave _last at the start, so the first delta covers the whole way since the
    // touch.
    if (!Active() && distance(_start, p) < Sensitivity) return;
    _delta = p - _last;
    _last = p;
    _position = p - _start;
    const float dt = engine::Time::FrameTime();
    _velocity = dt > 0 ? _delta / dt : engine::Vector2{0, 0};
    if (!Active()) begin();
    raise(GestureEvent::Move);
}

void SwipeGesture::touchEnded(int id) {
    if (id != _touch) return;
    _touch = -1;
    if (!Active()) return;
    end();
    // Measures the straight line from the start, not the path: 80 pixels out and back to 30 raises
    // no action at an ActionDistance of 50.
    if (std::hypot(_position.x, _position.y) >= ActionDistance) raise(GestureEvent::Action);
}

void SwipeGesture::reset() { _touch = -1; }

}  // namespace ui

/*
 * Turns touches on the bar's parts into moves of a scroll pane, and the shares the pane reports
 * into the grip's length and place. A drag does not move the grip itself: it sets the pane's
 * position, the pane answers through SetScrollPerc, and layoutGrip places the grip. The pane and
 * the child parts are held weakly, so they are locked at each use and may be absent. Attach has to
 * find and measure the parts before layoutGrip does anything.
 */
#include "runtime/ui/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/json_fields.h"
#include "runtime/ui/package_item.h"
#include "runtime/ui/scroll_pane.h"

namespace ui {

namespace {
// True for the part itself and for anything nested in it; an initiator that is no Object is within
// nothing.
bool within(EventDispatcher* initiator, const Object* part) {
    if (!part) return false;
    for (auto* o = dynamic_cast<Object*>(initiator); o; o = o->Parent().get())
        if (o == part) return true;
    return false;
}

// NaN and both infinities become 0, so a bad share cannot reach the grip's size or place.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

ScrollBar::ScrollBar() {
    OnTouchBegin().Add([this](EventContext& c) { onTouchBegin(c); });
    OnTouchMove().Add([this](EventContext& c) { onTouchMove(c); });
    OnTouchEnd().Add([this](EventContext& c) { onTouchEnd(c); });
    OnClick().Add([this](EventContext& c) { onClick(c); });
}

void ScrollBar::Attach() {
    auto grip = GetChild("grip");
    auto track = GetChild("bar");
    _grip = grip;
    _track = track;
    _arrow1 = GetChild("arrow1");
    _arrow2 = GetChild("arrow2");
    // What is measured here is the room around the track. A bar 200 high with a track of 160 keeps
    // 40, so at a height of 300 its track becomes 260.
    if (track) {
        _trackWidthDelta = Width() - track->Width();
        _trackHeightDelta = Height() - track->Height();
    }
    // Until a pane says otherwise, the bar runs along its longer side.
    if (_pane.expired()) _vertical = Height() >= Width();
    // Measured before layoutGrip, which changes the grip's length along this axis.
    if (grip) _minGripSize = _vertical ? grip->Height() : grip->Width();
    _attached = true;
    layoutGrip();
}

void ScrollBar::ConstructFromResource() {
    Component::ConstructFromResource();
    if (const auto& item = GetPackageItem()) _fixedGripSize = json_fields::Flag(item->Desc, "fixedGripSize", _fixedGripSize);
    Attach();
}

void ScrollBar::Dispose() {
    if (IsDisposed()) return;
    _dragging = false;
    _pane.reset();
    Component::Dispose();
}

void ScrollBar::SetScrollPane(const std::shared_ptr<ui::ScrollPane>& pane, bool vertical) {
    if (IsDisposed()) return;
    _pane = pane;
    if (vertical != _vertical) {
        _vertical = vertical;
        // layoutGrip has so far changed the grip only along the old axis, so its size along the
        // new one can still serve as the minimum.
        if (auto grip = _grip.lock()) _minGripSize = _vertical ? grip->Height() : grip->Width();
    }
    layoutGrip();
}

void ScrollBar::SetDisplayPerc(float value) {
    if (IsDisposed()) return;
    _displayPerc = unit(value);
    layoutGrip();
}

void ScrollBar::SetScrollPerc(float value) {
    if (IsDisposed()) return;
    _scrollPerc = unit(value);
    layoutGrip();
}

void ScrollBar::SetFixedGripSize(bool fixed) {
    if (IsDisposed()) return;
    _fixedGripSize = fixed;
    layoutGrip();
}

void ScrollBar::handleSizeChanged() {
    Component::handleSizeChanged();
    // Before Attach the room around the track is unknown, and resizing the track would lose its
    // built size.
    if (!_attached) return;
    if (auto track = _track.lock()) track->SetSize(std::max(0.0f, Width() - _trackWidthDelta), std::max(0.0f, Height() - _trackHeightDelta));
    layoutGrip();
}

float ScrollBar::trackStart() const {
    auto track = _track.lock();
    if (!track) return 0;
    return _vertical ? track->Y() : track->X();
}

float ScrollBar::trackLength() const {
    auto track = _track.lock();
    if (!track) return _vertical ? Height() : Width();
    return _vertical ? track->Height() : track->Width();
}

void ScrollBar::layoutGrip() {
    auto grip = _grip.lock();
    if (!grip || !_attached || IsDisposed()) return;
    const float track = trackLength();
    float length = _vertical ? grip->Height() : grip->Width();
    if (!_fixedGripSize) length = std::min(track, std::max(_minGripSize, track * _displayPerc));
    const float at = trackStart() + std::max(0.0f, track - length) * _scrollPerc;
    if (_vertical) {
        grip->SetSize(grip->Width(), length);
        grip->SetY(at);
    } else {
        grip->SetSize(length, grip->Height());
        grip->SetX(at);
    }
}

engine::Vector2 ScrollBar::touchPoint(const EventContext& context) const {
    const InputEvent* input = context.GetInputEvent();
    // NaN stands for no position; the touch handlers test for it before they use the point.
    return input ? GlobalToLocal(input->Position()) : engine::Vector2{NAN, NAN};
}

void ScrollBar::onTouchBegin(EventContext& context) {
    if (IsDisposed() || _dragging || !context.GetInputEvent()) return;
    auto pane = _pane.lock();
    auto grip = _grip.lock();
    const engine::Vector2 p = touchPoint(context);
    if (!pane || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const float along = _vertical ? p.y : p.x;
    if (grip && within(context.Initiator(), grip.get())) {
        context.StopPropagation();
        _dragging = true;
        _touchId = context.GetInputEvent()->touchId;
        // Keeping the distance from the grip's start to the finger stops the grip from jumping to
        // the finger on the first move.
        _dragOffset = along - (_vertical ? grip->Y() : grip->X());
        // With the touch captured, moves and the end still arrive here when the finger leaves the
        // bar.
        context.CaptureTouch();
        return;
    }
    if (!within(context.Initiator(), _track.lock().get())) return;
    context.StopPropagation();
    // Beside the grip: a view's length towards the touch.
    const float gripStart = grip ? (_vertical ? grip->Y() : grip->X()) : trackStart();
    // A touch before the grip's start goes back, any other forward; the pane keeps the resulting
    // position within its range.
    const float sign = along < gripStart ? -1.0f : 1.0f;
    if (_vertical) pane->SetPosY(pane->PosY() + sign * pane->ViewHeight(), true);
    else pane->SetPosX(pane->PosX() + sign * pane->ViewWidth(), true);
}

void ScrollBar::onTouchMove(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    if (IsDisposed() || !_dragging || !input || input->touchId != _touchId) return;
    auto pane = _pane.lock();
    auto grip = _grip.lock();
    const engine::Vector2 p = touchPoint(context);
    if (!pane || !grip || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const float room = trackLength() - (_vertical ? grip->Height() : grip->Width());
    // A grip that fills the track has no way to go, and the division below needs a room above 0.
    if (room <= 0) return;
    // The reverse of layoutGrip: with a track starting at 0, a room of 150 and a drag offset of
    // 10, a touch at 85 gives 75 / 150 = 0.5.
    const float perc = ((_vertical ? p.y : p.x) - _dragOffset - trackStart()) / room;
    if (_vertical) pane->SetPercY(unit(perc));
    else pane->SetPercX(unit(perc));
}

void ScrollBar::onTouchEnd(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    // Other fingers lifting during a drag do not end it.
    if (!_dragging || !input || input->touchId != _touchId) return;
    _dragging = false;
    _touchId = -1;
}

void ScrollBar::onClick(EventContext& context) {
    auto pane = _pane.lock();
    if (IsDisposed() || !pane) return;
    // Clicks on the track or grip give 0 and are left alone, as those parts already answered when
    // the touch began.
    const int direction = within(context.Initiator(), _arrow1.lock().get())   ? -1
                          : within(context.Initiator(), _arrow2.lock().get()) ? 1
                                                                              : 0;
    if (direction == 0) return;
    if (_vertical) direction < 0 ? pane->ScrollUp() : pane->ScrollDown();
    else direction < 0 ? pane->ScrollLeftBy() : pane->ScrollRightBy();
}

}  // namespace ui

#pragma once

#include <map>
#include <memory>

#include "runtime/engine/vector.h"
#include "runtime/ui/events.h"

namespace ui {

class Object;

namespace GestureEvent {
inline constexpr char Begin[] = "onGestureBegin";
inline constexpr char Move[] = "onGestureMove";
inline constexpr char Action[] = "onGestureAction";
inline constexpr char End[] = "onGestureEnd";
}  // namespace GestureEvent

// A gesture recognised on a host object from the stage's touches that begin on it (the host captures
// them, so moves and ends reach it wherever the finger goes). Its events are raised on the gesture
// itself, whose members then hold the gesture's values. The host keeps the gesture while it listens;
// the gesture holds the host weakly. Cancel ends a gesture under way (with its end event when it had
// begun); a disabled gesture ignores touches. Distances are stage pixels (screen pixels from the top-left
// corner), as touches report them.
class Gesture : public EventDispatcher, public std::enable_shared_from_this<Gesture> {
public:
    ~Gesture() override;

    std::shared_ptr<Object> Host() const { return _host.lock(); }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Whether the gesture has begun and not yet ended.
    bool Active() const { return _active; }
    void Cancel();
    // Stops listening to the host for good.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

    EventListener& OnBegin() { return Listener(GestureEvent::Begin); }
    EventListener& OnMove() { return Listener(GestureEvent::Move); }
    EventListener& OnAction() { return Listener(GestureEvent::Action); }
    EventListener& OnEnd() { return Listener(GestureEvent::End); }

    std::shared_ptr<EventDispatcher> SharedDispatcher() override { return shared_from_this(); }

    // A gesture of kind T on a host (null: none).
    template <class T>
    static std::shared_ptr<T> Make(const std::shared_ptr<Object>& host) {
        auto g = std::make_shared<T>();
        g->attach(host);
        return g;
    }

protected:
    // The touches down that began on the host, by id, at their stage points.
    const std::map<int, engine::Vector2>& Touches() const { return _touches; }
    virtual void touchBegan(int id, engine::Vector2 stagePoint) = 0;
    virtual void touchMoved(int id, engine::Vector2 stagePoint) = 0;
    virtual void touchEnded(int id) = 0;
    // Forgets what is under way (no events).
    virtual void reset() {}
    void begin();
    void end();
    void raise(const char* type);

private:
    void attach(const std::shared_ptr<Object>& host);
    void detach();

    std::weak_ptr<Object> _host;
    std::map<int, engine::Vector2> _touches;
    int _beginToken = 0, _moveToken = 0, _endToken = 0;
    bool _enabled = true;
    bool _active = false;
    bool _disposed = false;
};

// A finger held still on the host: the begin event after Trigger seconds, then an action every
// Interval seconds (unless Once) until it lifts (the end event) or moves beyond HoldRangeRadius.
class LongPressGesture : public Gesture {
public:
    ~LongPressGesture() override;
    float Trigger = 1.5f;
    float Interval = 1.0f;
    bool Once = false;
    float HoldRangeRadius = 50;

protected:
    void touchBegan(int id, engine::Vector2 p) override;
    void touchMoved(int id, engine::Vector2 p) override;
    void touchEnded(int id) override;
    void reset() override;

private:
    void frame();
    int _touch = -1;
    engine::Vector2 _start;
    float _held = 0;
    float _sinceAction = 0;
    int _frameToken = 0;
    unsigned _resetCount = 0;
};

// A gesture of the first two fingers down on the host: it begins when the second lands, acts on every
// move of either and ends when one lifts.
class TwoFingerGesture : public Gesture {
protected:
    virtual void started(engine::Vector2 a, engine::Vector2 b) = 0;
    // False when the move gave nothing to report.
    virtual bool moved(engine::Vector2 a, engine::Vector2 b) = 0;

    void touchBegan(int id, engine::Vector2 p) override;
    void touchMoved(int id, engine::Vector2 p) override;
    void touchEnded(int id) override;
};

// Two fingers spreading or closing: Scale is the distance between them against the one at the begin,
// Delta the change of scale of the latest move.
class PinchGesture : public TwoFingerGesture {
public:
    float Scale() const { return _scale; }
    float Delta() const { return _delta; }

protected:
    void started(engine::Vector2 a, engine::Vector2 b) override;
    bool moved(engine::Vector2 a, engine::Vector2 b) override;
    void reset() override { _last = 0, _delta = 0; }

private:
    float _scale = 1, _delta = 0, _last = 0;
};

// Two fingers turning: Rotation in degrees since the begin (clockwise on screen), Delta the turn of the
// latest move.
class RotationGesture : public TwoFingerGesture {
public:
    float Rotation() const { return _rotation; }
    float Delta() const { return _delta; }

protected:
    void started(engine::Vector2 a, engine::Vector2 b) override;
    bool moved(engine::Vector2 a, engine::Vector2 b) override;
    void reset() override { _delta = 0; }

private:
    float _rotation = 0, _delta = 0, _lastAngle = 0;
};

// One finger sliding: the begin once it moved Sensitivity pixels, a move event on every move (Delta the
// move's step, Position the way from where it began, Velocity in pixels a second), the end when it lifts
// and then the action when it went at least ActionDistance.
class SwipeGesture : public Gesture {
public:
    float Sensitivity = 2;
    float ActionDistance = 50;
    engine::Vector2 Delta() const { return _delta; }
    engine::Vector2 Position() const { return _position; }
    engine::Vector2 Velocity() const { return _velocity; }

protected:
    void touchBegan(int id, engine::Vector2 p) override;
    void touchMoved(int id, engine::Vector2 p) override;
    void touchEnded(int id) override;
    void reset() override;

private:
    int _touch = -1;
    engine::Vector2 _start, _last, _delta, _position, _velocity;
};

}  // namespace ui

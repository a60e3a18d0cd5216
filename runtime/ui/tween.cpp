/*
 * Starts tweens that run from one value to another and hand each step to an optional writer. The
 * To overloads and Delay all end in ToProperty, which keeps one to four numbers in a shared state
 * and has the tween manager animate them in the matching type. The returned Tweener shares that
 * state, and onComplete is read from it only when the tween ends.
 */
#include "runtime/ui/tween.h"

#include <memory>
#include <utility>

#include "runtime/ui/tweener_state.h"

namespace ui {

namespace {

// Held by the tween's record in the pool: the state lives as long as the tween, and when the tween
// goes its callbacks go too, so that a callback holding its own tweener is no cycle.
struct Owner {
    std::shared_ptr<detail::TweenerState> state;
    explicit Owner(std::shared_ptr<detail::TweenerState> s) : state(std::move(s)) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() {
        state->write = nullptr;
        state->onUpdate = nullptr;
        state->onComplete = nullptr;
    }
};

void put(detail::TweenerState& s) {
    // Tweens started through To have no writer; their value is only kept in the state.
    if (s.write) s.write(s.value);
}

}  // namespace

tween::CreateOptions Tween::Options() { return {Group, true, true, tween::Ease::OutQuad}; }

Tweener Tween::ToProperty(TweenValue start, TweenValue end, int components, float duration, TweenWriter write) {
    if (components < 1) components = 1;
    if (components > 4) components = 4;
    auto state = std::make_shared<detail::TweenerState>();
    state->components = components;
    state->start = start;
    state->end = end;
    state->value = start;
    state->write = std::move(write);
    auto owner = std::make_shared<Owner>(state);
    detail::TweenerState* s = state.get();  // kept by the owner for as long as the setter exists

    const tween::CreateOptions options = Options();
    tween::Tweener handle;
    switch (components) {
        case 1:
            // The setter's copy of `owner` ties the state to the tween: when the manager drops the
            // setter, ~Owner clears the callbacks even if a Tweener still holds the state.
            handle = tween::TweenManager::To(options, nullptr, [owner, s](float v) {
                s->value.x = v;
                put(*s);
            }, end.x, duration);
            // The manager's To gets only the end value, so the start is given separately.
            handle.ChangeStartValue(start.x);
            break;
        case 2:
            handle = tween::TweenManager::To(options, nullptr, [owner, s](engine::Vector2 v) {
                s->value = TweenValue::Of(v);
                put(*s);
            }, end.Vec2(), duration);
            handle.ChangeStartValue(start.Vec2());
            break;
        case 3:
            handle = tween::TweenManager::To(options, nullptr, [owner, s](engine::Vector3 v) {
                s->value = TweenValue::Of(v);
                put(*s);
            }, end.Vec3(), duration);
            handle.ChangeStartValue(start.Vec3());
            break;
        // Four components travel as a Color, whether they came from a Vector4 or a Color.
        default:
            handle = tween::TweenManager::To(options, nullptr, [owner, s](engine::Color v) {
                s->value = TweenValue::Of(v);
                put(*s);
            }, end.AsColor(), duration);
            handle.ChangeStartValue(start.AsColor());
            break;
    }
    handle.SetIgnoreTimeScale(true);
    std::weak_ptr<detail::TweenerState> weak = state;
    // Held weakly, so this callback does not keep the state alive by itself.
    handle.SetOnComplete([weak, handle] {
        auto st = weak.lock();
        if (!st) return;
        // Set before the callback runs, so that it already sees the tween as completed.
        st->completed = true;
        // Called through a copy: if the callback kills the tween, ~Owner may clear onComplete
        // while the function is still running.
        if (TweenCallback f = st->onComplete) f(Tweener(handle, st));
    });
    return Tweener(handle, std::move(state));
}

Tweener Tween::To(float start, float end, float duration) {
    return ToProperty(TweenValue::Of(start), TweenValue::Of(end), 1, duration, nullptr);
}
Tweener Tween::To(engine::Vector2 start, engine::Vector2 end, float duration) {
    return ToProperty(TweenValue::Of(start), TweenValue::Of(end), 2, duration, nullptr);
}
Tweener Tween::To(engine::Vector3 start, engine::Vector3 end, float duration) {
    return ToProperty(TweenValue::Of(start), TweenValue::Of(end), 3, duration, nullptr);
}
Tweener Tween::To(engine::Vector4 start, engine::Vector4 end, float duration) {
    return ToProperty(TweenValue::Of(start), TweenValue::Of(end), 4, duration, nullptr);
}
Tweener Tween::To(engine::Color start, engine::Color end, float duration) {
    return ToProperty(TweenValue::Of(start), TweenValue::Of(end), 4, duration, nullptr);
}
// Animates 0 to 0 without a writer, so only its length and completion matter.
Tweener Tween::Delay(float seconds) { return To(0.0f, 0.0f, seconds); }

// A null target matches nothing: false here, 0 from Kill.
bool Tween::IsTweening(const void* target) { return target && tween::TweenManager::IsTweening(target, Group); }
int Tween::Kill(const void* target) { return target ? tween::TweenManager::Kill(target, Group) : 0; }
int Tween::KillAll() { return tween::TweenManager::KillAll(Group); }

}  // namespace ui

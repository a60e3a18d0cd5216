/*
 * Builds sprite flights out of chained tweens. Each public flight calls start to load the icon and
 * place it, then begins a pop whose completion callback launches the next stage. The callbacks
 * carry the destination and the caller's functions from stage to stage, and check that the effect
 * or its transform is still alive before going on. The two icon flights share a last stage that
 * scales up and fades out.
 */
#include "game/scene/fly_effect.h"

#include <utility>

#include "game/scene/transform_tween_ex.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"

namespace Game {

namespace {

using tween::Ease;
using tween::TransformTweens;

// A tween of the flying transform, tied to it as its target.
tween::Tweener onTransform(tween::Tweener t, const engine::Ref<engine::Transform>& transform, Ease ease = Ease::Unset) {
    // Every tween built through this helper has the transform as its target, including the fade,
    // which really changes the renderer.
    t.SetTarget(tween::Target::Of(transform.Get()));
    // Unset leaves the tween with the ease it was created with.
    if (ease != Ease::Unset) t.SetEase(ease);
    return t;
}

tween::Tweener scaleTo(const engine::Ref<engine::Transform>& transform, float scale, float duration,
                       Ease ease = Ease::Unset) {
    return onTransform(TransformTweens::ScaleLocal(transform, scale, duration), transform, ease);
}

tween::Tweener moveTo(const engine::Ref<engine::Transform>& transform, engine::Vector2 to, float duration) {
    return onTransform(TransformTweens::MoveLocal(transform, {to.x, to.y, 0}, duration, false), transform,
                       Ease::InOutQuad);
}

}  // namespace

void FlyEffect::RegisterAuthoredType() {
    engine::AuthoredData::Component<FlyEffect>("FlyEffect").Field("Renderer", &FlyEffect::Renderer);
}

void FlyEffect::start(const std::string& icon, engine::Vector2 from, bool reset) {
    LoadAsset(icon);
    auto transform = GetTransform();
    if (!transform) throw engine::NullReferenceException("the fly effect belongs to no scene object");
    // Applied with or without a reset, so each flight begins at `from` with a local z of 0.
    transform->SetLocalPosition({from.x, from.y, 0});
    if (!reset) return;
    transform->SetLocalScale({1, 1, 1});
    if (!Renderer.Alive()) throw engine::NullReferenceException("the fly effect has no Renderer");
    Renderer->SetColor(engine::Color::White());
}

void FlyEffect::FlyResource(const std::string& icon, engine::Vector2 from, engine::Vector2 ctrl, engine::Vector2 to,
                            Callback complete) {
    start(icon, from, false);
    auto transform = GetTransform();
    // The pop takes 0.3 s; then the 0.2 s shrink and the 0.4 s arc start together, so `complete`
    // comes after about 0.7 s.
    scaleTo(transform, 1.5f, 0.3f, Ease::OutQuad)
        .SetOnComplete([transform, ctrl, to, complete = std::move(complete)]() mutable {
            // If the transform was destroyed during the pop, the flight ends here and `complete`
            // is not called.
            if (!transform.Alive()) return;
            scaleTo(transform, 1, 0.2f, Ease::InCubic);
            auto arc = TransformTweenEx::DoBezier(*transform, ctrl, ctrl, to, 0.4f);
            if (complete) arc.SetOnComplete(std::move(complete));
        });
}

void FlyEffect::FlyIcon(const std::string& icon, engine::Vector2 from, engine::Vector2 to, Callback complete,
                        Callback arrive) {
    start(icon, from, true);
    auto transform = GetTransform();
    const engine::Ref<FlyEffect> self(this);
    // After the 0.3 s pop, the 0.4 s move runs beside a bounce of 0.25 + 0.15 s, so both end
    // together and `arrive` comes at about 0.7 s. The finish adds 0.4 s, which puts `complete` at
    // about 1.1 s.
    scaleTo(transform, 1.1f, 0.3f)
        .SetOnComplete([self, transform, to, complete = std::move(complete), arrive = std::move(arrive)]() mutable {
            if (!self.Alive()) return;
            moveTo(transform, to, 0.4f);
            tween::Sequence bounce = tween::TweenManager::NewSequence();
            bounce.Append(scaleTo(transform, 2, 0.25f, Ease::InQuad));
            bounce.Append(scaleTo(transform, 1, 0.15f, Ease::InQuad));
            bounce.SetTarget(tween::Target::Of(transform.Get()));
            bounce.SetOnComplete([self, complete = std::move(complete), arrive = std::move(arrive)]() mutable {
                if (arrive) arrive();
                // Checked after `arrive`, because that callback may itself destroy the effect;
                // `complete` is then dropped.
                if (self.Alive()) self->_doFlyWithIconComplete(std::move(complete));
            });
        });
}

void FlyEffect::FlyIconEx(const std::string& icon, engine::Vector2 from, engine::Vector2 to, float scale,
                          float duration, float wait, Callback complete) {
    start(icon, from, true);
    auto transform = GetTransform();
    const engine::Ref<FlyEffect> self(this);
    // The stages add up to duration + wait + 0.4 + 0.4 seconds: a duration of 0.3 and a wait of
    // 0.5 bring `complete` after about 1.6 s.
    scaleTo(transform, scale, duration, Ease::InOutBack)
        .SetOnComplete([self, transform, to, wait, complete = std::move(complete)]() mutable {
            if (!self.Alive()) return;
            TransformTweenEx::DoDelay(*transform, wait)
                .SetOnComplete([self, transform, to, complete = std::move(complete)]() mutable {
                    if (!self.Alive()) return;
                    moveTo(transform, to, 0.4f);
                    // Lasts as long as the move started just before it, so its completion also
                    // marks the arrival.
                    scaleTo(transform, 1, 0.4f, Ease::InOutQuad)
                        .SetOnComplete([self, complete = std::move(complete)]() mutable {
                            if (self.Alive()) self->_doFlyWithIconComplete(std::move(complete));
                        });
                });
        });
}

void FlyEffect::_doFlyWithIconComplete(Callback complete) {
    auto transform = GetTransform();
    auto up = scaleTo(transform, 1.5f, 0.4f);
    // Attached only when one was given, since calling an empty std::function throws.
    if (complete) up.SetOnComplete(std::move(complete));
    if (!Renderer.Alive()) throw engine::NullReferenceException("the fly effect has no Renderer");
    // Starts from the current colour and changes alpha alone, so the fade does not shift the tint.
    // It ends 0.3 s before the scaling does, so `complete` finds the icon already transparent.
    engine::Color clear = Renderer->GetColor();
    clear.a = 0;
    onTransform(TransformTweens::Color(Renderer, clear, 0.1f), transform);
}

}  // namespace Game

/*
 * Shows, moves and hides a marker's highlight, and sets the sprite and layer of highlights and
 * task sprites. The highlight keeps one colour tween and one scale tween, created on first use and
 * then rewound with a new start value; their end values, white and scale one, stay fixed. Show
 * uses both tweens, Change the scale alone.
 */
#include "game/scene/task_bg.h"

#include <utility>

#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/tween/transform_tweens.h"

namespace Game {

namespace {
engine::SpriteRenderer& need(const engine::Ref<engine::SpriteRenderer>& renderer, const char* who) {
    if (!renderer.Alive()) throw engine::NullReferenceException(std::string(who) + " has no Renderer");
    return *renderer;
}
}  // namespace

void SetMaskSprite(const engine::Ref<engine::SpriteRenderer>& renderer, engine::Ref<engine::Sprite> sprite,
                   int layerMask) {
    need(renderer, "the task sprite").SetSprite(std::move(sprite));
    renderer->GetSceneObject()->SetLayer(layerMask);
}

engine::SpriteRenderer& TaskBg::renderer() const { return need(Renderer, "the task highlight"); }

void TaskBg::Show() {
    // Checks the renderer before any tween is made or restarted.
    renderer();
    constexpr engine::Color faint{1, 1, 1, 0.2f};
    if (_tweenAlpha.IsNull()) {
        _tweenAlpha = tween::TransformTweens::Color(Renderer, engine::Color::White(), 0.5f);
        // By default a finished tween is killed, and its handle could not be restarted on the next
        // Show.
        _tweenAlpha.SetAutoKill(false);
    }
    // Without this the fade would not reliably begin at alpha 0.2, since the sprite is already
    // white after an earlier one.
    _tweenAlpha.ChangeStartValue(faint);
    _tweenAlpha.Restart();
    playScale(2, 0.5f);
    GetSceneObject()->SetActive(true);
}

void TaskBg::Change(float x, float y) {
    GetTransform()->SetLocalPosition({x, y, 0});
    playScale(0.2f, 0.3f);
    GetSceneObject()->SetActive(true);
}

void TaskBg::Hide() { GetSceneObject()->SetActive(false); }

void TaskBg::SetMask(engine::Ref<engine::Sprite> sprite, int layerMask) {
    SetMaskSprite(Renderer, std::move(sprite), layerMask);
}

void TaskBg::playScale(float scale, float time) {
    if (_tweenScale.IsNull()) {
        _tweenScale = tween::TransformTweens::ScaleLocal(GetTransform(), engine::Vector3::One(), time);
        // OutBack overshoots the end value and settles back, which gives the pop.
        _tweenScale.SetEase(tween::Ease::OutBack).SetAutoKill(false);
    }
    // The duration is passed again because both callers share this tween: made by Show with 0.5 s,
    // it must run 0.3 s for Change. Z starts at 1 and so does not change.
    _tweenScale.ChangeStartValue(engine::Vector3{scale, scale, 1}, time);
    _tweenScale.Restart();
}

void TaskBg::OnDestruction() {
    // With auto-kill off the tweens do not end themselves, so they are killed with the component.
    _tweenAlpha.Kill();
    _tweenScale.Kill();
}

bool TaskNode::SetActive(bool active) {
    engine::SceneObject& object = *need(Renderer, "the task sprite").GetSceneObject();
    object.SetActive(active);
    // Switching on under an inactive parent returns false, as the sprite is still not visible.
    return active && object.ActiveInHierarchy();
}

void TaskNode::SetMask(engine::Ref<engine::Sprite> sprite, int layerMask) {
    SetMaskSprite(Renderer, std::move(sprite), layerMask);
}

}  // namespace Game

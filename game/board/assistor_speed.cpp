/*
 * Shows and plays, or stops and hides, one marker object together with its frame animation. Both
 * methods fetch the animation first, so a missing one throws before the object's active state is
 * touched.
 */
#include "game/board/assistor_speed.h"

#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"

namespace Game {

Tovik::FrameAnimation& AssistorSpeed::frameAnimation() const {
    if (!FrameAnimation) throw engine::NullReferenceException("AssistorSpeed " + Name() + " has no FrameAnimation");
    return *FrameAnimation;
}

void AssistorSpeed::PlayAnimation() {
    auto& animation = frameAnimation();
    if (animation.IsPlaying()) return;
    if (auto object = GetSceneObject()) object->SetActive(true);
    animation.Play();
}

void AssistorSpeed::StopAnimation() {
    frameAnimation().Stop(true);
    if (auto object = GetSceneObject()) object->SetActive(false);
}

}  // namespace Game

/*
 * Each operation pairs a Play or Stop with a direct sample of the state's clip onto the
 * animation's scene object. The restarts also move the state's clock through showPose, while the
 * stops sample time 0 and leave the clock as it is. The forms taking a name do nothing further
 * when no state has it.
 */
#include "presentation/extensions/animation_extensions.h"

#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"

namespace Tovik {

namespace {
float startTime(bool globalTime) { return globalTime ? engine::Time::TimeSinceStart() : 0.f; }

void showPose(engine::LegacyAnimation& animation, engine::AnimationState& state, float time) {
    // Playback goes on from the state's time, while the sample poses the object now.
    state.SetTime(time);
    state.Clip()->Sample(*animation.GetSceneObject(), time);
}
}  // namespace

void AnimationExtensions::Replay(engine::LegacyAnimation& animation, const std::string& animName, bool globalTime) {
    animation.Play(animName);
    engine::AnimationState* state = animation.FindState(animName);
    if (!state) return;
    showPose(animation, *state, startTime(globalTime));
}

void AnimationExtensions::StopReset(engine::LegacyAnimation& animation, const std::string& animName) {
    animation.Stop(animName);
    if (engine::AnimationState* state = animation.FindState(animName))
        state->Clip()->Sample(*animation.GetSceneObject(), 0);
}

void AnimationExtensions::PlayState(engine::LegacyAnimation& animation, engine::AnimationState& state,
                                    bool forceReplay, bool useGlobalTime) {
    // A state already playing keeps its time and pose.
    if (!forceReplay && animation.IsPlaying(state.Name())) return;
    showPose(animation, state, startTime(useGlobalTime));
    animation.Play(state.Name());
}

void AnimationExtensions::StopState(engine::LegacyAnimation& animation, engine::AnimationState& state) {
    animation.Stop(state.Name());
    state.Clip()->Sample(*animation.GetSceneObject(), 0);
}

}  // namespace Tovik

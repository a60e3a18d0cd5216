#pragma once

#include <string>

#include "runtime/engine/legacy_animation.h"

namespace Tovik {

// Restarts of legacy clip animations that show their pose in the same frame instead of at the
// engine's next animation step.
class AnimationExtensions {
public:
    AnimationExtensions() = delete;

    // Plays animName (stopping the rest of its layer), then puts its state at 0, or at the engine's
    // running time when globalTime is set so restarted animations stay in phase, and applies that
    // pose. Without such a state nothing more happens.
    static void Replay(engine::LegacyAnimation& animation, const std::string& animName, bool globalTime);
    // Stops animName and shows its first pose.
    static void StopReset(engine::LegacyAnimation& animation, const std::string& animName);
    // Unless the state is playing and forceReplay is false: places its time, applies the pose, then
    // plays it.
    static void PlayState(engine::LegacyAnimation& animation, engine::AnimationState& state, bool forceReplay,
                          bool useGlobalTime);
    // Stops the state and shows its first pose.
    static void StopState(engine::LegacyAnimation& animation, engine::AnimationState& state);
};

}  // namespace Tovik

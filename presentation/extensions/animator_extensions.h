#pragma once

#include <cstdint>
#include <string>

#include "runtime/engine/animator.h"

namespace Tovik {

// Restarts of animator states from their beginning, even when they are playing.
class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;

    // Plays animName on the first layer that has it, from normalized time 0.
    static void Replay(engine::Animator& animator, const std::string& animName);
    static void ReplayWithHash(engine::Animator& animator, std::int32_t animNameHash);
};

}  // namespace Tovik

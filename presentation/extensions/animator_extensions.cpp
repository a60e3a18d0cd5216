/*
 * Forwards a state, by name or by hash, to the animator's Play with layer -1 and start time 0.
 */
#include "presentation/extensions/animator_extensions.h"

namespace Tovik {

void AnimatorExtensions::Replay(engine::Animator& animator, const std::string& animName) {
    animator.Play(animName, -1, 0.f);
}

void AnimatorExtensions::ReplayWithHash(engine::Animator& animator, std::int32_t animNameHash) {
    animator.Play(animNameHash, -1, 0.f);
}

}  // namespace Tovik

/*
 * Reads and moves the playback time of track 0 on a skeleton animation, and fades a skeleton's
 * alpha with a tween. The track functions share one lookup, which raises when the component has no
 * animation state. The fade holds on to the skeleton it began with, and its setter compares that
 * with what the component shows before each write.
 */
#include "game/scene/skeleton_animation_ex.h"

#include <memory>

#include "runtime/engine/exception.h"
#include "runtime/tween/tween_manager.h"

namespace Game {

namespace {

skeleton::AnimationState& stateOf(const skeleton::SkeletonAnimation& component) {
    component.CheckAlive();
    skeleton::AnimationState* state = component.GetAnimationState();
    if (!state) throw engine::NullReferenceException("the skeleton animation has no animation state");
    return *state;
}

}  // namespace

float SkeletonAnimationEx::GetAnimationEnd(skeleton::SkeletonAnimation& skelAnimation) {
    const skeleton::TrackEntry* entry = stateOf(skelAnimation).GetCurrent(0);
    return entry ? entry->AnimationEnd : 0;
}

float SkeletonAnimationEx::GetTrackTime(skeleton::SkeletonAnimation& skelAnimation) {
    const skeleton::TrackEntry* entry = stateOf(skelAnimation).GetCurrent(0);
    return entry ? entry->GetTrackTime() : 0;
}

void SkeletonAnimationEx::SetTrackTime(skeleton::SkeletonAnimation& skelAnimation, float trackTime) {
    if (skeleton::TrackEntry* entry = stateOf(skelAnimation).GetCurrent(0)) entry->SetTrackTime(trackTime);
}

tween::Tweener SkeletonAnimationEx::DoFade(skeleton::SkeletonAnimation& skeletonAnimation, float from, float to,
                                           float duration) {
    skeletonAnimation.CheckAlive();
    std::shared_ptr<skeleton::Skeleton> skel = skeletonAnimation.SharedSkeleton();
    if (!skel) return {};
    // The tween is given no start value, so `from` reaches it through the alpha that the getter
    // reads.
    skel->Color.a = from;

    const engine::Ref<skeleton::SkeletonAnimation> component(&skeletonAnimation);
    // The setter needs the tween's handle before To has returned it, so both share this empty
    // Tweener, which is filled in right after creation.
    auto self = std::make_shared<tween::Tweener>();
    tween::Tweener t = tween::TweenManager::To(
        [skel] { return skel->Color.a; },
        [component, skel, self](float alpha) {
            // The skeleton faded is the one the component shows, or the fade is over.
            if (!component.Alive() || component.Get()->GetSkeleton() != skel.get()) {
                self->Kill();
                return;
            }
            skel->Color.a = alpha;
        },
        to, duration);
    *self = t;
    tween::Target target;
    // The key identifies the skeleton by address; Keep holds the shared pointer that belongs to
    // that address.
    target.Key = skel.get();
    target.Keep = skel;
    t.SetTarget(target);
    return t;
}

}  // namespace Game

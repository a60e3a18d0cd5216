#pragma once

#include "runtime/engine/ref.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/tween/tween.h"

namespace Game {

// Operations that scripts call as members of a skeleton animation component. The reads and writes
// of track 0 raise a null-reference error on a component without an animation state; an empty
// track 0 reads 0 and takes no write.
class SkeletonAnimationEx {
public:
    SkeletonAnimationEx() = delete;

    static float GetAnimationEnd(skeleton::SkeletonAnimation& skelAnimation);
    static float GetTrackTime(skeleton::SkeletonAnimation& skelAnimation);
    static void SetTrackTime(skeleton::SkeletonAnimation& skelAnimation, float trackTime);
    // Without a skeleton: a null tween, nothing changed. Otherwise the skeleton's alpha becomes
    // `from` now and the returned tween (created, not started; the package's default ease; the
    // skeleton as target) takes it to `to`. The tween stops, writing nothing more, once the component
    // is destroyed or has built another skeleton.
    static tween::Tweener DoFade(skeleton::SkeletonAnimation& skeletonAnimation, float from, float to,
                                 float duration);
};

}  // namespace Game

/*
 * Writes a stored alpha into a skeleton's colour, at once when it is set and again late in each
 * frame.
 */
#include "game/scene/skeleton_alpha.h"

#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"

namespace Game {

void SkeletonAlpha::RegisterAuthoredType() {
    engine::AuthoredData::Component<SkeletonAlpha>("SkeletonAlpha")
        .Field("skeleton", &SkeletonAlpha::skeleton)
        .Field("alpha", &SkeletonAlpha::_alpha);
}

skeleton::SkeletonAnimation& SkeletonAlpha::animation() const {
    if (!skeleton.Alive()) throw engine::NullReferenceException("the skeleton alpha has no skeleton");
    return *skeleton;
}

void SkeletonAlpha::SetAlpha(float value) {
    // Stored before the sync, which throws without a skeleton component; the value is kept even
    // then.
    _alpha = value;
    SyncAlpha();
}

void SkeletonAlpha::SyncAlpha() {
    // Null until the skeleton is built; a later frame then applies the stored value.
    if (auto* built = animation().GetSkeleton()) built->Color.a = _alpha;
}

void SkeletonAlpha::OnLateFrame() { SyncAlpha(); }

}  // namespace Game

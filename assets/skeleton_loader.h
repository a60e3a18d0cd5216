#pragma once

#include <string>

#include "assets/view_loader.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_data_asset.h"

namespace Tovik {

// Shows one skeleton data asset, loaded by address, on a skeleton animation component.
class SkeletonLoader : public ViewLoader<SkeletonLoader, skeleton::SkeletonDataAsset> {
public:
    engine::Ref<skeleton::SkeletonAnimation> Skeleton;

    // The authored component "SkeletonLoader" with its field "Skeleton" (and the skeleton animation
    // component it refers to).
    static void RegisterAuthoredType();

protected:
    // Leaves the skeleton component as it is: it usually goes with the same object.
    void OnDestruction() override;

private:
    friend class ViewLoader<SkeletonLoader, skeleton::SkeletonDataAsset>;
    engine::Ref<skeleton::SkeletonDataAsset> shown() const;
    bool canShow() const { return Skeleton.Alive(); }
    void show(engine::Ref<skeleton::SkeletonDataAsset> asset);
    void hide(bool held);
    static AssetRequestPtr startLoad(const std::string& path);
    static void release(const std::string& path);
    static const char* Kind() { return "SkeletonLoader"; }
};

}  // namespace Tovik

#include "assets/skeleton_loader.h"

#include "runtime/engine/authored_data.h"

namespace Tovik {

void SkeletonLoader::RegisterAuthoredType() {
    skeleton::SkeletonAnimation::RegisterAuthoredType();
    engine::AuthoredData::Component<SkeletonLoader>("SkeletonLoader").Field("Skeleton", &SkeletonLoader::Skeleton);
}

engine::Ref<skeleton::SkeletonDataAsset> SkeletonLoader::shown() const {
    return Skeleton.Alive() ? Skeleton->GetSkeletonDataAsset() : engine::Ref<skeleton::SkeletonDataAsset>();
}

void SkeletonLoader::show(engine::Ref<skeleton::SkeletonDataAsset> asset) {
    Skeleton->SetSkeletonDataAsset(std::move(asset));
    Skeleton->Initialize(true);
}

void SkeletonLoader::hide(bool held) {
    bool showing = !shown().IsNull();
    giveBack(held);
    if (showing) Skeleton->ClearState();
}

AssetRequestPtr SkeletonLoader::startLoad(const std::string& path) {
    return AssetManager::LoadAsset<SkeletonDataType>(path, true);
}

void SkeletonLoader::release(const std::string& path) { AssetManager::Release<SkeletonDataType>(path, false); }

void SkeletonLoader::OnDestruction() {
    dropCallback();
    Skeleton.Reset();
    // Only a reference held for what is shown: a load still pending is given back when it arrives,
    // and a load that brought nothing was given back then.
    giveBack(held());
    forget();
}

}  // namespace Tovik

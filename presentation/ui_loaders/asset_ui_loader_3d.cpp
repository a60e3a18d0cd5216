#include "presentation/ui_loaders/asset_ui_loader_3d.h"

namespace Tovik {

AssetUiLoader3D::~AssetUiLoader3D() { FreeExternal(); }

void AssetUiLoader3D::LoadAsset(const std::string& assetUrl, const std::string& anim, bool animLoop) {
    if (IsDisposed()) return;
    if (assetUrl == Url()) {
        _animationName = anim;
        _loop = animLoop;
        if (hasContent() && !Content().AssetUrl.empty()) tryPlayAnimation();
        return;
    }
    // The pending animation is stored after the old content is freed (which forgets it) and before
    // the load (which may show the skeleton at once).
    clearContent();
    setUrlOnly(assetUrl);
    _animationName = anim;
    _loop = animLoop;
    loadContent();
}

void AssetUiLoader3D::LoadExternal() {
    auto request = AssetManager::LoadAsset<SkeletonDataType>(Url(), true);
    if (request->Succeed()) {
        onAssetLoaded(request);
        return;
    }
    const std::weak_ptr<AssetUiLoader3D> weak = std::static_pointer_cast<AssetUiLoader3D>(weak_from_this().lock());
    request->AddCompleted([weak](const AssetRequestPtr& done) {
        if (auto self = weak.lock()) self->onAssetLoaded(done);
        else done->DecRef();
    });
}

void AssetUiLoader3D::onAssetLoaded(const AssetRequestPtr& request) {
    // Stale: another address, or package content took the loader's place meanwhile. The pending
    // animation belongs to the current address and stays.
    if (IsDisposed() || Url().empty() || Url() != request->Key || ContentItem()) {
        request->DecRef();
        return;
    }
    const auto result = request->Asset().As<SkeletonDataType>();
    const auto& shown = SkeletonAnimation();
    if (result && shown && shown->GetSkeletonDataAsset() == result) {
        tryPlayAnimation();
        request->DecRef();
        return;
    }
    if (!result) {
        // Nothing is recorded for a load that shows nothing, so its reference goes back now.
        request->DecRef();
        onExternalLoadFailed();
        return;
    }
    // A skeleton of this address whose component was destroyed meanwhile still holds a reference.
    if (hasContent()) FreeExternal();
    SetSkeleton(result, 0, 0, {0, 0}, true);
    Content().AssetUrl = Url();
    tryPlayAnimation();
}

void AssetUiLoader3D::tryPlayAnimation() {
    if (_animationName.empty()) return;
    const std::string name = std::move(_animationName);
    _animationName.clear();
    SetAnimation(0, name, _loop);
}

void AssetUiLoader3D::FreeExternal() {
    if (Content().AssetUrl.empty()) return;
    const std::string url = std::move(Content().AssetUrl);
    Content().AssetUrl.clear();
    FreeSkeleton();
    _animationName.clear();
    AssetManager::Release<SkeletonDataType>(url, false);
}

}  // namespace Tovik

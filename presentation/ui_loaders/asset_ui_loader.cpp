/*
 * Shows assets from the asset manager in a toolkit loader and keeps their reference count
 * balanced. Each request made by LoadExternal ends in onAssetLoaded, which either gives the
 * reference back at once or records it by setting AssetUrl on the texture object. FreeExternal
 * later returns a recorded reference, using that address as the mark that one is held.
 */
#include "presentation/ui_loaders/asset_ui_loader.h"

#include "runtime/engine/sprite_renderer.h"

namespace Tovik {

AssetUiLoader::AssetUiLoader() = default;

AssetUiLoader::~AssetUiLoader() {
    // The release callback's weak pointer has expired by now, so the reference is given back
    // directly. After an earlier release AssetUrl is empty and this does nothing.
    if (_texture) FreeExternal(_texture);
}

void AssetUiLoader::LoadExternal() {
    auto request = AssetManager::LoadAsset(Url(), ExternalType, true);
    if (request->Succeed()) {
        onAssetLoaded(request);
        return;
    }
    const std::weak_ptr<AssetUiLoader> weak = std::static_pointer_cast<AssetUiLoader>(weak_from_this().lock());
    request->AddCompleted([weak](const AssetRequestPtr& done) {
        // If the loader died while the load was pending, nobody else would give this reference
        // back.
        if (auto self = weak.lock()) self->onAssetLoaded(done);
        else done->DecRef();
    });
}

void AssetUiLoader::onAssetLoaded(const AssetRequestPtr& request) {
    // With the address changed from "a" to "b" during a load, the result for "a" arrives with a
    // Key that no longer matches and is dropped.
    if (IsDisposed() || Url().empty() || Url() != request->Key) {
        request->DecRef();
        return;
    }
    const auto result = request->Asset();
    // The shown asset already holds one reference, and FreeExternal returns just one, so a second
    // load of it must not keep its own.
    if (!result.IsNull() && result == _externalAsset) {
        request->DecRef();
        return;
    }
    // Uses the request's type because ExternalType may have changed since the load began.
    const bool asTexture = request->Type == TypeKey(typeid(engine::Texture2D));
    const auto texture = asTexture ? result.As<engine::Texture2D>() : engine::Ref<engine::Texture2D>();
    const auto sprite = asTexture ? engine::Ref<engine::Sprite>() : result.As<engine::Sprite>();
    if (!texture && !sprite) {
        // Nothing is recorded for a load that shows nothing, so its reference goes back now.
        request->DecRef();
        onExternalLoadFailed();
        return;
    }
    _externalAsset = result;
    _externalAssetType = request->Type;
    if (_texture) {
        if (texture) _texture->Reload(texture);
        else _texture->Reload(sprite);
    } else {
        _texture = texture ? ui::Texture::Create(texture) : ui::Texture::Create(sprite);
        // The engine texture belongs to the asset manager, so the toolkit's texture object must
        // not destroy it.
        _texture->SetDestroyMethod(ui::DestroyMethod::None);
        // The loader owns the texture and the texture owns this callback; a strong pointer here
        // would keep both alive forever.
        const std::weak_ptr<AssetUiLoader> weak = std::static_pointer_cast<AssetUiLoader>(weak_from_this().lock());
        _texture->OnRelease().Add([weak](ui::Texture& released) {
            if (auto self = weak.lock()) self->FreeExternal(released.shared_from_this());
        });
    }
    _texture->AssetUrl = Url();
    onExternalLoadSuccess(_texture);
}

void AssetUiLoader::FreeExternal(const std::shared_ptr<ui::Texture>& texture) {
    if (!texture || texture->AssetUrl.empty()) return;
    const std::string url = std::move(texture->AssetUrl);
    // Cleared before the release, so a repeated call returns early and the reference goes back
    // once.
    texture->AssetUrl.clear();
    _externalAsset.Reset();
    AssetManager::Release(url, _externalAssetType, false);
}

void AssetUiLoader::Dispose() {
    if (IsDisposed()) return;
    ui::Loader::Dispose();
    if (_texture) _texture->Dispose();
}

}  // namespace Tovik

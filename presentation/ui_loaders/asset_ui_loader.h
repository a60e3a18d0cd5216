#pragma once

#include <memory>

#include "assets/asset_manager.h"
#include "runtime/ui/loader.h"

namespace Tovik {

// The toolkit's image loader over the asset manager: an address that is no package item is an asset
// address, loaded as a releasable asset of ExternalType and given back once when the loader lets go
// of it (a clear, a new address, Dispose). One texture object serves every load of the loader's life.
class AssetUiLoader : public ui::Loader {
public:
    AssetUiLoader();
    // A loader that goes without Dispose still gives its asset back.
    ~AssetUiLoader() override;

    // The asset type asked for: the 2D texture type (the whole texture shows) or the sprite type (its
    // region shows). A change applies to later loads; what shows is given back as it was loaded.
    TypeKey ExternalType = typeid(engine::Texture2D);

    // The toolkit's dispose (which gives the shown asset back), then the texture object's; the
    // engine texture stays with the asset manager.
    void Dispose() override;

    // The asset shown; null when none.
    const engine::Ref<engine::Object>& ExternalAsset() const { return _externalAsset; }

protected:
    void LoadExternal() override;
    void FreeExternal(const std::shared_ptr<ui::Texture>& texture) override;

private:
    void onAssetLoaded(const AssetRequestPtr& request);

    engine::Ref<engine::Object> _externalAsset;
    // The type _externalAsset was loaded as, which its release must name.
    TypeKey _externalAssetType = content::AnyType();
    std::shared_ptr<ui::Texture> _texture;
};

}  // namespace Tovik

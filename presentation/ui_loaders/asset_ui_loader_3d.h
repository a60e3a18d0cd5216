#pragma once

#include <string>

#include "assets/asset_manager.h"
#include "runtime/ui/loader_3d.h"

namespace Tovik {

// The toolkit's 3D loader over the asset manager: an address that is no package item is the
// address of skeleton data, loaded as a releasable asset, shown with copied materials and given back
// once when the loader lets go of it.
class AssetUiLoader3D : public ui::Loader3D {
public:
    // A loader that goes without Dispose still gives its skeleton data back.
    ~AssetUiLoader3D() override;

    // Sets the address; `anim` (looping by `animLoop`) plays on track 0 once that skeleton shows, or
    // at once when it already does.
    void LoadAsset(const std::string& assetUrl, const std::string& anim, bool animLoop);

protected:
    void LoadExternal() override;
    void FreeExternal() override;

private:
    void onAssetLoaded(const AssetRequestPtr& request);
    void tryPlayAnimation();
};

}  // namespace Tovik

#pragma once

#include <functional>
#include <string>

#include "assets/asset_request.h"

namespace Tovik {

// One entry of a preload batch.
struct AssetLoadConfig {
    // Address or label to load.
    std::string Label;
    // Passed to the asset manager's load; multi-asset loads are filed as not releasable whatever this says.
    bool Releasable = true;
    // The asset type the manager loads it as; none (AnyType) has no loader and raises when issued.
    TypeKey AssetType = content::AnyType();
    // True: every asset under the label as one list; false: one asset.
    bool MultiAsset = true;
    // Called once when the entry's request has loaded successfully.
    std::function<void(const AssetRequestPtr&)> Completed;
};

}  // namespace Tovik

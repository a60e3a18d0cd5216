#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/content/text_asset.h"

namespace Tovik {

class AssetExtensions {
public:
    AssetExtensions() = delete;

    // A copy of the asset's raw bytes for a script array buffer; none for a null or destroyed asset.
    static std::optional<std::vector<std::uint8_t>> ToArrayBuffer(const content::TextAsset* textAsset) {
        if (!textAsset || !textAsset->IsAlive()) return std::nullopt;
        return textAsset->Bytes();
    }
};

}  // namespace Tovik

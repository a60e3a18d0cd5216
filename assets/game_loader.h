#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "assets/asset_loader.h"

namespace Tovik {

// A batch followed by further loading steps, run strictly one after another; each step gets the
// continuation that starts the next one.
class GameLoader {
public:
    using ExtraStep = std::function<void(std::function<void()> next)>;

    GameLoader() = default;
    GameLoader(const GameLoader&) = delete;
    GameLoader& operator=(const GameLoader&) = delete;

    void AddAssetLoadConfig(AssetLoadConfig entry) { _assetLoader.AddLoadConfig(std::move(entry)); }
    void AddAssetLoadConfig(std::span<const AssetLoadConfig> entries) { _assetLoader.AddLoadConfig(entries); }
    void AddExtraLoader(ExtraStep step) { _extraLoader.push_back(std::move(step)); }
    // Runs the batch (its result is not looked at), then the extra steps, then onLoadComplete
    // (required). At least one AddAssetLoadConfig must come first.
    void StartLoad(std::function<void()> onLoadComplete);
    // (steps run + batch progress x entries) / (entries + steps).
    float PercentComplete() const;

private:
    void nextStep();

    AssetLoader _assetLoader;
    std::vector<ExtraStep> _extraLoader;
    std::int32_t _extraLoadIndex = -1;
    bool _extraLoading = false;
    std::function<void()> _onLoadComplete;
};

}  // namespace Tovik

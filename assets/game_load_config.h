#pragma once

#include <string>
#include <vector>

#include "assets/asset_load_config.h"
#include "assets/asset_type.h"
#include "runtime/engine/authored_data.h"

namespace Tovik {

// What the loading flow reads from a game's load configuration.
class IGameLoadConfig {
public:
    virtual ~IGameLoadConfig() = default;
    virtual std::string GameName() const = 0;
    virtual std::string MainSceneLabel() const = 0;
    // A fresh list on every read.
    virtual std::vector<AssetLoadConfig> Configs() const = 0;
};

// The authored load configuration of a game: its name, main scene and preload batch. Authored as
// the data type "GameLoadConfig" (fields Name, SceneLabel, LoadConfigs), each entry a
// "GameLoadConfig.SingleAssetConfig" (Label, Releasable, AssetType, MultiAsset).
class GameLoadConfig : public engine::DataAsset, public IGameLoadConfig {
public:
    struct SingleAssetConfig {
        std::string Label;
        bool Releasable = true;
        // An index into the asset manager's type index.
        Tovik::AssetType AssetType = Tovik::AssetType::Scene;
        bool MultiAsset = true;
    };

    std::string Name;
    std::string SceneLabel;
    std::vector<SingleAssetConfig> LoadConfigs;

    // Registers the authored tables (once; later calls do nothing), so that content can hold it.
    static void RegisterAuthoredType();

    std::string GameName() const override { return Name; }
    std::string MainSceneLabel() const override { return SceneLabel; }
    // One entry per authored one, its type looked up in the asset manager's type index (none for
    // an index out of range), no Completed.
    std::vector<AssetLoadConfig> Configs() const override;
};

}  // namespace Tovik

/*
 * Describes the game's load configuration to the authored-data system and converts its authored
 * entries into the list that the asset loader takes.
 */
#include "assets/game_load_config.h"

#include "assets/asset_manager.h"

namespace Tovik {

void GameLoadConfig::RegisterAuthoredType() {
    // The initialiser of a function-local static runs on the first call only, so repeated calls
    // cannot register the tables twice.
    static const bool registered = [] {
        engine::AuthoredData::Struct<SingleAssetConfig>("GameLoadConfig.SingleAssetConfig")
            .Field("Label", &SingleAssetConfig::Label)
            .Field("Releasable", &SingleAssetConfig::Releasable)
            .Field("AssetType", &SingleAssetConfig::AssetType)
            .Field("MultiAsset", &SingleAssetConfig::MultiAsset);
        engine::AuthoredData::Data<GameLoadConfig>("GameLoadConfig")
            .Field("Name", &GameLoadConfig::Name)
            .Field("SceneLabel", &GameLoadConfig::SceneLabel)
            .Field("LoadConfigs", &GameLoadConfig::LoadConfigs);
        return true;
    }();
    (void)registered;
}

std::vector<AssetLoadConfig> GameLoadConfig::Configs() const {
    std::vector<AssetLoadConfig> configs;
    configs.reserve(LoadConfigs.size());
    for (const auto& entry : LoadConfigs) {
        AssetLoadConfig config;
        config.Label = entry.Label;
        config.Releasable = entry.Releasable;
        config.MultiAsset = entry.MultiAsset;
        // A type index that the asset manager does not know becomes AnyType, so the entry stays in
        // the batch instead of being dropped.
        config.AssetType = AssetManager::GetAssetType(static_cast<std::int32_t>(entry.AssetType))
                               .value_or(content::AnyType());
        configs.push_back(std::move(config));
    }
    return configs;
}

}  // namespace Tovik

/*
 * Converts authored lists into the shared arrays that scripts read, and registers the setters
 * through which authored values reach the assets. A setter runs only for a field that is given, so
 * an omitted one stays null while an empty list becomes an empty array.
 */
#include "assets/entity_asset.h"

namespace Tovik {

namespace {
std::shared_ptr<ObjectArray> toArray(std::vector<engine::Ref<engine::Object>> refs) {
    return std::make_shared<ObjectArray>(std::move(refs));
}
}  // namespace

void EntityAssetData::setRefs(std::vector<engine::Ref<engine::Object>> refs) { Refs = toArray(std::move(refs)); }
void EntityAsset::setRefs(std::vector<engine::Ref<engine::Object>> refs) { Refs = toArray(std::move(refs)); }

// Each entry is moved into a shared object of its own, so a script can hold one entry without the
// array.
void EntityMergeAsset::setConfigs(std::vector<EntityAssetData> configs) {
    std::vector<std::shared_ptr<EntityAssetData>> items;
    items.reserve(configs.size());
    for (auto& c : configs) items.push_back(std::make_shared<EntityAssetData>(std::move(c)));
    Configs = std::make_shared<EntityAssetDataArray>(std::move(items));
}

void EntityAsset::RegisterAuthoredTypes() {
    // The static's initialiser runs once, so repeated calls do not register the types again.
    static const bool registered = [] {
        engine::AuthoredData::Struct<EntityAssetData>("EntityAssetData")
            .Field("Refs", &EntityAssetData::setRefs)
            .Field("Config", &EntityAssetData::setConfig);
        engine::AuthoredData::Data<EntityAsset>("EntityAsset")
            .Field("Refs", &EntityAsset::setRefs)
            .Field("Config", &EntityAsset::setConfig);
        engine::AuthoredData::Data<EntityMergeAsset>("EntityMergeAsset").Field("Configs", &EntityMergeAsset::setConfigs);
        return true;
    }();
    (void)registered;
}

}  // namespace Tovik

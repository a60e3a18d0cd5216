#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/engine/authored_data.h"
#include "services/array_helper.h"

namespace Tovik {

// Arrays as scripts see them: shared, nullable, fixed in length.
using ObjectArray = HostArray<engine::Ref<engine::Object>>;

// Object references and a configuration text that only the scripts read. A new instance has null
// arrays and a null text; authored fields that are given become arrays (empty for null).
class EntityAssetData {
public:
    std::shared_ptr<ObjectArray> Refs;
    std::optional<std::string> Config;

private:
    friend class EntityAsset;
    friend class EntityMergeAsset;
    void setRefs(std::vector<engine::Ref<engine::Object>> refs);
    void setConfig(std::string config) { Config = std::move(config); }
};

using EntityAssetDataArray = HostArray<std::shared_ptr<EntityAssetData>>;

class EntityAsset : public engine::DataAsset {
public:
    std::shared_ptr<ObjectArray> Refs;
    std::optional<std::string> Config;

    // The authored types "EntityAsset", "EntityAssetData" and "EntityMergeAsset" (once).
    static void RegisterAuthoredTypes();

private:
    void setRefs(std::vector<engine::Ref<engine::Object>> refs);
    void setConfig(std::string config) { Config = std::move(config); }
};

class EntityMergeAsset : public engine::DataAsset {
public:
    std::shared_ptr<EntityAssetDataArray> Configs;

private:
    friend class EntityAsset;
    void setConfigs(std::vector<EntityAssetData> configs);
};

}  // namespace Tovik

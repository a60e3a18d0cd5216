#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/engine/object.h"
#include "runtime/skeleton/atlas.h"
#include "runtime/skeleton/skeleton_data.h"

namespace skeleton {

// The content asset of one skeleton: its skeleton data read from the skeleton file against its atlas.
// Its address ends in Suffix; its companions share the address before that suffix.
class SkeletonDataAsset : public engine::Object {
public:
    // Fixed ending of a skeleton data asset's file name and address.
    static constexpr const char* Suffix = ".skeleton-data.json";
    static constexpr int SuffixLength = 19;

    SkeletonDataAsset(std::string name, std::shared_ptr<const SkeletonData> data, engine::Ref<Atlas> atlas)
        : engine::Object(std::move(name)), _data(std::move(data)), _atlas(std::move(atlas)) {}
    static engine::Ref<SkeletonDataAsset> Create(std::string name, std::shared_ptr<const SkeletonData> data,
                                                 engine::Ref<Atlas> atlas) {
        return engine::Object::Make<SkeletonDataAsset>(std::move(name), std::move(data), std::move(atlas));
    }

    const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return _data; }
    const engine::Ref<Atlas>& GetAtlas() const { return _atlas; }

private:
    std::shared_ptr<const SkeletonData> _data;
    engine::Ref<Atlas> _atlas;
};

// What a skeleton data asset file says: where its skeleton file and atlas are, and its scale.
struct SkeletonDataDescription {
    std::string SkeletonAddress;
    std::string AtlasAddress;
    float Scale = 0.01f;
};
SkeletonDataDescription ReadSkeletonDataFile(std::span<const std::uint8_t> bytes, const std::string& file);

// Registers the content kinds "SkeletonAtlas" and "SkeletonDataAsset"; repeated calls change nothing.
void RegisterSkeletonKinds();

}  // namespace skeleton

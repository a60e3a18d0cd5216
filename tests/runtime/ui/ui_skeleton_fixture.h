#pragma once

#include <string>

#include "runtime/engine/texture.h"
#include "runtime/skeleton/atlas.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/skeleton/skeleton_reader.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace ui_test {

// The tiny test skeleton ("idle", "wave") over a 16 x 16 atlas page: the body's region orange, the
// hand's blue. At scale 1 the body is 20 x 40 skeleton units centred 10 units above the root bone.
inline engine::Ref<skeleton::SkeletonDataAsset> TinySkeletonAsset(const std::string& name = "hero", float scale = 1) {
    auto texture = engine::Object::Make<engine::Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(x, y, x < 8 ? engine::Color8{255, 128, 0, 255} : engine::Color8{0, 64, 255, 255});
    skeleton::AtlasDescription atlas;
    atlas.Pages.push_back({"hero.png"});
    atlas.Regions.push_back({"body", 0, 0, 0, 8, 16});
    atlas.Regions.push_back({"hand", 0, 8, 0, 8, 8});
    auto built = skeleton::Atlas::Create(atlas, name + ".atlas.json", {texture});
    auto data = skeleton::ReadSkeletonFile(skeleton_test::BytesOf(skeleton_test::TinySkeleton), name + ".skeleton.json",
                                           [built](const std::string& n) { return built->FindRegion(n); }, scale);
    return skeleton::SkeletonDataAsset::Create(name, data, built);
}

}  // namespace ui_test

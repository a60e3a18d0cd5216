/*
 * Packs a good and a bad skeleton with their atlas and texture into test content, then loads them
 * through the content system. A data asset names a skeleton file and an atlas, the atlas names a
 * texture, and one LoadAsset call has to bring in the whole chain. The first test follows that
 * chain down to the texture; the second checks that a failure deep inside it reaches the handle's
 * error text and leaves no engine objects behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/content/content_system.h"
#include "runtime/engine/material.h"
#include "runtime/engine/texture.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "tests/runtime/content/content_fixture.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using content::ContentSystem;
using content::OperationStatus;
using content_test::PumpUntilDone;
using skeleton::SkeletonDataAsset;

std::string png(int w, int h) {
    auto bytes = imagetest::EncodePng(w, h, std::vector<engine::Color8>(static_cast<std::size_t>(w * h), {200, 100, 50, 255}));
    return {bytes.begin(), bytes.end()};
}

// The hand begins at x 8 on a page 16 pixels wide, so its left edge is at U = 8 / 16 = 0.5, which
// the load test checks.
const char* HeroAtlas = R"({"pages": [{"texture": {"asset": "Hero/hero.png"}}],
  "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 4, "height": 4}}})";

class SkeletonKindTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Registered before PackAndStart, because the tests expect the packed entries to carry
        // these kinds' resource types.
        skeleton::RegisterSkeletonKinds();
        Add("Hero/hero.png", png(16, 16));
        Add("Hero/hero.atlas.json", HeroAtlas);
        Add("Hero/hero.skeleton.json", skeleton_test::TinySkeleton);
        Add("Hero/hero.skeleton-data.json",
            R"({"skeleton": {"asset": "Hero/hero.skeleton.json"}, "atlas": {"asset": "Hero/hero.atlas.json"}, "scale": 0.5})");
        // A skeleton whose picture is missing from its atlas.
        std::string bad = skeleton_test::TinySkeleton;
        // The 16 is the length of the text being replaced. That text occurs once, in the gold
        // skin's hand, which is why the expected error names that skin, slot and attachment.
        bad.replace(bad.find(R"("region": "body")"), 16, R"("region": "cape")");
        Add("Bad/bad.skeleton.json", bad);
        Add("Bad/bad.skeleton-data.json",
            R"({"skeleton": {"asset": "Bad/bad.skeleton.json"}, "atlas": {"asset": "Hero/hero.atlas.json"}})");
        PackAndStart();
    }
    void TearDown() override {
        // The content side is torn down while the engine's objects still exist; those that remain
        // are destroyed after it.
        ContentTest::TearDown();
        engine::Object::DestroyAll();
    }
};

TEST_F(SkeletonKindTest, PackedByNameAndLoadedWithItsCompanions) {
    content::LocationList found;
    ASSERT_TRUE(ContentSystem::Locate("Hero/hero.skeleton-data.json", typeid(SkeletonDataAsset), found));
    EXPECT_EQ(found.front()->ResourceType, "SkeletonDataAsset");
    found.clear();
    ASSERT_TRUE(ContentSystem::Locate("Hero/hero.atlas.json", typeid(skeleton::Atlas), found));
    EXPECT_EQ(found.front()->ResourceType, "SkeletonAtlas");

    auto handle = ContentSystem::LoadAsset<SkeletonDataAsset>("Hero/hero.skeleton-data.json");
    ASSERT_LE(PumpUntilDone(handle), 50);
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
    auto asset = handle.ResultAs<content::AssetRef>().As<SkeletonDataAsset>();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Name(), "hero");
    const auto& data = asset->GetSkeletonData();
    EXPECT_EQ(data->Name, "hero");
    EXPECT_EQ(data->Bones[1].Y, 5);  // the asset's scale
    // Find takes the slot's index, not its name: 1 is the hand, second in the slot list.
    auto hand = std::dynamic_pointer_cast<skeleton::RegionAttachment>(data->DefaultSkin->Find(1, "hand"));
    ASSERT_TRUE(hand);
    ASSERT_TRUE(hand->Region->Page->Texture);
    EXPECT_EQ(hand->Region->Page->Texture->Width(), 16);
    EXPECT_FLOAT_EQ(hand->Region->U, 0.5f);
    handle.Release();
}

TEST_F(SkeletonKindTest, ABadSkeletonFailsTheLoadNamingTheFileAndTheItem) {
    // Made before counting, since a shader first made during the load would look like a leftover
    // in the last check.
    engine::Shader::Find(skeleton::Atlas::PageShader);  // the shader stays once made
    const auto before = engine::Object::LiveCount();
    auto handle = ContentSystem::LoadAsset<SkeletonDataAsset>("Bad/bad.skeleton-data.json");
    ASSERT_LE(PumpUntilDone(handle), 50);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_NE(handle.Error().find("Bad/bad.skeleton.json: skin 'gold', slot 'hand', attachment 'hand': names the region "
                                  "'cape', which is missing from the atlas"),
              std::string::npos)
        << handle.Error();
    // The handle is released before the count, so that it cannot be what keeps an object alive.
    handle.Release();
    EXPECT_EQ(engine::Object::LiveCount(), before);  // the companions went back with the failed load
}

}  // namespace

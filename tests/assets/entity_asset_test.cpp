/*
 * Checks that entity assets read from authored JSON carry their object references and config
 * texts, singly and merged. A resolver that knows one texture address stands in for asset loading,
 * and the cases separate values that are given, given as null, and not given at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/entity_asset.h"
#include "runtime/engine/player.h"
#include "runtime/engine/texture.h"

namespace {

using engine::AuthoredData;
using engine::Object;
using Tovik::EntityAsset;
using Tovik::EntityMergeAsset;

// The span only points into the text, so the string must outlive its use; a temporary passed
// within one call expression lasts long enough.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class EntityAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Reset();
        EntityAsset::RegisterAuthoredTypes();
        EntityAsset::RegisterAuthoredTypes();  // once only
        icon = Object::Make<engine::Texture2D>(1, 1);
        // Knows a single address and answers a null reference for any other, whatever type is
        // asked for.
        resolver = [this](const std::string& address, std::type_index) -> engine::Ref<Object> {
            return address == "Textures/icon.png" ? engine::Ref<Object>(icon) : engine::Ref<Object>();
        };
    }
    void TearDown() override { engine::Player::Reset(); }

    engine::Ref<engine::Texture2D> icon;
    engine::AuthoredAssetResolver resolver;
};

TEST_F(EntityAssetTest, NewInstancesHoldNothing) {
    // Absent is not the same as empty here: Refs is a null pointer and Config holds no value.
    auto asset = Object::Make<EntityAsset>();
    EXPECT_EQ(asset->Refs, nullptr);
    EXPECT_FALSE(asset->Config.has_value());
    EXPECT_EQ(Object::Make<EntityMergeAsset>()->Configs, nullptr);
    Tovik::EntityAssetData data;
    EXPECT_EQ(data.Refs, nullptr);
    EXPECT_FALSE(data.Config.has_value());
}

TEST_F(EntityAssetTest, AuthoredAssetsCarryTheirReferencesAndTexts) {
    auto asset = AuthoredData::LoadDataAsset(
                     bytesOf(R"({"type": "EntityAsset", "fields": {"Refs": [{"asset": "Textures/icon.png"}, null],
                                 "Config": "{\"speed\": 2}"}})"),
                     "Data/Hero.asset", "Hero", resolver)
                     .As<EntityAsset>();
    ASSERT_TRUE(asset);
    ASSERT_NE(asset->Refs, nullptr);
    ASSERT_EQ(asset->Refs->Length(), 2);
    EXPECT_EQ(asset->Refs->Get(0), icon);
    // A null element keeps its place in the array, so indexes still match the authored list.
    EXPECT_TRUE(asset->Refs->Get(1).IsNull());
    EXPECT_EQ(asset->Config, "{\"speed\": 2}");

    auto merge = AuthoredData::LoadDataAsset(
                     bytesOf(R"({"type": "EntityMergeAsset", "fields": {"Configs": [
                                 {"Refs": [{"asset": "Textures/icon.png"}], "Config": "a"}, {"Refs": null}]}})"),
                     "Data/Merge.asset", "Merge", resolver)
                     .As<EntityMergeAsset>();
    ASSERT_TRUE(merge);
    ASSERT_EQ(merge->Configs->Length(), 2);
    const auto& first = merge->Configs->Get(0);
    // Nested entries use the same resolver as the outer asset, so both reach the one icon.
    EXPECT_EQ(first->Refs->Get(0), icon);
    EXPECT_EQ(first->Config, "a");
    const auto& second = merge->Configs->Get(1);
    EXPECT_EQ(second->Refs->Length(), 0);  // given as null: an empty array
    EXPECT_FALSE(second->Config.has_value());  // not given: left as made

    // A number where a text belongs is refused with an exception, not converted. No resolver is
    // passed because nothing is referenced.
    EXPECT_THROW(AuthoredData::LoadDataAsset(bytesOf(R"({"type": "EntityAsset", "fields": {"Config": 3}})"),
                                             "Data/Bad.asset", "Bad"),
                 engine::AuthoredDataException);
}

}  // namespace

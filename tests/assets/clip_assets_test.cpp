/*
 * Loads an animation clip and a sound by address through the asset manager and checks their types
 * and lengths, with results arriving in later frames and each request's reference given back after
 * use.
 */
#include <gtest/gtest.h>

#include <string>

#include "asset_fixture.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/legacy_animation.h"
#include "tests/runtime/engine/wav_fixture.h"

namespace assets_test {
namespace {

// An area animation's clip and a reveal's sound, loaded by address as the scene components do.
class ClipAssetsTest : public AssetTest {
protected:
    void AddContent() override {
        // The last key lies at 1.5, which is the length expected below.
        Add("Clips/area.anim", R"({"wrap": "Loop", "curves": [{"channel": "LocalPositionY", "keys": [[0, 0], [1.5, 1]]}]})");
        // 4000 samples at 8000 a second last 0.5 seconds.
        auto wav = enginetest::Wav(4000, 8000);
        Add("Sounds/reveal.wav", std::string(wav.begin(), wav.end()));
    }
};

TEST_F(ClipAssetsTest, ClipsAndSoundsLoadThroughTheirPresetRows) {
    // The table is indexed by the AssetType value, so its rows must keep the order of the enum.
    const auto& index = AssetManager::GetPresetAssetTypes();
    EXPECT_EQ(index[static_cast<int>(Tovik::AssetType::AnimationClip)], typeid(engine::AnimationClip));
    EXPECT_EQ(index[static_cast<int>(Tovik::AssetType::AudioClip)], typeid(engine::AudioClip));

    auto request = AssetManager::LoadAsset<engine::AnimationClip>("Clips/area.anim", true);
    float length = -1;
    request->AddCompleted([&](const AssetRequestPtr& r) {
        length = std::any_cast<content::AssetRef>(r->Result()).As<engine::AnimationClip>()->Length();
    });
    EXPECT_EQ(length, -1);  // never inside the call
    // Bounded, so a load that never completes fails the check below instead of hanging.
    for (int i = 0; i < 10 && length < 0; ++i) Frame();
    EXPECT_FLOAT_EQ(length, 1.5f);
    request->DecRef();

    auto sound = Loaded("Sounds/reveal.wav", typeid(engine::AudioClip));
    ASSERT_TRUE(sound->Succeed());
    EXPECT_FLOAT_EQ(std::any_cast<content::AssetRef>(sound->Result()).As<engine::AudioClip>()->Length(), 0.5f);
    sound->DecRef();
}

}  // namespace
}  // namespace assets_test

/*
 * Packs small animation and sound files, valid and broken, into a content folder and loads them
 * back by address through the running content system. The fixture writes and packs the files
 * before each test, and its load helper pumps frames until the operation ends, then hands back the
 * typed asset or an empty reference plus the error text. Handles pile up in the fixture so that
 * loaded clips stay alive for the checks, and they are released before the content system shuts
 * down.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/content/content_system.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/legacy_animation.h"
#include "tests/runtime/content/content_fixture.h"
#include "tests/runtime/engine/wav_fixture.h"

namespace {

using content::ContentSystem;
using content::OperationStatus;
using content_test::PumpUntilDone;

class ClipKindsTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Add("Clips/show.anim", R"({"curves": [{"channel": "LocalScaleX", "keys": [[0, 0], [0.75, 1]]}],
                                   "events": [{"time": 0.75, "operation": "OnAnimComplete"}]})");
        Add("Clips/broken.anim", R"({"curves": 3})");
        // 12000 / 8000 = 1.5, the length in seconds expected of the loaded clip.
        auto wav = enginetest::Wav(12000, 8000);
        Add("Sounds/cook.wav", std::string(wav.begin(), wav.end()));
        Add("Sounds/broken.wav", "RIFF");
        PackAndStart();
    }
    // The handle is kept: giving it back unloads the asset.
    template <class T>
    engine::Ref<T> load(const std::string& address, std::string* error = nullptr) {
        handles.push_back(ContentSystem::LoadAsset<T>(address));
        auto& handle = handles.back();
        // PumpUntilDone returns 51 when its 50 frames run out, so a load that hangs fails here.
        EXPECT_LE(PumpUntilDone(handle), 50);
        engine::Ref<T> result;
        // A failed load has no result to read, so the reference stays empty and the caller tests
        // it as false.
        if (handle.Status() == OperationStatus::Succeeded) result = handle.template ResultAs<content::AssetRef>().template As<T>();
        if (error) *error = handle.Error();
        return result;
    }
    void TearDown() override {
        for (auto& h : handles) h.Release();
        ContentTest::TearDown();
    }
    std::vector<content::OperationHandle> handles;
};

TEST_F(ClipKindsTest, AnimationAndAudioClipsLoadByAddress) {
    std::string error;
    auto clip = load<engine::AnimationClip>("Clips/show.anim", &error);
    ASSERT_TRUE(clip) << error;
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "show");
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].Operation, "OnAnimComplete");

    auto sound = load<engine::AudioClip>("Sounds/cook.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Name(), "cook");
    EXPECT_FLOAT_EQ(sound->Length(), 1.5f);
}

TEST_F(ClipKindsTest, BrokenClipsFailTheirLoadWithTheFileNamed) {
    std::string error;
    EXPECT_FALSE(load<engine::AnimationClip>("Clips/broken.anim", &error));
    EXPECT_NE(error.find("\"curves\" must be an array"), std::string::npos) << error;
    EXPECT_FALSE(load<engine::AudioClip>("Sounds/broken.wav", &error));
    EXPECT_NE(error.find("not a RIFF/WAVE sound file"), std::string::npos) << error;
}

}  // namespace

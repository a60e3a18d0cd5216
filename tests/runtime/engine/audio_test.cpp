/*
 * Drives sound clips, sources and the shared listening through simulated frames and checks their
 * state rather than what is heard. Clips come from WAV bytes or are made directly, a source then
 * moves between waiting, playing and stopped, and the listening's pause holds sources in place.
 * Time passes in the source tests only through the fixture's run, so each expected position
 * follows from a count of frames. Listening pause and volume are static state shared by all
 * sources, and Player::Reset puts them back.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/audio_listener.h"
#include "runtime/engine/audio_source.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/time.h"
#include "wav_fixture.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::Object;
using engine::Player;
using engine::SceneObject;
using State = engine::AudioSource::PlaybackState;

// Sixty steps make one second, so run(30) is half a second of play.
constexpr float Frame = 1.f / 60;

using AudioTest = EngineTest;

TEST_F(AudioTest, WavFilesGiveTheClipsLengthRateAndChannels) {
    // 16000 samples at 8000 a second last 2 seconds; Samples counts per channel, since two
    // channels do not halve the length.
    auto clip = AudioClip::FromWav(Wav(16000, 8000, 2, "odd"), "sounds/pop.wav", "pop");
    EXPECT_EQ(clip->Name(), "pop");
    EXPECT_FLOAT_EQ(clip->Length(), 2);
    EXPECT_EQ(clip->Samples(), 16000);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FLOAT_EQ(AudioClip::FromWav(Wav(0), "sounds/empty.wav", "empty")->Length(), 0);
}

TEST_F(AudioTest, BrokenWavFilesAreRefusedWithTheFileNamed) {
    auto good = Wav(100);
    // Copies the good file and overwrites a field at the given offset, low byte first as WAV
    // stores numbers: with(20, 2, 2) writes 02 00. Each case thus differs from a valid file in one
    // place. at() throws if an offset is outside the file.
    auto with = [&](std::size_t at, std::uint32_t value, int bytes) {
        auto bad = good;
        for (int i = 0; i < bytes; ++i) bad.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
        return bad;
    };
    // Offsets in the file: 20 format, 22 channels, 24 rate, 32 block size, 40 data size.
    struct Case {
        // Some cases need their numbers read as text: 0x45564157 is "WAVE" low byte first, spoilt
        // by one flipped bit, and 0x20746d67 turns "fmt " into "gmt ", so the format chunk is not
        // found. Cutting at 36 keeps the 12 byte header and the 24 byte format chunk but no data.
        // A block size of 3 is wrong because one channel of 16 bits takes 2 bytes.
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {{}, "not a RIFF/WAVE sound file"},
        {std::vector<std::uint8_t>(good.begin(), good.begin() + 11), "not a RIFF/WAVE sound file"},
        {with(8, 0x45564157u ^ 1, 4), "not a RIFF/WAVE sound file"},
        {std::vector<std::uint8_t>(good.begin(), good.end() - 1), "a chunk runs past the end of the file"},
        {with(40, 0xFFFFFFFFu, 4), "a chunk runs past the end of the file"},
        {with(12, 0x20746d67u, 4), "no format chunk"},
        {std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {with(20, 2, 2), "sample format 2 is not PCM or float"},
        {with(22, 0, 2), "0 channels"},
        {with(24, 0, 4), "a sample rate of 0"},
        {with(32, 3, 2), "the block size does not match 1 channels of 16 bits"},
        {with(16, 8, 4), "the format chunk is too short"},
    };
    for (const auto& c : cases) {
        try {
            AudioClip::FromWav(c.bytes, "sounds/bad.wav", "bad");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::Exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("sounds/bad.wav: ") + c.message);
        }
    }
}

class AudioSourceTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // Two seconds of mono sound; the frame counts in the tests below rest on this length.
        clip = Object::Make<AudioClip>("cook", 2 * 8000, 8000, 1);
        object = SceneObject::Create("sound");
        source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) Player::Step(Frame);
    }
    engine::Ref<AudioClip> clip;
    engine::Ref<SceneObject> object;
    engine::Ref<AudioSource> source;
};

TEST_F(AudioSourceTest, ADelayedPlayStartsOnTheFrameItsDelayEndsAndPlaysToTheClipsEnd) {
    // Moves the clock off zero, so a delay measured from time zero instead of from the call would
    // end 3 frames early.
    run(3);
    // As a reveal does: the sound after half a second, its object gone when the sound has ended.
    source->PlayDelayed(0.5f);
    // 0.5 + 2 seconds is 150 frames from here, the sum of the four runs below.
    Object::DestroyAfter(object, 0.5f + clip->Length());
    EXPECT_EQ(source->State(), State::Waiting);
    EXPECT_TRUE(source->IsPlaying());
    // The delay is 30 frames long, so after 29 the source still waits and its position has not
    // moved.
    run(29);
    EXPECT_EQ(source->State(), State::Waiting);
    EXPECT_FLOAT_EQ(source->Time(), 0);
    run(1);
    EXPECT_EQ(source->State(), State::Playing);
    run(60);
    EXPECT_NEAR(source->Time(), 1, 1e-4);
    // 30 + 60 + 59 makes 149 frames, one short of both the clip's end and the object's
    // destruction.
    run(59);
    EXPECT_EQ(source->State(), State::Playing);
    EXPECT_TRUE(object.Alive());
    run(1);
    EXPECT_FALSE(object.Alive());
}

TEST_F(AudioSourceTest, PlayStopLoopAndClipChanges) {
    source->Play();
    EXPECT_EQ(source->State(), State::Playing);
    run(30);
    source->Play();  // restarts
    EXPECT_FLOAT_EQ(source->Time(), 0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // 2.5 seconds pass over a clip of 2, so the loop has wrapped once and stands at 0.5.
    run(150);
    EXPECT_EQ(source->State(), State::Playing);
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);

    source->SetClip(Object::Make<AudioClip>("other", 100, 8000, 1));  // a new clip stops the old one
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    // Destroys the clip under a playing source, which must then report that it no longer plays.
    Object::DestroyImmediate(source->Clip());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledOrClipLessSourcePlaysNothing) {
    source->PlayDelayed(1);
    object->SetActive(false);
    object->SetActive(true);
    // 1.5 seconds would be past the one second wait and still inside the two second clip, so a
    // wait that survived the disabling would show as playing.
    run(90);
    EXPECT_FALSE(source->IsPlaying());  // the wait went with the disabling

    engine::LogCapture log;
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("is not enabled on an active object"));
    // Enabled again, so the missing clip is the only reason left for the next Play to do nothing.
    source->SetEnabled(true);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("has no clip to play"));
    // A delay that is not a number is a caller's error and throws, while the two cases above are
    // only logged.
    EXPECT_THROW(source->PlayDelayed(std::nanf("")), engine::Exception);
}

TEST_F(AudioSourceTest, TemplatesAuthorTheClipAndTheLoop) {
    engine::AuthoredAssetResolver resolver = [&](const std::string& address, std::type_index) -> engine::Ref<Object> {
        return address == "sounds/cook" ? clip : engine::Ref<Object>();
    };
    std::string text = R"({"objects": [{"name": "cooking", "components": [
        {"type": "AudioSource", "fields": {"Clip": {"asset": "sounds/cook"}, "Loop": true}}]}]})";
    auto root = engine::AuthoredData::LoadTemplate(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "cooking.template", resolver);
    // Checked on an instance, so the values must survive both the reading and the copying.
    auto copy = engine::AuthoredData::Instantiate(root)->GetComponent<AudioSource>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Clip(), clip);
    EXPECT_TRUE(copy->Loop());
}

TEST_F(AudioSourceTest, APausedListeningHoldsEverySourceWhereItWas) {
    auto later = SceneObject::Create("later")->AddComponent<AudioSource>();
    later->SetClip(clip);
    source->Play();
    later->PlayDelayed(1);
    run(30);
    AudioListener::SetPause(true);
    AudioListener::SetPause(true);  // twice changes nothing
    // Without the pause these 1.5 seconds would end the first source's clip and the second one's
    // wait.
    run(90);
    EXPECT_NEAR(source->Time(), 0.5, 1e-4);
    EXPECT_EQ(source->State(), State::Playing);
    EXPECT_EQ(later->State(), State::Waiting);
    AudioListener::SetPause(false);
    // The later source has now waited 30 frames before the pause and 30 after it, which is its
    // full second.
    run(30);
    EXPECT_NEAR(source->Time(), 1, 1e-4);
    EXPECT_EQ(later->State(), State::Playing);  // its second of waiting ran only while not paused
    run(60);
    EXPECT_EQ(source->State(), State::Stopped);  // two seconds of playing, pause left out
    EXPECT_NEAR(later->Time(), 1, 1e-4);
}

TEST_F(AudioSourceTest, TheFirstEnabledListenerHearsAndTheListeningHasOneVolume) {
    engine::LogCapture log;
    EXPECT_TRUE(AudioListener::Active().IsNull());
    auto first = SceneObject::Create("camera")->AddComponent<AudioListener>();
    auto second = SceneObject::Create("player")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Active(), first);
    EXPECT_TRUE(log.Contains("there are 2 audio listeners enabled; only the one on camera hears"));
    // Disabling takes a listener out of the line and enabling puts it at the end, so the order is
    // by time of enabling and not of creation.
    first->SetEnabled(false);
    EXPECT_EQ(AudioListener::Active(), second);
    first->SetEnabled(true);
    EXPECT_EQ(AudioListener::Active(), second);  // back, but behind the one that took over
    Object::DestroyImmediate(second->GetSceneObject());
    EXPECT_EQ(AudioListener::Active(), first);
    first->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(AudioListener::Active().IsNull());

    // Volumes are clamped to the range 0 to 1; the value given is printed when a case fails.
    for (const auto& [given, kept] : {std::pair{0.25f, 0.25f}, {-1.f, 0.f}, {3.f, 1.f}}) {
        AudioListener::SetVolume(given);
        EXPECT_EQ(AudioListener::Volume(), kept) << given;
    }
    AudioListener::SetVolume(0.5f);
    // Clamping cannot bring NaN into range, so it is refused and the volume before it stays.
    EXPECT_THROW(AudioListener::SetVolume(std::nanf("")), engine::Exception);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    AudioListener::SetPause(true);
    // Pause and volume belong to no object, so the reset has to restore them itself or they would
    // carry over into the next run.
    Player::Reset();
    EXPECT_FALSE(AudioListener::Pause());
    EXPECT_EQ(AudioListener::Volume(), 1.f);
}

}  // namespace
}  // namespace enginetest

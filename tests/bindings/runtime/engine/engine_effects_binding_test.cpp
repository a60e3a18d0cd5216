/*
 * Starts a clip animation, an audio source and a particle system from scripts, then steps the
 * player and checks where time has taken them. SetUp puts the three components on one object and
 * publishes them as script globals, while the fixture keeps its own references for settings made
 * from C++. Many Eval texts are comma expressions that act first and report last, so a single call
 * both changes and reads the state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/register_bindings.h"
#include "runtime/engine/audio_source.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

// Scripts drive the clip animation, audio source and particle system of one effect object.
class EngineEffectsBindingTest : public ::testing::Test {
protected:
    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
    engine::Ref<engine::LegacyAnimation> animation;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::ParticleSystem> particles;

    void SetUp() override {
        engine::Player::Reset();
        env = fx.Make([](script::ScriptEnv& e) { ScriptBindings::RegisterGameBindings(e); });
        auto object = engine::SceneObject::Create("effect");
        animation = object->AddComponent<engine::LegacyAnimation>();
        auto show = engine::Object::Make<engine::AnimationClip>("show");
        // The last key sets the clip's length: 0.5 s here, 1 s for the other clip.
        show->SetCurve("", engine::ClipChannel::LocalPositionX, engine::AnimationCurve{{0, 0}, {0.5f, 1}});
        auto idle = engine::Object::Make<engine::AnimationClip>("idle");
        idle->SetCurve("", engine::ClipChannel::LocalPositionY, engine::AnimationCurve{{0, 0}, {1, 1}});
        animation->SetDefaultClip(show);
        source = object->AddComponent<engine::AudioSource>();
        particles = object->AddComponent<engine::ParticleSystem>();
        // The particle test expects a system at rest, so automatic play is turned off and anything
        // already begun is stopped and emptied.
        particles->PlayOnAwake = false;
        particles->Stop(true, engine::ParticleStopBehaviour::StopEmittingAndClear);
        script::SetGlobal(*env, "anim", animation);
        script::SetGlobal(*env, "idle", idle);
        script::SetGlobal(*env, "audio", source);
        // 16000 samples at 8000 per second make a clip of 2 s.
        script::SetGlobal(*env, "sound", engine::Object::Make<engine::AudioClip>("cook", 16000, 8000, 1));
        script::SetGlobal(*env, "fx", particles);
    }
    void TearDown() override {
        // Runs while the environment still exists, since clearing script globals needs it; the
        // host's references and the environment follow, and the player is reset last.
        Run("globalThis.anim = globalThis.idle = globalThis.audio = globalThis.sound = globalThis.fx = null;");
        animation = nullptr;
        source = nullptr;
        particles = nullptr;
        env.reset();
        engine::Player::Reset();
    }
    void Run(const std::string& source) { fx.Run(*env, source); }
    std::string Eval(const std::string& expression) {
        // The text is placed inside String(...), so it must be one expression; statements belong
        // in Run. A script error is caught and comes back as '!' plus its message, which lets
        // tests compare failures like ordinary results.
        fx.Run(*env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    static void Frames(int n) {
        // 0.125 is exact in binary, so times add up without rounding and can be compared as text.
        for (int i = 0; i < n; ++i) engine::Player::Step(0.125f);
    }
};

TEST_F(EngineEffectsBindingTest, ClipAnimationPlaysTheDefaultClipAndQueues) {
    EXPECT_EQ(Eval("anim.clip.name + ',' + anim.clip.length"), "show,0.5");
    EXPECT_EQ(Eval("(anim.AddClip(idle), anim.Play(), anim.PlayQueued('idle'), anim.IsPlaying('idle'))"), "false");
    // 4 x 0.125 s is the full length of the first clip, so the queued one takes over.
    Frames(4);
    EXPECT_EQ(Eval("anim.IsPlaying('show') + ',' + anim.IsPlaying('idle')"), "false,true");
    EXPECT_EQ(Eval("(anim.Stop(), anim.isPlaying)"), "false");
    EXPECT_EQ(Eval("anim.PlayQueued('none')"), "false");
    EXPECT_EQ(Eval("Host.Engine.AnimationClip === idle.constructor"), "true");
}

TEST_F(EngineEffectsBindingTest, AudioSourcePlaysAfterADelay) {
    // A source waiting out its delay already counts as playing, with its time held at 0. Three
    // steps make 0.375 s, of which 0.25 s is delay, leaving 0.125 s played.
    EXPECT_EQ(Eval("(audio.clip = sound, audio.PlayDelayed(0.25), audio.isPlaying + ',' + audio.time)"), "true,0");
    Frames(3);
    EXPECT_EQ(Eval("audio.time"), "0.125");
    EXPECT_EQ(Eval("sound.length + ',' + sound.frequency + ',' + sound.channels + ',' + sound.samples"), "2,8000,1,16000");
    EXPECT_EQ(Eval("(audio.Stop(), audio.isPlaying)"), "false");
}

TEST_F(EngineEffectsBindingTest, ParticleSystemPlaysStopsAndSimulates) {
    // At 8 per second one particle is due in each 0.125 s step, so two steps give 2.
    particles->EmissionRate = 8;
    particles->StartLifetime = 0.25f;
    EXPECT_EQ(Eval("fx.isStopped + ',' + fx.duration"), "true,5");
    EXPECT_EQ(Eval("(fx.Play(), fx.isPlaying)"), "true");
    Frames(2);
    EXPECT_EQ(Eval("fx.particleCount"), "2");
    // A plain stop ends emission only: the system still counts as playing while its two particles
    // live. Passing 1 as the second argument removes them and stops it at once.
    EXPECT_EQ(Eval("(fx.Stop(), fx.isEmitting + ',' + fx.isPlaying)"), "false,true");
    EXPECT_EQ(Eval("(fx.Stop(true, 1), fx.isStopped + ',' + fx.particleCount)"), "true,0");
    EXPECT_EQ(Eval("(fx.Simulate(1), fx.isPaused + ',' + fx.time)"), "true,1");
    EXPECT_EQ(Eval("(fx.duration = 2, fx.duration)"), "2");
}

}  // namespace

/*
 * Checks frame animations and their manager as scripts use them: overloads, fields, callbacks,
 * null arguments and the batch loading of assets. The fixture makes one animation with a
 * four-frame asset and shares both with the script. Frame steps the player and then updates the
 * single manager by hand, and that update moves playing animations and loading batches forward.
 * The manager outlives a test unless destroyed, so SetUp and TearDown both drop it to start its
 * frame count and lists afresh.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "bindings/register_bindings.h"
#include "presentation/animation/frame_animation.h"
#include "presentation/animation/frame_animation_manager.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

using Tovik::FrameAnimation;
using Tovik::FrameAnimationAsset;
using Tovik::FrameAnimationManager;
using Tovik::WrapModeType;

class FrameAnimationBindingTest : public ::testing::Test {
protected:
    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
    engine::Ref<FrameAnimation> animation;
    engine::Ref<FrameAnimationAsset> asset;

    void SetUp() override {
        engine::Player::Reset();
        FrameAnimationManager::Destroy();
        // Script functions can be stored in host callbacks once their signature is registered: the
        // one without arguments serves OnLoadAllAssets, the one taking an animation serves
        // OnComplete.
        env = fx.Make([](script::ScriptEnv& e) {
            ScriptBindings::RegisterGameBindings(e);
            e.UsingAction<>();
            e.UsingAction<engine::Ref<FrameAnimation>>();
        });
        auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
        Tovik::SpriteList frames;
        // Four frames give the indices 0 to 3, so the tests use 3 as the last frame.
        for (int i = 0; i < 4; ++i) frames.push_back(engine::Sprite::Create(texture, {0, 0, 1, 1}));
        asset = FrameAnimationAsset::Create("walk", frames, 1, true);
        auto object = engine::SceneObject::Create("Anim");
        object->AddComponent<engine::SpriteRenderer>();
        animation = object->AddComponent<FrameAnimation>();
        animation->AnimationAsset = asset;
        script::SetGlobal(*env, "anim", animation);
        script::SetGlobal(*env, "walk", asset);
        Run("globalThis.FA = Host.Tovik.FrameAnimation; globalThis.FM = Host.Tovik.FrameAnimationManager;");
    }
    // References are dropped from the outside in: script globals, C++ members, the environment,
    // then the engine objects. Globals that a test adds under other names are cleared by that
    // test.
    void TearDown() override {
        Run("globalThis.anim = null; globalThis.walk = null; globalThis.m = null;");
        animation = nullptr;
        asset = nullptr;
        env.reset();
        engine::Object::DestroyAll();
        FrameAnimationManager::Destroy();
        engine::Player::Reset();
    }
    void Run(const std::string& source) { fx.Run(*env, source); }
    std::string Eval(const std::string& expression) {
        fx.Run(*env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    // Advances the single manager alone. A manager made by a script with new FM() does not move
    // with it.
    static void Frame() {
        engine::Player::Step(1.0f / 60.0f);
        FrameAnimationManager::Instance()->Update();
    }
};

TEST_F(FrameAnimationBindingTest, PlayStopAndSetFrameChooseTheirOverloads) {
    // Reverse reads as 1 in scripts. Play() keeps the wrap mode and loop setting it finds,
    // Play(false) sets the loop flag and returns the wrap mode to 0, and a second argument chooses
    // the mode.
    animation->WrapMode = WrapModeType::Reverse;
    EXPECT_EQ(Eval("(anim.Play(), anim.IsPlaying + ',' + anim.WrapMode + ',' + anim.Loop)"), "true,1,true");
    EXPECT_EQ(Eval("(anim.Play(false), anim.WrapMode + ',' + anim.Loop)"), "0,false");
    EXPECT_EQ(Eval("(anim.Play(true, 2), anim.WrapMode)"), "2");
    EXPECT_EQ(Eval("(anim.Stop(), anim.IsPlaying)"), "false");
    EXPECT_EQ(Eval("(anim.PlayFrom(true, 3), anim.Stop(true), anim.IsPlaying)"), "false");
    // Stop(true) ends the playing but leaves the animation on frame 3, where PlayFrom had put it.
    EXPECT_EQ(animation->FrameIndex(), 3);
    // SetFrame stops the animation unless its second argument is false.
    EXPECT_EQ(Eval("(anim.PlayFrom(true, 1), anim.SetFrame(2, false), anim.IsPlaying)"), "true");
    EXPECT_EQ(Eval("(anim.SetFrame(3), anim.IsPlaying)"), "false");

    const svctest::EvalCase refused[] = {
        {"anim.Play('x')", "!invalid arguments to Play"},
        {"anim.Play(true, 1, 2)", "!invalid arguments to Play"},
        {"anim.Stop(1)", "!invalid arguments to Stop"},
        {"anim.Stop(true, true)", "!invalid arguments to Stop"},
        {"anim.SetFrame()", "!invalid arguments to SetFrame"},
        {"anim.SetFrame(true)", "!invalid arguments to SetFrame"},
    };
    for (const auto& c : refused) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

// Null where a host object is expected: the null-reference error where the entry needs the object,
// nothing where null has a meaning of its own; never a dereferenced null.
TEST_F(FrameAnimationBindingTest, NullHostObjectsAreRefusedOrIgnored) {
    const svctest::EvalCase cases[] = {
        {"FM.Instance.StartAnimation(null)", "!c# exception:the object is missing (null reference)"},
        {"(FM.Instance.StopAnimation(null), 'ok')", "ok"},
        {"(FM.Instance.AddWaitLoaded(null), FM.Instance.RemoveWaitLoaded(null), 'ok')", "ok"},
        {"(anim.ChangeFrameAnim(null), anim.Play())", "!c# exception:the frame animation has no AnimationAsset"},
    };
    // Only the start of the result is compared, cut to the length of the expected text, because a
    // host error message can go on after it.
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression).substr(0, std::strlen(c.expected)), c.expected) << c.expression;
    // An update after the null calls shows that none of them left an entry behind that the manager
    // would trip over.
    Frame();
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(FrameAnimationBindingTest, FieldsCompletionsAndAssetsCrossAsThemselves) {
    // The handler counts only when its argument is the very object the script knows as anim, so
    // done also proves identity.
    Run("globalThis.done = 0; anim.OnComplete = (a) => { if (a === anim) done++; };"
        "anim.AutoPlay = true; anim.UseGlobalFrame = true; anim.Loop = true; anim.WrapMode = 0;");
    EXPECT_TRUE(animation->AutoPlay);
    EXPECT_TRUE(animation->UseGlobalFrame);
    EXPECT_FALSE(animation->IsPlaying());  // fields are written without a restart
    // Starting on the last frame, 3, lets one update finish the pass. The completion is reported
    // although the animation loops.
    Run("anim.PlayFrom(true, 3);");
    Frame();
    EXPECT_EQ(Eval("done"), "1");
    EXPECT_EQ(Eval("anim.AnimationAsset === walk"), "true");

    auto other = FrameAnimationAsset::Create("run", {}, 1, false);
    script::SetGlobal(*env, "run", other);
    // ChangeFrameAnim sets the asset and starts playing, even with an asset that has no frames.
    // Writing AnimationAsset, as further down, replaces the field.
    Run("anim.ChangeFrameAnim(run);");
    EXPECT_EQ(animation->AnimationAsset.Get(), other.Get());
    EXPECT_TRUE(animation->IsPlaying());
    Run("anim.AnimationAsset = walk;");
    EXPECT_EQ(animation->AnimationAsset.Get(), asset.Get());
    // TearDown does not know this name, so the reference is dropped here while the environment is
    // alive.
    Run("run = null;");

    // Playing without an asset is refused with the host error.
    Run("globalThis.bare = new FA();");
    std::string message = Eval("bare.Play()");
    EXPECT_EQ(message.rfind("!c# exception:", 0), 0u) << message;
    EXPECT_EQ(Eval("bare.IsPlaying"), "false");
    Run("bare = null;");
}

TEST_F(FrameAnimationBindingTest, TheManagerIsReachedAsTheSingleOneOrASeparateOne) {
    EXPECT_EQ(Eval("FM.Instance === FM.Instance"), "true");
    Frame();
    Frame();
    // SetUp destroyed the earlier manager, so the count covers just the two frames above.
    EXPECT_EQ(Eval("FM.Instance.TotalFrameCount"), "2");
    Run("FM.Instance.StartAnimation(anim);");
    EXPECT_TRUE(animation->IsPlaying());
    // Stopping twice is allowed: the second call finds nothing playing and raises no error.
    Run("FM.Instance.StopAnimation(anim); FM.Instance.StopAnimation(anim);");
    EXPECT_FALSE(animation->IsPlaying());

    // The loading batch from script, with its one-shot handler.
    Run("globalThis.m = FM.Instance; m.LoadFrameInterval = 1; globalThis.all = 0;"
        "m.OnLoadAllAssets = () => { all++; };");
    // With nothing waiting there is no batch to start, and the answer is false.
    EXPECT_EQ(Eval("m.TryLoadAssets()"), "false");
    // Made from a name alone, the asset puts itself on the waiting list, which is why the script
    // can remove it before adding it.
    auto empty = FrameAnimationAsset::Create("empty");
    script::SetGlobal(*env, "empty", empty);
    Run("m.RemoveWaitLoaded(empty); m.AddWaitLoaded(empty);");
    // The removed entry keeps its place; the asset is listed again behind it.
    EXPECT_EQ(FrameAnimationManager::Instance()->WaitCount(), 2u);
    // The first call starts the batch and the one right after it is refused.
    EXPECT_EQ(Eval("m.TryLoadAssets()"), "true");
    EXPECT_EQ(Eval("m.TryLoadAssets()"), "false");
    // Removing the asset during the batch must not keep the batch from ending: the handler stays
    // silent for one frame, runs on the second and is then cleared, so OnLoadAllAssets reads null.
    Run("m.RemoveWaitLoaded(empty);");
    Frame();
    EXPECT_EQ(Eval("all"), "0");
    Frame();
    EXPECT_EQ(Eval("all + ',' + m.OnLoadAllAssets + ',' + m.LoadFrameInterval"), "1,null,1");
    Run("empty = null;");

    // A separate manager steps only through its own Update; Destroy forgets the single one.
    Run("globalThis.own = new FM(); own.StartAnimation(anim); own.Update(); own.StopAllAnimations();");
    EXPECT_FALSE(animation->IsPlaying());
    // The address is kept only for comparison. After Destroy, the next Instance() call makes
    // another manager, whose frame count starts at 0.
    auto before = FrameAnimationManager::Instance().get();
    Run("m.Destroy(); m = null; own = null;");
    EXPECT_NE(FrameAnimationManager::Instance().get(), before);
    EXPECT_EQ(Eval("FM.Instance.TotalFrameCount"), "0");
}

}  // namespace

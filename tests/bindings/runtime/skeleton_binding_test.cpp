/*
 * Builds a small skeleton with its atlas in memory, hands the asset and an empty skeleton
 * animation to scripts, and checks playback and track handlers from there. A script must assign
 * the asset and call Initialize before an animation state exists; tracks are then set on that
 * state and advance as Frames steps the player. Expected times and handler calls follow from the
 * two animations' lengths, 2 s for 'wave' and 1 s for 'idle'.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bindings/register_bindings.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/texture.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "tests/runtime/script/script_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using skeleton::SkeletonAnimation;

// The game's registers with the track-entry callback kind the engine owner declares; a skeleton
// animation on a scene object reaches scripts as `a`.
class SkeletonBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        auto texture = engine::Object::Make<engine::Texture2D>(16, 16);
        skeleton::AtlasDescription atlas;
        atlas.Pages.push_back({"hero.png"});
        atlas.Regions.push_back({"body", 0, 0, 0, 8, 16});
        atlas.Regions.push_back({"hand", 0, 8, 0, 8, 8});
        auto built = skeleton::Atlas::Create(atlas, "hero.atlas.json", {texture});
        // Region names in the skeleton are resolved through the lookup passed in, so the atlas has
        // to be built first. The lambda holds its own copy of the atlas handle.
        auto data = skeleton::ReadSkeletonFile(skeleton_test::BytesOf(skeleton_test::TinySkeleton), "hero.skeleton.json",
                                               [built](const std::string& n) { return built->FindRegion(n); });
        asset = skeleton::SkeletonDataAsset::Create("hero", data, built);
        // The component starts without an asset, which is why the first test finds it invalid and
        // without a state.
        animation = engine::SceneObject::Create("Hero")->AddComponent<SkeletonAnimation>();
        script::SetGlobal(*env, "a", animation);
        script::SetGlobal(*env, "asset", asset);
    }
    void TearDown() override {
        // The environment is a member and outlives this method, so script references have to be
        // dropped by hand before the engine's objects are destroyed.
        Run("globalThis.a = globalThis.asset = globalThis.e = globalThis.s = globalThis.f = null;");
        engine::Player::Reset();
        engine::Object::DestroyAll();
    }
    void Run(const std::string& source) { fx.Run(*env, source); }
    std::string Eval(const std::string& expression) {
        fx.Run(*env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    void Frames(int n) {
        // Quarter seconds are exact in binary, so track times can be compared as text.
        for (int i = 0; i < n; ++i) engine::Player::Step(0.25f);
    }

    // Must stay declared before `env`: members are initialised in declaration order and the
    // initialiser of `env` calls into this one. Destruction runs the other way, so the environment
    // goes first.
    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env = fx.Make([](script::ScriptEnv& e) {
        ScriptBindings::RegisterGameBindings(e);
        e.UsingAction<skeleton::TrackEntry*>();
    });
    engine::Ref<skeleton::SkeletonDataAsset> asset;
    engine::Ref<SkeletonAnimation> animation;
};

TEST_F(SkeletonBindingTest, ScriptsBuildPlayAndReadTracks) {
    EXPECT_EQ(Eval("a.IsValid"), "false");
    EXPECT_EQ(Eval("a.AnimationState"), "null");
    // SetAnimation makes 'wave' current at once, while AddAnimation queues 'idle' behind it, so
    // the entry's Next is already filled in.
    Run("a.SkeletonDataAsset = asset; a.Initialize(true);"
        "globalThis.s = a.AnimationState;"
        "globalThis.e = s.SetAnimation(0, 'wave', false);"
        "s.AddAnimation(0, 'idle', true);");
    EXPECT_EQ(Eval("a.IsValid"), "true");
    EXPECT_EQ(Eval("a.SkeletonDataAsset === asset"), "true");
    EXPECT_EQ(Eval("[e.Animation.Name, e.Animation.Duration, e.Loop, e.TrackIndex, e.AnimationEnd, e.Next.Animation.Name]"),
              "wave,2,false,0,2,idle");
    EXPECT_EQ(Eval("s.GetCurrent(0) === e"), "true");
    Frames(2);
    EXPECT_EQ(Eval("e.TrackTime"), "0.5");
    Run("e.TrackTime = 1.25; e.TimeScale = 2;");
    // The written time is the new starting point and the scale applies to the step: 1.25 + 0.25 x
    // 2 = 1.75, still short of the 2 s end.
    Frames(1);
    EXPECT_EQ(Eval("e.TrackTime"), "1.75");
    EXPECT_EQ(Eval("s.GetCurrent(1)"), "null");
    EXPECT_EQ(Eval("asset.FindAnimation('idle').Duration"), "1");
    EXPECT_EQ(Eval("asset.FindAnimation('dance')"), "null");
    EXPECT_EQ(Eval("a.AnimationName"), "wave");
    // Loop is set before the name because naming an animation starts it, and the new entry takes
    // the flag as it stands then.
    Run("a.Loop = true; a.AnimationName = 'idle';");
    EXPECT_EQ(Eval("[a.AnimationName, s.GetCurrent(0).Loop]"), "idle,true");
    // Asking the asset for an unknown name gives null, but playing one throws. The message is
    // streamed into the checks so that a failure shows it.
    const std::string unknown = Eval("s.SetAnimation(0, 'dance', true)");
    EXPECT_EQ(unknown.rfind("!c# exception:the skeleton", 0), 0u) << unknown;
    EXPECT_NE(unknown.find("has no animation 'dance'"), std::string::npos) << unknown;
    Run("s.ClearTracks();");
    EXPECT_EQ(Eval("s.GetCurrent(0)"), "null");
    EXPECT_EQ(Eval("new Host.Skeleton.SkeletonAnimation().IsValid"), "false");
}

TEST_F(SkeletonBindingTest, HandlersAreAddedReplacedAndRemovedByTheFunction) {
    Run("a.SkeletonDataAsset = asset; a.Initialize(true);"
        "globalThis.s = a.AnimationState; globalThis.log = [];"
        "globalThis.f = (e) => log.push('f:' + e.Animation.Name);"
        "s.add_Complete(f);"
        "s.add_Complete((e) => log.push('g:' + e));"
        "s.add_Start((e) => log.push('start:' + e.Animation.Name));"
        "s.SetAnimation(0, 'idle', true);");
    // 4 x 0.25 s is one pass of 'idle', so each completion handler runs once, in the order added.
    // The second logs the entry itself, whose text is the animation's name.
    Frames(4);
    EXPECT_EQ(Eval("log.join()"), "start:idle,f:idle,g:idle");
    // The same function given again is the same handler.
    Run("log.length = 0; s.remove_Complete(f);");
    Frames(4);
    EXPECT_EQ(Eval("log.join()"), "g:idle");
    // Replacing drops every other completion handler; null only clears.
    Run("log.length = 0; s.SetComplete((e) => log.push('only'));");
    // The looping track finishes another pass without starting anew, so no start is logged.
    Frames(4);
    EXPECT_EQ(Eval("log.join()"), "only");
    Run("log.length = 0; s.SetComplete(null); s.SetAnimation(0, 'wave', false);");
    // 8 x 0.25 s completes 'wave', yet no completion is logged. The start handler still runs,
    // since SetComplete leaves other events alone.
    Frames(8);
    EXPECT_EQ(Eval("log.join()"), "start:wave");
    // This drops the start handler too, so a whole new pass leaves the log empty.
    Run("log.length = 0; s.ClearEntryHandlers(); s.SetAnimation(0, 'idle', true);");
    Frames(4);
    EXPECT_EQ(Eval("log.join()"), "");
}

}  // namespace

/*
 * Builds small templates as JSON text, instantiates them and drives the speed-up overlays from
 * script, comparing the result with the C++ objects behind them. Four components are covered: an
 * assistor on an item, a stand-alone marker, a pooled effect with particles, and a skeleton
 * player. Make loads a template and stores the wanted component under a script global, which
 * Global then fetches for C++. Frames advances the engine and the shared frame manager together,
 * and callbacks write to the script's log, whose joined text shows which reports came and in what
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/board/assistor_speed.h"
#include "game/board/board_authored_types.h"
#include "game/board/cd_speed.h"
#include "game/board/global_speed.h"
#include "game/board/merge_sp_assistor_node.h"
#include "presentation/animation/frame_animation_manager.h"
#include "runtime/engine/particle_system.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "tests/game/board/board_content_fixture.h"
#include "tests/presentation/bars/sprite_bar_fixture.h"

namespace {

using boardtest::Expect;

// The bar object of an overlay template: a gradient sprite bar with its holder.
std::string BarObject(const std::string& name, const std::string& holderId, bool active) {
    // The ids grow from holderId so that other parts of a template can refer to them: "cd" gives
    // "cdmr", "cdmf" and "cdbar" for the renderer, filter and bar, and plain "cd" for the CDNode.
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "components": [
        {"id": ")" + holderId + R"(mr", "type": "MeshRenderer", "fields": {"Materials": [{"asset": "Materials/bar.mat"}]}},
        {"id": ")" + holderId + R"(mf", "type": "MeshFilter"},
        {"id": ")" + holderId + R"(bar", "type": "SpriteBar", "fields": {"MeshRenderer": {"ref": ")" + holderId +
           R"(mr"}, "MeshFilter": {"ref": ")" + holderId + R"(mf"}}},
        {"id": ")" + holderId + R"(", "type": "CDNode", "fields": {"Bar": {"ref": ")" + holderId + R"(bar"}}}]})";
}

// Board content with the speed-up overlays' templates: an assistor item with its overlay, a stand-alone
// speed marker (looping and one-shot), a pooled speed-up effect and a skeleton that plays once.
class SpeedOverlayTest : public boardtest::BoardContentTest {
protected:
    void SetUp() override {
        // The templates name these component types, so they are registered before the base set-up
        // and before a test loads a template.
        Game::RegisterSpeedOverlayAuthoredTypes();
        Tovik::FrameAnimationManager::Destroy();
        BoardContentTest::SetUp();
    }
    void TearDown() override {
        BoardContentTest::TearDown();
        // Destroyed after the base tear-down here and before the base set-up above, so running
        // frame animations do not carry over between tests.
        Tovik::FrameAnimationManager::Destroy();
    }
    void AddContent() override {
        BoardContentTest::AddContent();
        Add("Pictures/bar.png", boardtest::SolidPng(16, {250, 250, 250, 255}));
        Add("Materials/bar.mat", R"({"shader": "Sprite", "mainTexture": {"asset": "Pictures/bar.png"}})");
        for (const char* name : {"a", "b", "c", "d"}) Add(std::string("Speed/") + name + ".png", boardtest::SolidPng(8, {90, 200, 250, 255}));
        // A fragment without its closing braces, spliced into both assets below. They differ in
        // Loop alone: arrows runs until it is stopped, burst ends on its last frame.
        const std::string frames = R"("_frames": [{"asset": "Speed/a.png"}, {"asset": "Speed/b.png"}, {"asset": "Speed/c.png"},
                                                  {"asset": "Speed/d.png"}])";
        Add("Speed/arrows.asset", R"({"type": "FrameAnimationAsset", "fields": {"FrameInterval": 2, "Loop": true, )" + frames + "}}");
        Add("Speed/burst.asset", R"({"type": "FrameAnimationAsset", "fields": {"FrameInterval": 2, "Loop": false, )" + frames + "}}");
        const std::string sprite = R"({"id": "sr", "type": "SpriteRenderer", "fields": {"SortingLayer": "GridIcon"}},
                                      {"id": "loader", "type": "SpriteLoader", "fields": {"Renderer": {"ref": "sr"}}})";
        // The bar and the Speed object start hidden while the Assistor object is active, so a test
        // can see who shows them. The "cd" reference is the CDNode id produced by BarObject, and
        // SpeedNode refers to the whole object that carries the frames.
        Add("Items/assistor.template",
            boardtest::ItemTemplate("MergeNodeSprite", boardtest::ClipRefs({"click", "merge_tip"}), sprite, "",
                                    ", " + BarObject("CD", "cd", false) + R"(,
                {"id": "speed", "name": "Speed", "active": false, "components": [
                  {"id": "speedSr", "type": "SpriteRenderer"},
                  {"id": "frames", "type": "FrameAnimation", "fields": {"AnimationAsset": {"asset": "Speed/arrows.asset"},
                                                                       "_spriteRenderer": {"ref": "speedSr"}}}]},
                {"name": "Assistor", "components": [{"type": "MergeSpAssistorNode", "fields": {
                  "MergeNode": {"ref": "root"}, "CdNode": {"ref": "cd"}, "SpeedNode": {"ref": "speed"},
                  "FrameAnimation": {"ref": "frames"}}}]})"));
        // The marker on the frames' own object, or on a child of it.
        auto marker = [](const char* asset, bool onChild) {
            // Without onChild the marker and its frames share one inactive object. With it the
            // frames sit on an active parent and can run while the marker below them is hidden.
            const std::string frames = R"({"id": "sr", "type": "SpriteRenderer"},
                {"id": "frames", "type": "FrameAnimation", "fields": {"AnimationAsset": {"asset": ")" +
                                       std::string(asset) + R"("}, "_spriteRenderer": {"ref": "sr"}}})";
            const std::string speed = R"({"type": "AssistorSpeed", "fields": {"FrameAnimation": {"ref": "frames"}}})";
            if (onChild)
                return R"({"objects": [{"name": "Frames", "components": [)" + frames +
                       R"(], "children": [{"name": "Marker", "active": false, "components": [)" + speed + "]}]}]}";
            return R"({"objects": [{"name": "Marker", "active": false, "components": [)" + frames + ", " + speed + "]}]}";
        };
        Add("Effects/marker.template", marker("Speed/arrows.asset", false));
        Add("Effects/marker_once.template", marker("Speed/burst.asset", false));
        Add("Effects/marker_child.template", marker("Speed/arrows.asset", true));
        // The event falls on the last key, at 0.5 seconds, so OnAnimComplete comes at the end of
        // the clip. The curve's path "Bar" is the child that BarObject creates in the template
        // below.
        Add("Clips/speed_pop.anim", R"({"wrap": "Once", "curves": [{"path": "Bar", "channel": "LocalPositionX",
            "keys": [[0, 0], [0.5, 1]]}], "events": [{"time": 0.5, "operation": "OnAnimComplete"}]})");
        // Leaving out the particle drops just the reference; the Sparks object and its Dust child
        // are in both templates. PlayOnAwake is false, so emission has to come from the effect's
        // Play and not from the object being shown.
        auto speedup = [&](bool withParticle) {
            return R"({"objects": [{"name": "SpeedUp", "active": false, "components": [
                {"id": "anim", "type": "LegacyAnimation", "fields": {"Clip": {"asset": "Clips/speed_pop.anim"}}},
                {"type": "CDSpeed", "fields": {"Animation": {"ref": "anim"}, "poolId": 3, "cdNode": {"ref": "cd"})" +
                   std::string(withParticle ? R"(, "particle": {"ref": "ps"})" : "") + R"(}}],
              "children": [)" + BarObject("Bar", "cd", true) + R"(,
                {"name": "Sparks", "components": [{"id": "ps", "type": "ParticleSystem", "fields": {
                  "PlayOnAwake": false, "Looping": true, "EmissionRate": 20, "StartLifetime": 1}}],
                 "children": [{"name": "Dust", "components": [{"type": "ParticleSystem", "fields": {
                  "PlayOnAwake": false, "Looping": true, "EmissionRate": 10, "StartLifetime": 1}}]}]}]}]})";
        };
        Add("Effects/speedup.template", speedup(true));
        Add("Effects/speedup_bare.template", speedup(false));
        // The loader starts with no skeleton address; GlobalSpeed.Play supplies it.
        Add("Effects/global.template", R"({"objects": [{"name": "Global", "components": [
            {"id": "sk", "type": "SkeletonAnimation"}, {"type": "MeshRenderer"},
            {"id": "loader", "type": "SkeletonLoader", "fields": {"Skeleton": {"ref": "sk"}}},
            {"type": "GlobalSpeed", "fields": {"Loader": {"ref": "loader"}}}]}]})");
    }
    // One frame of the game: the engine, the asset manager and the shared frame clock.
    static void Frames(int n) {
        // Steps one frame at a time so that the manager is updated after each engine frame, not
        // several times at the end.
        for (int i = 0; i < n; ++i) {
            Frame(1);
            Tovik::FrameAnimationManager::Instance()->Update();
        }
    }
    // The script's `name`: the component `kind` of an instance of the template at `address`.
    void Make(const std::string& name, const std::string& address, const std::string& kind) {
        // Loading takes effect over the following frames, hence the two frames before the template
        // is asked for.
        Run("Host.Tovik.AssetManager.LoadTemplate('" + address + "');");
        Frame(2);
        Run("globalThis." + name + " = Host.Engine.Object.Instantiate(Host.Tovik.AssetManager.GetTemplate('" + address +
            "'), null).GetComponent(Host.Game." + kind + ");");
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // address is printed to show which template was at fault.
        ASSERT_EQ(Eval(name + " === null"), "false") << address;
    }
    template <class T>
    engine::Ref<T> Global(const char* name) {
        return script::GetGlobal<engine::Ref<T>>(*env, name);
    }
    // The fraction a bar draws: the area of its mesh against the full bar's (16 texels at 100 a unit).
    static float Drawn(const Tovik::SpriteBar& bar) { return bartest::FilledArea(*bar.Mesh()) / (0.16f * 0.16f); }
    std::string Error(const std::string& call) { return Eval(call).substr(0, 200); }
};

TEST_F(SpeedOverlayTest, AnAssistorShowsItsProgressAndMarkerAsTheScriptsDriveIt) {
    MakeItem("item", "Items/assistor.template");
    auto assistor = Item<Game::MergeNode>("item")->GetTransform()->Descendant("Assistor")->GetSceneObject()
                        ->GetComponent<Game::MergeSpAssistorNode>();
    ASSERT_TRUE(assistor);
    script::SetGlobal(*env, "assistor", assistor);
    auto& bar = *assistor->CdNode->Bar;
    auto barObject = assistor->CdNode->GetSceneObject();
    auto& frames = *assistor->FrameAnimation;

    // A progress of 0.6 is set first so that the 0 found afterwards can be credited to Enable.
    Run("assistor.SetProgress(0.6); assistor.Enable();");
    EXPECT_TRUE(barObject->ActiveSelf());
    EXPECT_EQ(bar.FillAmount(), 0) << "Enable shows an empty bar";
    // The script's fraction goes to the bar unchanged; the bar clamps it when it draws.
    for (auto [fraction, stored, drawn] : {std::tuple{"0.25", 0.25f, 0.25f}, {"2", 2.f, 1.f}, {"-0.5", -0.5f, 0.f}}) {
        SCOPED_TRACE(fraction);
        Run(std::string("assistor.SetProgress(") + fraction + ");");
        // The stored fraction is exact at once, but the mesh is measured after a frame. For 2 the
        // bar keeps 2 and draws 1; for -0.5 it keeps -0.5 and draws 0.
        Frames(1);
        EXPECT_EQ(bar.FillAmount(), stored);
        EXPECT_NEAR(Drawn(bar), drawn, 1e-3f);
    }

    // The marker's arrows run on the shared clock; asking again leaves them in their phase.
    Run("assistor.PlayAnimation();");
    EXPECT_TRUE(assistor->SpeedNode->ActiveSelf());
    EXPECT_TRUE(frames.IsPlaying());
    Frames(5);
    const int phase = frames.FrameIndex();
    // The phase must have left 0, or a restart by the second PlayAnimation could not be told from
    // being left alone.
    EXPECT_GT(phase, 0);
    Run("assistor.PlayAnimation();");
    EXPECT_EQ(frames.FrameIndex(), phase);
    EXPECT_TRUE(frames.IsPlaying());

    // Removal: the arrows back at their first frame, an empty bar, no marker; the bar stays shown.
    Run("assistor.SetProgress(0.7); assistor.onWillRemove();");
    EXPECT_FALSE(frames.IsPlaying());
    EXPECT_EQ(frames.Renderer()->GetSprite(), frames.AnimationAsset->Frames()[0]);
    EXPECT_EQ(bar.FillAmount(), 0);
    EXPECT_FALSE(assistor->SpeedNode->ActiveSelf());
    EXPECT_TRUE(barObject->ActiveSelf());
    // Removing again with the arrows stopped leaves the frame they show.
    frames.SetFrame(2);
    // Frame 2 was chosen because it differs from the first frame: a rewind here would replace it.
    // The rewind belongs to stopping arrows that are running.
    Run("assistor.onWillRemove();");
    EXPECT_EQ(frames.Renderer()->GetSprite(), frames.AnimationAsset->Frames()[2]);

    // The item's reset hides bar and marker, keeps the fraction and does not stop the arrows.
    Run("assistor.SetProgress(0.4); assistor.PlayAnimation(); item.ResetNode();");
    // Reset and removal are near opposites for the bar: removal empties it and leaves it shown,
    // while a reset hides it and keeps its 0.4. Both hide the marker.
    EXPECT_FALSE(barObject->ActiveSelf());
    EXPECT_FALSE(assistor->SpeedNode->ActiveSelf());
    EXPECT_EQ(bar.FillAmount(), 0.4f);
    // The kept 0.4 must not flash up when the overlay is used again, so Enable sets the bar back
    // to 0 as it shows it.
    Run("assistor.Enable();");
    Frames(1);
    EXPECT_NEAR(Drawn(bar), 0, 1e-3f) << "shown again after a reset, the bar is empty";
    Check(*this, {{"assistor.MergeNode === item", "true"},
                  {"assistor.SpeedNode.name", "Speed"},
                  {"assistor.FrameAnimation === null || assistor.CdNode === null", "false"},
                  {"typeof new Host.Game.MergeSpAssistorNode(1, 'x').PlayAnimation", "function"}});
    // Covers the whole sequence above, including the repeated removal and the reset with the
    // arrows still running.
    EXPECT_EQ(log->Count(engine::LogType::Error) + log->Count(engine::LogType::Exception), 0u);
}

TEST_F(SpeedOverlayTest, AStandAloneMarkerIsShownWhileItsFramesRun) {
    Make("marker", "Effects/marker.template", "AssistorSpeed");
    auto marker = Global<Game::AssistorSpeed>("marker");
    auto& frames = *marker->FrameAnimation;
    Run("marker.PlayAnimation();");
    EXPECT_TRUE(marker->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(frames.IsPlaying());
    Frames(3);
    const int phase = frames.FrameIndex();
    Run("marker.PlayAnimation();");
    EXPECT_EQ(frames.FrameIndex(), phase) << "a running marker is left alone";
    Run("marker.StopAnimation();");
    EXPECT_FALSE(marker->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(frames.IsPlaying());
    // Stopping while the frames run does three things: it hides the marker, stops the frames and
    // puts the first frame back.
    EXPECT_EQ(frames.Renderer()->GetSprite(), frames.AnimationAsset->Frames()[0]);

    // Frames that do not loop stop by themselves on their last frame and leave the marker shown;
    // stopping it then keeps that frame.
    Make("once", "Effects/marker_once.template", "AssistorSpeed");
    auto once = Global<Game::AssistorSpeed>("once");
    Run("once.PlayAnimation();");
    // Twelve frames are enough for the four sprites at FrameInterval 2 to run out without a stop
    // from the script.
    Frames(12);
    EXPECT_FALSE(once->FrameAnimation->IsPlaying());
    EXPECT_TRUE(once->GetSceneObject()->ActiveSelf());
    Run("once.StopAnimation();");
    EXPECT_FALSE(once->GetSceneObject()->ActiveSelf());
    // Index 3 is the last of the four sprites. StopAnimation rewinds running frames, and these had
    // already ended, so it just hides the marker.
    EXPECT_EQ(once->FrameAnimation->Renderer()->GetSprite(), once->FrameAnimation->AnimationAsset->Frames()[3]);

    // A marker whose frames run elsewhere stays hidden while they run.
    Run("Host.Tovik.AssetManager.LoadTemplate('Effects/marker_child.template');");
    Frames(2);
    Run("globalThis.holder = Host.Engine.Object.Instantiate(Host.Tovik.AssetManager.GetTemplate('Effects/marker_child.template'), null);");
    auto child = script::GetGlobal<engine::Ref<engine::SceneObject>>(*env, "holder")->GetTransform()->Descendant("Marker")
                     ->GetSceneObject()->GetComponent<Game::AssistorSpeed>();
    ASSERT_TRUE(child);
    script::SetGlobal(*env, "child", child);
    // Started directly, without the marker. PlayAnimation decides by whether the frames run and
    // not by whether the marker is visible, so it takes them as already playing and does not show
    // it.
    child->FrameAnimation->Play();
    Run("child.PlayAnimation();");
    EXPECT_FALSE(child->GetSceneObject()->ActiveSelf());
    Check(*this, {{"marker.FrameAnimation === null", "false"}, {"typeof Host.Game.AssistorSpeed", "function"}});
}

TEST_F(SpeedOverlayTest, APooledSpeedUpEffectReportsItsEndsAndKeepsParticlesForAReplayFromTheReport) {
    Make("fx", "Effects/speedup.template", "CDSpeed");
    auto fx = Global<Game::CDSpeed>("fx");
    // A system below the main one, checked alongside it because Play and Stop have to reach the
    // child systems too.
    auto dust = fx->particle->GetTransform()->Descendant("Dust")->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    // The replay counter is lowered before Play is called, so a single report starts at most one
    // replay and a later report finds the counter at 0. The entry is logged first, which keeps the
    // log in the order the reports arrived.
    Run(R"(
        globalThis.replays = 0;
        fx.OnAnimEnd = (reason) => {
            log.push('end ' + reason + ' of ' + fx.poolId);
            if (replays > 0) { replays--; fx.Play(); }
        };
    )");
    Run("fx.Play(); fx.SetCD(2);");
    EXPECT_TRUE(fx->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(fx->Animation->IsPlaying("speed_pop"));
    EXPECT_TRUE(fx->particle->IsEmitting());
    EXPECT_TRUE(dust->IsEmitting()) << "child systems start too";
    Frames(1);
    // SetCD was given 2, yet the bar draws no more than full; the -1 below likewise draws as
    // empty.
    EXPECT_NEAR(Drawn(*fx->cdNode->Bar), 1, 1e-3f);
    Run("fx.SetCD(-1);");
    Frames(1);
    EXPECT_NEAR(Drawn(*fx->cdNode->Bar), 0, 1e-3f);

    // A stop reports 0 with the particles already stopped.
    Run("fx.Stop();");
    // The 3 is the poolId from the template, which the script reads from the effect inside the
    // callback.
    EXPECT_EQ(Eval("log.join()"), "end 0 of 3");
    // Stop also switches the object off, but that does not add a report with reason 1: a stop
    // gives the one report with reason 0.
    EXPECT_FALSE(fx->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(fx->particle->IsEmitting());
    EXPECT_FALSE(dust->IsEmitting());
    EXPECT_FALSE(fx->IsPlay());

    // The pool plays the effect again from inside the report: it runs with its particles.
    Run("log.length = 0; fx.Play(); replays = 1; fx.Stop();");
    EXPECT_EQ(Eval("log.join()"), "end 0 of 3");
    // The replay began inside Stop's own report. Hiding the object or stopping particles after the
    // callback returned would undo it, so Stop has to finish that work before it reports.
    EXPECT_TRUE(fx->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(fx->IsPlay());
    EXPECT_TRUE(fx->particle->IsEmitting());
    EXPECT_TRUE(dust->IsEmitting());
    // IsEmitting only tells that emission is on; a few frames later there must be live particles
    // as well.
    Frames(10);
    EXPECT_GT(fx->particle->ParticleCount(), 0);

    // The clip's end reports 0 and leaves the effect shown with its particles running; switching it
    // off then reports nothing more.
    Run("log.length = 0;");
    // Ten frames of the replay have passed, and these thirty carry it beyond the clip's half
    // second. The replay counter is 0 by now, so the report from the clip's end does not start the
    // effect again.
    Frames(30);
    EXPECT_EQ(Eval("log.join()"), "end 0 of 3");
    EXPECT_TRUE(fx->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(fx->particle->IsEmitting());
    fx->GetSceneObject()->SetActive(false);
    // The log is unchanged because the effect had already finished: reason 1 is for an effect
    // switched off while it still plays.
    EXPECT_EQ(Eval("log.join()"), "end 0 of 3");
    // Switched off while playing: reason 1.
    Run("log.length = 0; fx.Play(); fx.sceneObject.SetActive(false);");
    EXPECT_EQ(Eval("log.join()"), "end 1 of 3");
    EXPECT_EQ(log->Count(engine::LogType::Error) + log->Count(engine::LogType::Exception), 0u);
}

TEST_F(SpeedOverlayTest, ASpeedUpEffectWithoutItsPartsFailsBeforeChangingAnything) {
    // This template has an animation and a bar but no particle reference, which is the part Play
    // and Stop both ask for.
    Make("bare", "Effects/speedup_bare.template", "CDSpeed");
    auto bare = Global<Game::CDSpeed>("bare");
    Run("bare.OnAnimEnd = (reason) => log.push('end ' + reason);");
    EXPECT_TRUE(Eval("bare.Play()").starts_with("!c# exception:CDSpeed SpeedUp has no particle,stack:"));
    // The object is still hidden, so Play looks for the particle system before it shows anything
    // or marks itself as playing.
    EXPECT_FALSE(bare->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(bare->IsPlay());
    EXPECT_TRUE(Eval("bare.Stop()").starts_with("!c# exception:CDSpeed SpeedUp has no particle,stack:"));
    EXPECT_EQ(Eval("log.join()"), "") << "no end report for a stop that failed";
    // The comma expression stores the new object in "made" before SetCD throws, so the rows below
    // can still read its fields. Made by script alone, it has no cdNode to pass the value to.
    EXPECT_TRUE(Eval("(globalThis.made = new Host.Game.CDSpeed(), made.SetCD(0.5))").starts_with("!c# exception:CDSpeed"));
    Check(*this, {
        {"made.poolId", "0"},
        {"made.cdNode === null && made.particle === null", "true"},
        {"made instanceof Host.Game.EffectAnimHandlerRecycle", "true"},
    });
}

TEST_F(SpeedOverlayTest, GlobalSpeedPlaysTheLatestAnimationOnceAndCallsBackOnEveryCompletion) {
    Make("global", "Effects/global.template", "GlobalSpeed");
    auto global = Global<Game::GlobalSpeed>("global");
    // Two plays during one load: only the second animation plays, and only its callback runs.
    Run(R"(
        global.Play('Hero/hero.skeleton-data.json', 'wave', () => log.push('wave done'));
        global.Play('Hero/hero.skeleton-data.json', 'idle', () => log.push('idle done'));
    )");
    auto& skeleton = *global->Loader->Skeleton;
    // Both calls have returned, yet no state exists, so each had to leave its request for the load
    // to pick up. The second request replaced the first, name and callback together.
    EXPECT_EQ(skeleton.GetAnimationState(), nullptr) << "nothing before the load arrives";
    // Waits up to ten frames and ends as soon as the state exists. The ASSERT after it guards the
    // dereferences that follow.
    for (int i = 0; i < 10 && !skeleton.GetAnimationState(); ++i) Frames(1);
    ASSERT_NE(skeleton.GetAnimationState(), nullptr);
    // This reference is used through the later plays as well, which works because playing an
    // address already shown keeps the same state.
    skeleton::AnimationState& state = *skeleton.GetAnimationState();
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "idle");
    EXPECT_FALSE(state.GetCurrent(0)->Loop);
    Frames(62);
    // The log holds one entry: the callback passed with 'wave' was replaced before the load
    // finished and does not run.
    EXPECT_EQ(Eval("log.join()"), "idle done");

    // The address already shown: the animation starts inside the call, and earlier completion
    // handlers of the state are dropped.
    int stale = 0;
    state.Complete.Add([&](skeleton::TrackEntry*) { ++stale; });
    Run("log.length = 0; global.Play('Hero/hero.skeleton-data.json', 'wave', () => log.push('wave done')); "
        "log.push('returned');");
    // Checked with no frame in between, so the animation must have been set during the call
    // itself.
    EXPECT_EQ(state.GetCurrent(0)->Name(), "wave");
    Frames(125);
    // 'returned' comes first: even when the animation starts inside the call, its callback waits
    // for the completion. The stale handler was added before this Play and must not have counted
    // it.
    EXPECT_EQ(Eval("log.join()"), "returned,wave done");
    EXPECT_EQ(stale, 0);
    // Another animation completing on that state later calls the stored callback again.
    state.SetAnimation(0, "idle", false);
    Frames(62);
    // It was idle that completed this time, yet 'wave done' is logged again. The stored callback
    // belongs to completions on the state, not to the animation it was passed with.
    EXPECT_EQ(Eval("log.join()"), "returned,wave done,wave done");

    // A null callback is allowed; an animation the skeleton lacks fails in the script's call.
    Run("log.length = 0; global.Play('Hero/hero.skeleton-data.json', 'idle', null);");
    Frames(62);
    // An empty log also shows that null replaced the earlier callback, which would otherwise have
    // logged 'wave done' here.
    EXPECT_EQ(Eval("log.join()"), "");
    // The hero is already shown, so the name is looked up inside the call and the error reaches
    // the script. On a first load the animation is set later, after Play has returned.
    EXPECT_TRUE(Eval("global.Play('Hero/hero.skeleton-data.json', 'dance', () => log.push('never'))").starts_with("!c# exception:"));
    // An address that does not load never calls back.
    Run("global.Play('Hero/missing.skeleton-data.json', 'idle', () => log.push('never'));");
    Frames(130);
    // Covers both failures: neither the unknown animation nor the address that did not load has
    // run its callback after 130 frames, the longest wait in this test.
    EXPECT_EQ(Eval("log.join()"), "");
    // Loader is a field for C++ and templates but is not visible to scripts, unlike the marker's
    // FrameAnimation.
    Check(*this, {{"global.Loader", "undefined"}, {"typeof new Host.Game.GlobalSpeed().Play", "function"}});
}

}  // namespace

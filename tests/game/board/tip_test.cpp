/*
 * Checks the board's normal tip, in-out tip and surprise components from both sides: scripts call
 * their methods, and C++ reads the resulting transforms, clip states and active flags. A test
 * builds its object and clips through MakeTip, which also publishes the component as a script
 * global, then lets frames pass so that clip events can call back into it. Callbacks are observed
 * through the script's log, so their number and order count as well as their arrival.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/in_out_tip.h"
#include "game/board/normal_tip.h"
#include "game/board/surprise.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/time.h"
#include "runtime/engine/transform.h"
#include "tests/game/board/board_fixture.h"

namespace {

using engine::AnimationClip;
using engine::ClipChannel;
using engine::ClipWrap;
using engine::Vector3;

struct ClipSpec {
    const char* name;
    float length;
    bool loop;
    const char* endEvent;  // called at the clip's end, or null
};

// A clip that scales the object's child "icon" over its length, with its end event.
engine::Ref<AnimationClip> MakeClip(const ClipSpec& spec) {
    auto clip = engine::Object::Make<AnimationClip>(spec.name);
    // The curve rises from 0 at the start to 1 at the clip's length and addresses its target by
    // name, so MakeTip has to give the object a child called "icon".
    clip->SetCurve("icon", ClipChannel::LocalScaleX, engine::AnimationCurve{{0, 0}, {spec.length, 1}});
    clip->SetWrap(spec.loop ? ClipWrap::Loop : ClipWrap::Once);
    if (spec.endEvent) clip->AddEvent(spec.length, spec.endEvent);
    return clip;
}

class TipTest : public boardtest::BoardScriptTest {
protected:
    engine::Ref<engine::Transform> cell;
    void SetUp() override {
        BoardScriptTest::SetUp();
        cell = engine::SceneObject::Create("cell")->GetTransform();
        // Off the origin, so local and world positions differ: a tip at (1, 2) in this cell stands
        // at (11, 12) in the world.
        cell->SetPosition({10, 10, 0});
        script::SetGlobal(*env, "cell", cell);
    }
    void TearDown() override {
        // The script lets go of its references first, before the cell is released here and the
        // base fixture is torn down.
        Run("globalThis.tip = null; globalThis.other = null; globalThis.cell = null; globalThis.surprise = null;");
        cell = nullptr;
        BoardScriptTest::TearDown();
    }
    // A tip object (at local z 2) with its icon child, clips and the component T on it.
    template <class T>
    engine::Ref<T> MakeTip(const char* global, std::initializer_list<ClipSpec> clips) {
        auto object = engine::SceneObject::Create(global);
        object->GetTransform()->SetLocalPosition({0, 0, 2});
        engine::SceneObject::Create("icon")->GetTransform()->SetParent(object->GetTransform(), false);
        auto anim = object->AddComponent<engine::LegacyAnimation>();
        for (const auto& spec : clips) anim->AddState(MakeClip(spec));
        // The component is added while the object is off, so its animation field is already set
        // when the object is switched on below.
        object->SetActive(false);
        auto tip = object->AddComponent<T>();
        // The tips and the surprise share no animation field: NormalTip and the classes derived
        // from it have Anim, the surprise has Animation.
        if constexpr (std::is_base_of_v<Game::NormalTip, T>) tip->Anim = anim;
        else tip->Animation = anim;
        object->SetActive(true);  // created: the tip caches what it needs
        object->SetActive(false);
        script::SetGlobal(*env, global, tip);
        return tip;
    }
    engine::Ref<Game::NormalTip> MakeNormal(const char* global = "tip") {
        return MakeTip<Game::NormalTip>(global, {{"show", 0.5f, false, nullptr},
                                                 {"idle", 1, true, nullptr},
                                                 {"hide", 0.3f, false, "OnAnimEnd"}});
    }
    engine::Ref<Game::InOutTip> MakeInOut(const char* global = "tip") {
        return MakeTip<Game::InOutTip>(global, {{"idle", 0.6f, true, "OnAnimEnd"}});
    }
    static bool Playing(const Game::NormalTip& tip, const char* clip) { return tip.Anim->IsPlaying(clip); }
    // The found state is used unchecked, so the name must be one of the clips the tip was made
    // with.
    static float TimeOf(const Game::NormalTip& tip, const char* clip) { return tip.Anim->FindState(clip)->Time(); }
};

TEST_F(TipTest, BindingsAndTheirKinds) {
    MakeInOut();
    const svctest::EvalCase cases[] = {
        {"Host.Game.MergeTip", "undefined"},
        {"tip instanceof Host.Game.NormalTip", "true"},
        {"tip.Anim instanceof Host.Engine.LegacyAnimation", "true"},
        {"new Host.Game.NormalTip(3) instanceof Host.Engine.Component", "true"},
        {"new Host.Game.Surprise() instanceof Host.Engine.Component", "true"},
        // The virtual operation: the in-out tip's own, which does nothing while no hide waits.
        {"(tip.ShowTip(cell, 0, 0, true), Host.Game.NormalTip.prototype.OnAnimEnd.call(tip), tip.sceneObject.activeSelf)",
         "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // Show on a component made by a bare new fails, and Eval hands the exception back as text with
    // this prefix.
    EXPECT_TRUE(StartsWith(Eval("new Host.Game.NormalTip().Show(cell, 1, 2)"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("new Host.Game.Surprise().Show()"), "!c# exception:"));
}

TEST_F(TipTest, NormalTipShowsOverItsIdleAndFadesOutThroughItsHideClip) {
    auto tip = MakeNormal();
    // Time has to move on before the show: only then does an idle clip set to the engine's clock
    // differ from one started at 0.
    Frames(30);
    Run("tip.OnFadeOut = () => log.push('gone'); tip.Show(cell, 1, 2);");
    auto tf = tip->GetTransform();
    EXPECT_TRUE(tf->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(tf->Parent(), cell);
    // x and y come from the call, z 2 from the position MakeTip gave the object.
    EXPECT_EQ(tf->LocalPosition(), (Vector3{1, 2, 2}));
    EXPECT_TRUE(Playing(*tip, "show"));
    EXPECT_TRUE(Playing(*tip, "idle"));
    EXPECT_EQ(TimeOf(*tip, "show"), 0);
    EXPECT_NEAR(TimeOf(*tip, "idle"), engine::Time::TimeSinceStart(), 1e-4);
    Frames(10);
    // Only 10 frames into the 0.5 s "show" clip, so the hide has to stop a clip that is still
    // playing.
    Run("tip.Hide(true);");
    EXPECT_TRUE(Playing(*tip, "hide"));
    EXPECT_FALSE(Playing(*tip, "show"));
    EXPECT_TRUE(Playing(*tip, "idle"));
    // The 0.3 s "hide" clip ends between 15 and 20 frames after the call; the callback waits for
    // that clip's end event.
    Frames(15);
    EXPECT_EQ(Eval("log.join()"), "");
    Frames(5);
    EXPECT_EQ(Eval("log.join()"), "gone");
    EXPECT_FALSE(tf->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(tf->Parent().IsNull());
    // Leaving the cell keeps the local position rather than the world one, which would be (11, 12,
    // 2).
    EXPECT_EQ(tf->LocalPosition(), (Vector3{1, 2, 2}));
    // Shown again: the template's z became the one it had, a script's own z stays.
    Run("tip.ShowXYZ(cell, 0, 0, 7); tip.Hide(false); tip.Show(cell, 3, 3);");
    EXPECT_EQ(tf->LocalPosition(), (Vector3{3, 3, 7}));
}

TEST_F(TipTest, HideWithoutFadeEndsAtOnceAndSilentlyWithoutACallback) {
    auto tip = MakeNormal();
    Run("tip.Show(cell, 1, 1); tip.OnFadeOut = () => log.push('gone'); tip.Hide(false);");
    // No frame has passed since the call, so the callback ran inside Hide itself.
    EXPECT_EQ(Eval("log.join()"), "gone");
    EXPECT_FALSE(tip->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(tip->GetTransform()->Parent().IsNull());
    EXPECT_FALSE(Playing(*tip, "hide"));
    Run("tip.OnFadeOut = null; tip.Show(cell, 1, 1); tip.Hide(false);");
    // Still a single entry: with the callback set to null, the second hide adds nothing.
    EXPECT_EQ(Eval("log.join()"), "gone");
}

TEST_F(TipTest, InOutTipRacesItsLoopToTheEndAndRunsInStep) {
    auto tip = MakeInOut();
    auto other = MakeInOut("other");
    // The logged flag shows the order at the end of a hide: the object is already off when the
    // callback runs.
    Run("tip.OnFadeOut = () => log.push('gone:' + tip.sceneObject.activeSelf);");
    Frames(7);
    Run("tip.ShowTip(cell, 1, 1, true);");
    EXPECT_EQ(TimeOf(*tip, "idle"), 0);
    Frames(80);  // loops end while no hide waits: it keeps looping
    EXPECT_TRUE(tip->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Playing(*tip, "idle"));
    Run("tip.OnAnimEnd();");  // a script's call while no hide waits does nothing
    EXPECT_TRUE(tip->GetSceneObject()->ActiveSelf());

    Run("tip.Hide(true);");
    // The speed comes from the whole loop, 0.6 s in 0.3 s, giving 2. Wherever in the loop the hide
    // begins, the end event is then at most 0.3 s away, which the 19 frames below cover.
    EXPECT_NEAR(tip->Anim->FindState("idle")->Speed(), 0.6f / 0.3f, 1e-5);
    Frames(19);
    EXPECT_EQ(Eval("log.join()"), "gone:false");
    EXPECT_TRUE(tip->GetTransform()->Parent().IsNull());

    // Later shows, not first ones, run in step with each other; speed is back to 1.
    Run("tip.ShowTip(cell, 0, 0, false);");
    // The second tip is shown 13 frames later, so two clips that each started at 0 would be out of
    // step.
    Frames(13);
    Run("other.ShowTip(cell, 2, 0, false);");
    EXPECT_EQ(tip->Anim->FindState("idle")->Speed(), 1);
    Frames(5);
    // The remainder measures the gap across the loop's seam: times 0.59 and 0.01 differ by 0.58,
    // which becomes -0.02 for a 0.6 s loop.
    EXPECT_NEAR(std::remainder(TimeOf(*tip, "idle") - TimeOf(*other, "idle"), 0.6f), 0, 1e-4);
}

TEST_F(TipTest, SurpriseReplaysTheClipItWasCutOffIn) {
    auto surprise = MakeTip<Game::Surprise>(
        "surprise", {{"surprise_show", 0.5f, false, "OnAnimShowComplete"}, {"surprise_hide", 0.4f, false, "OnAnimComplete"}});
    auto anim = surprise->Animation;
    Run("surprise.OnAnimEnd = () => log.push('hidden');");
    Run("surprise.Show();");
    EXPECT_TRUE(surprise->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(anim->IsPlaying("surprise_show"));
    Frames(20);
    surprise->GetSceneObject()->SetActive(false);  // cut off mid-show
    surprise->GetSceneObject()->SetActive(true);
    EXPECT_EQ(anim->FindState("surprise_show")->Time(), 0);
    // Long enough for the replayed 0.5 s clip to reach its end event, which clears the record of
    // an unfinished show.
    Frames(32);
    // Shown: nothing recorded, so switching off and on replays nothing.
    surprise->GetSceneObject()->SetActive(false);
    surprise->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(anim->IsPlaying("surprise_show"));

    Run("surprise.Hide();");
    Frames(12);
    surprise->GetSceneObject()->SetActive(false);  // cut off mid-hide
    Frames(5);
    surprise->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("surprise_hide"));
    EXPECT_EQ(anim->FindState("surprise_hide")->Time(), 0);
    // A replay that resumed would have 12 + 20 frames behind it and be finished, as 26 are enough
    // for the whole 0.4 s clip. The empty log shows that it began again from 0.
    Frames(20);
    EXPECT_EQ(Eval("log.join()"), "");
    Frames(6);
    EXPECT_EQ(Eval("log.join()"), "hidden");
    EXPECT_FALSE(surprise->GetSceneObject()->ActiveSelf());
}

}  // namespace

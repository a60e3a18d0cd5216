/*
 * Drives one board item through its script calls, lets simulated frames pass, and compares its
 * transform, clip states, sorting layers and callbacks with the expected values. Each test starts
 * with a new item, held both by the fixture and by the script global `item`. Script callbacks push
 * words onto the script array `log`, and reading it back shows which callbacks ran and in what
 * order. Waits within a test add up, so changing one shifts the moment of the checks after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/merge_node_sprite.h"
#include "game/board/sort_layer_config.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/time.h"
#include "runtime/tween/tween_manager.h"
#include "tests/game/board/merge_item_fixture.h"

namespace {

using engine::Vector3;
using Game::MergeNodeSprite;

class MergeNodeTest : public boardtest::MergeItemTest {
protected:
    engine::Ref<MergeNodeSprite> item;
    void SetUp() override {
        MergeItemTest::SetUp();
        item = MakeItem<MergeNodeSprite>("item");
    }
    void TearDown() override {
        // The script globals hold references to items as well, so they are cleared before the
        // native reference and before the base teardown runs.
        Run("globalThis.item = null; globalThis.other = null;");
        item = nullptr;
        MergeItemTest::TearDown();
    }
    int IconLayer() const { return item->Icon->Renderer->SortingLayerID(); }
    // Frames until the log holds `entry`, at most `limit`.
    int FramesUntil(const char* entry, int limit = 120) {
        // Counting starts at 1 and the log is read after the frame, so the result is the number of
        // frames run. The entry must match a whole log element, and -1 means the limit passed
        // without it.
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (Eval("log.includes('" + std::string(entry) + "')") == "true") return n;
        }
        return -1;
    }
};

TEST_F(MergeNodeTest, BindingRefusesConstructionAndChecksPlayShow) {
    script::SetGlobal(*env, "iconTf", item->Icon->GetTransform());
    // Each row pairs a script expression with its expected result as text; a leading "!" marks an
    // expected exception.
    Check({
        {"item.IconTransform === iconTf", "true"},
        {"new Host.Game.MergeNode()", "!invalid arguments to Game.MergeNode constructor"},
        {"item instanceof Host.Game.MergeNode", "true"},
        {"item.PlayShow(() => {}, 1)", "!invalid arguments to PlayShow"},
        {"item.PlayShow(5)", "!invalid arguments to PlayShow"},
        {"(item.PlayShow(), item.PlayShow(null), item.PlayShow(undefined), 'ok')", "ok"},
        {"item.AnimCtrl instanceof Host.Game.AnimationController", "true"},
        {"item.Anim.GetState('click').layer", "4"},
        {"item.Anim.GetState('merge_tip').layer", "3"},
        {"Host.Game.MergeNodeSprite", "undefined"},
        {"item.Icon", "undefined"},
    });
}

TEST_F(MergeNodeTest, MoveLastsItsCityBlockDistanceOver1200WithinBounds) {
    struct Case {
        float x, y, seconds;
    };
    // The time is (|x| + |y|) / 1200 held between 0.3 and 0.6 s. For example, (300, -420) gives
    // 720 / 1200 = 0.6, (100, 2000) would give 1.75 and is cut to 0.6, and a move of no distance
    // still takes 0.3.
    const Case cases[] = {{0, 0, 0.3f}, {480, 0, 0.4f}, {300, -420, 0.6f}, {-720, 0, 0.6f}, {100, 2000, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The item goes back to the start for each case, since the distances in the table are
        // measured from there. Depth 3 is set so that the last check can show the move leaves it
        // alone.
        item->GetTransform()->SetLocalPosition({0, 0, 3});
        // A fresh log is needed per case: a 'moved' left from the previous one would end the frame
        // count at 1.
        Run("log = []; item.MoveTo(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", () => log.push('moved'));");
        const int frames = FramesUntil("moved");
        // At 60 frames a second, 0.4 s is 24 frames; one frame of tolerance absorbs rounding of
        // the time steps.
        EXPECT_NEAR(frames, c.seconds * 60, 1);
        EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{c.x, c.y, 3}));
    }
}

TEST_F(MergeNodeTest, DropFliesSquashesAndHopsOnItsTimetable) {
    Run("log = []; item.Drop(0.5, 100, 200, (x, y) => log.push('mid:' + x.toFixed(2) + ',' + y.toFixed(2)), "
        "() => log.push('end'));");
    auto tf = item->GetTransform();
    EXPECT_EQ(tf->LocalScale(), (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(IconLayer(), SortLayerConfig::Grid());
    EXPECT_TRUE(item->DropInProgress());
    // The waits add up to checkpoints at 0.45, 0.5, 0.65 and 0.9 s after the drop began.
    Seconds(0.45f);
    // Out-cubic at half time is 1 - 0.5^3 = 0.875, so the target (100, 200) gives 87.5 and 175.
    EXPECT_EQ(Eval("log.join()"), "mid:87.50,175.00");  // out-cubic at half time
    EXPECT_EQ(IconLayer(), SortLayerConfig::Grid());
    Seconds(0.05f);
    EXPECT_EQ(IconLayer(), SortLayerConfig::GridIcon());
    Seconds(0.15f);
    EXPECT_EQ(tf->LocalScale(), Vector3::One());
    Seconds(0.25f);
    EXPECT_EQ(Eval("log.join()"), "mid:87.50,175.00,end");
    EXPECT_EQ(tf->LocalPosition(), (Vector3{100, 200, 3}));
    EXPECT_TRUE(item->DropInProgress());  // completing does not end it
    item->StopMove();
    EXPECT_FALSE(item->DropInProgress());
}

TEST_F(MergeNodeTest, StopOrResetDuringADropRunsNoCallback) {
    Run("log = []; item.Drop(0.5, 100, 0, () => log.push('mid'), () => log.push('end'));");
    Seconds(0.2f);
    Run("item.StopMove();");
    // Stopping restores the scale at once but leaves the icon's layer to the hop, which is still
    // running.
    EXPECT_EQ(item->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(IconLayer(), SortLayerConfig::Grid());
    Seconds(0.3f);
    EXPECT_EQ(IconLayer(), SortLayerConfig::GridIcon());  // the hop runs on and puts the icon back
    Seconds(1);
    EXPECT_EQ(Eval("log.join()"), "");

    // The handler records both scales at the moment it is called. The drop and SetIconScale have
    // moved them away from 1, so "reset:1,1" shows that the reset restores them before it calls
    // the handler.
    Run("item.OnReset = () => log.push('reset:' + item.IconRoot.localScale.x + ',' + item.transform.localScale.x);"
        "item.Drop(0.5, 0, 0, () => log.push('mid'), () => log.push('end')); item.SetIconScale(2);");
    Seconds(0.2f);
    // The height is kept for the comparison below: equal a second later, it shows that the hop
    // neither ran on nor was put back to zero.
    const float hopY = item->IconRoot->LocalPosition().y;
    EXPECT_GT(hopY, 0);
    Run("item.ResetNode();");
    EXPECT_EQ(Eval("log.join()"), "reset:1,1");
    Seconds(1);
    EXPECT_EQ(Eval("log.join()"), "reset:1,1");
    EXPECT_EQ(item->IconRoot->LocalPosition().y, hopY);  // the hop was cut where it stood
    EXPECT_EQ(IconLayer(), SortLayerConfig::GridIcon());  // as the sprite item's reset puts it
}

TEST_F(MergeNodeTest, MergeHintIsRegisteredAndResumesInStepWhileClickIsNot) {
    // Some frames pass first so that the clock is not at zero; otherwise a hint started at its
    // beginning could not be told from one started at the clock.
    Frames(10);
    Run("item.SetMergeTip(false);");  // never started: nothing stops
    Run("item.SetMergeTip(true); item.Click();");
    auto anim = item->Anim;
    EXPECT_TRUE(anim->IsPlaying("merge_tip"));
    EXPECT_TRUE(anim->IsPlaying("click"));
    EXPECT_EQ(anim->FindState("merge_tip")->Time(), 0);
    // Both clips play, yet the registry holds one state: the hint is registered and the click is
    // not.
    EXPECT_EQ(item->AnimCtrl->States().size(), 1u);
    Frames(30);
    item->GetSceneObject()->SetActive(false);
    // The hint had played 30 frames, about 0.5 s. The clock also counts the 10 frames before it
    // and the 7 spent inactive, so matching the clock proves a resynchronisation, not a plain
    // continuation.
    Frames(7);
    item->GetSceneObject()->SetActive(true);
    EXPECT_NEAR(anim->FindState("merge_tip")->Time(), engine::Time::TimeSinceStart(), 1e-4);
    EXPECT_TRUE(anim->IsPlaying("merge_tip"));
    Run("item.SetMergeTip(false);");
    EXPECT_FALSE(anim->IsPlaying("merge_tip"));
    EXPECT_EQ(MarkX(*item), 0);  // back on the hint's first frame
    EXPECT_TRUE(item->AnimCtrl->States().empty());
}

TEST_F(MergeNodeTest, NullStateIsRefusedBeforeItIsRegistered) {
    Run("item.SetMergeTip(true);");
    EXPECT_TRUE(StartsWith(Eval("item.AnimCtrl.Play(null, true, true)"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("item.AnimCtrl.Play(item.Anim.GetState('nothing'), true, true)"), "!c# exception:"));
    // Still just the hint from the first line: neither refused call left an entry behind.
    EXPECT_EQ(item->AnimCtrl->States().size(), 1u);
    Frames(5);
    item->GetSceneObject()->SetActive(false);
    item->GetSceneObject()->SetActive(true);  // the resume meets no null
    EXPECT_NEAR(item->Anim->FindState("merge_tip")->Time(), engine::Time::TimeSinceStart(), 1e-4);
    // Stop accepts null where Play throws, and Resume on the active item does no harm.
    EXPECT_EQ(Eval("(item.AnimCtrl.Resume(), item.AnimCtrl.Stop(null), 'ok')"), "ok");
}

TEST_F(MergeNodeTest, ScriptsDriveARegistryOfTheirOwn) {
    // This controller shares the item's Anim but keeps its own registry, apart from item.AnimCtrl.
    // The rows below depend on their order, as each one starts from the state the previous one
    // left.
    Run("globalThis.ctrl = new Host.Game.AnimationController(item.Anim);"
        "globalThis.tip = item.Anim.GetState('merge_tip');"
        "ctrl.Play(tip, false, false); ctrl.Play(tip, false, false);");
    auto anim = item->Anim;
    EXPECT_TRUE(anim->IsPlaying("merge_tip"));
    Check({
        {"(ctrl.StopByName('Merge_tip'), tip.playing)", "true"},  // names match exactly
        {"(ctrl.StopByName('merge_tip'), tip.playing)", "false"},
        {"(ctrl.Play(tip, true, false), ctrl.Reset(), tip.playing)", "true"},  // forgotten, not stopped
        {"(ctrl.Stop(tip), tip.playing)", "true"},                             // not registered: left alone
    });
    // A state the content replaced is dropped from the registry, never touched.
    Run("ctrl.Play(tip, true, false);");
    // Adding a state of the same name replaces the one the script's `tip` still refers to. The old
    // handle can still be asked for its name, and the new state must not be started by Resume.
    anim->AddState(boardtest::MakeMarkClip({"merge_tip", 2, true}));
    EXPECT_EQ(Eval("(ctrl.Resume(), ctrl.StopByName('merge_tip'), tip.name)"), "merge_tip");
    EXPECT_FALSE(anim->FindState("merge_tip")->Playing());
}

TEST_F(MergeNodeTest, RepeatedMovesAndDropsLeaveNoFinishedTweensBehind) {
    Frames(1);
    const std::size_t before = tween::TweenManager::LiveCount();
    // Each round starts a move and a drop 3 frames after the last ones, while those are still
    // running, so five of each overlap.
    for (int i = 0; i < 5; ++i) {
        Run("item.MoveTo(" + std::to_string(10 * i) + ", 0, () => log.push('m'));");
        Run("item.Drop(1, 0, " + std::to_string(10 * i) + ", null, () => log.push('d'));");
        Frames(3);
    }
    // Long enough for the last round to finish; five moves and five drops then make ten log
    // entries.
    Seconds(1.5f);
    // Every move and drop still ran to its end and called back.
    EXPECT_EQ(Eval("log.length"), "10");
    // Only the newest move and drop stay, for StopMove: move, flight, squash sequence with its
    // four steps, timer.
    EXPECT_EQ(tween::TweenManager::LiveCount(), before + 8);
    // One move, one flight, a sequence with its four steps and one timer make the eight counted
    // above. StopMove lets go of them all, which brings the count back to the baseline.
    Run("item.StopMove();");
    EXPECT_EQ(tween::TweenManager::LiveCount(), before);
}

TEST_F(MergeNodeTest, PushReaimedMidwayGlidesFromWhereItIs) {
    Run("item.PushShake(0, 0, 10, 0);");
    Seconds(0.1f);
    const float x = item->GetTransform()->LocalPosition().x;
    EXPECT_GT(x, 0);
    // The last two arguments are the point pushed to and the first two the point it settles at.
    // This call comes while the first push is still under way.
    Run("item.PushShake(5, 5, 0, 20);");
    Seconds(0.2f);
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{0, 20, 3}));
    Run("item.ResetNode();");  // does not stop the glides
    Seconds(0.15f);
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{5, 5, 3}));
    // The extra wait would expose a leftover return leg of the first push, which would pull the
    // item back to (0, 0).
    Seconds(0.5f);
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{5, 5, 3}));
}

TEST_F(MergeNodeTest, ShakeAndDestroyEndAtDepthZeroMoveAndShowKeepIt) {
    Run("log = []; item.PlayShake(new Host.Engine.Vector2(1, 1), new Host.Engine.Vector2(2, 0), "
        "new Host.Engine.Vector3(1.2, 1.2, 1.2), 0.1, 0.1, () => log.push('shaken'));");
    Seconds(0.2f);
    EXPECT_EQ(Eval("log.join()"), "");
    Seconds(0.3f);
    EXPECT_EQ(Eval("log.join()"), "shaken");
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(item->GetTransform()->LocalScale(), Vector3::One());

    // The shake left the depth at 0. It is set to 3 again so that the depth 0 checked after
    // PlayDestroy is that call's own doing.
    item->GetTransform()->SetLocalPosition({0, 0, 3});
    Run("item.PlayShow(() => log.push('shown'));");
    EXPECT_EQ(item->GetTransform()->LocalScale(), (Vector3{0.2f, 0.2f, 0.2f}));
    Seconds(0.3f);
    EXPECT_EQ(Eval("log.join()"), "shaken,shown");
    Run("item.PlayDestroy(new Host.Engine.Vector2(7, 8), 0.2, () => log.push('gone'));");
    Seconds(0.2f);
    EXPECT_EQ(Eval("log.join()"), "shaken,shown,gone");
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{7, 8, 0}));
    EXPECT_EQ(item->GetTransform()->LocalScale(), Vector3::Zero());
}

}  // namespace

/*
 * Loads the item variants from content templates and checks what each adds to the plain item:
 * skeleton icons, an in/out hint, a producer idle. Skeleton data arrives some frames after
 * SetIcon, so the skeleton tests look at what happens to settings made before, during and after a
 * load. The remaining tests look at which clips displace each other, what a drag does to sorting
 * layers, and how an incomplete template reports its error. Tests act through script and then
 * inspect the native item of the same name.
 */
#include <gtest/gtest.h>

#include "game/board/merge_node_producer_skeleton.h"
#include "game/board/merge_node_skeleton.h"
#include "game/board/merge_node_sp_in_out.h"
#include "game/board/merge_producer_node.h"
#include "game/board/sort_layer_config.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/time.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "tests/game/board/board_content_fixture.h"

namespace {

using Game::MergeNodeSkeleton;
using Game::MergeNodeSpInOut;

class MergeVariantsTest : public boardtest::BoardContentTest {
protected:
    static skeleton::SkeletonAnimation& Skeleton(const MergeNodeSkeleton& item) { return *item.Icon->Skeleton; }
    // Gives the clip on track 0 with its loop flag, such as "idle:loop". An empty track and a
    // skeleton without an animation state both read "none".
    static std::string Track0(const MergeNodeSkeleton& item) {
        auto* state = item.Icon->Skeleton->GetAnimationState();
        auto* entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->Name() + (entry->Loop ? ":loop" : ":once") : "none";
    }
    // Needs a loaded skeleton: GetSkeleton is null until the data has arrived, so tests wait some
    // frames before calling this.
    static float Red(const MergeNodeSkeleton& item) { return item.Icon->Skeleton->GetSkeleton()->Color.r; }
};

TEST_F(MergeVariantsTest, BindingsOfTheVariants) {
    MakeItem("hero", "Items/hero.template");
    MakeItem("inout", "Items/inout.template");
    // Unlike the base MergeNode, the variants can be constructed from script, and such an instance
    // has no scene object. The last row puts the in/out hint on layer 3, apart from the idle on
    // layer 1.
    Check(*this, {
        {"hero instanceof Host.Game.MergeNodeSkeleton && hero instanceof Host.Game.MergeNode", "true"},
        {"inout instanceof Host.Game.MergeNodeSpInOut && inout instanceof Host.Game.MergeNode", "true"},
        {"new Host.Game.MergeNodeSkeleton().sceneObject", "null"},
        {"new Host.Game.MergeProducerNode() instanceof Host.Game.MergeNode", "true"},
        {"new Host.Game.MergeNodeProducerSkeleton() instanceof Host.Game.MergeNodeSkeleton", "true"},
        {"typeof new Host.Game.MergeNodeSpInOut().SetInOutTip", "function"},
        {"hero.IconTransform === hero.sceneObject.transform.Find('IconRoot/Icon')", "true"},
        {"inout.Anim.GetState('inout_tip').layer + ',' + inout.Anim.GetState('idle').layer", "3,1"},
    });
}

TEST_F(MergeVariantsTest, SkeletonSettingsWaitForTheLoadAndApplyInOrder) {
    MakeItem("hero", "Items/hero.template");
    auto item = Item<MergeNodeSkeleton>("hero");
    Run("hero.SetIcon('Hero/hero.skeleton-data.json');"
        "hero.SetIconColor(new Host.Engine.Color(1, 0, 0, 1));"
        "hero.SetAnimation('idle', true);"
        "hero.SetAnimComplete(e => log.push('done:' + e.Animation.Name));");
    // There is no skeleton yet, so the colour, animation and handler given above have to be held
    // until the load completes.
    EXPECT_EQ(Skeleton(*item).GetSkeleton(), nullptr);
    Frame(3);
    ASSERT_NE(Skeleton(*item).GetSkeleton(), nullptr);
    EXPECT_EQ(Red(*item), 1);
    // An untinted white skeleton has red 1 too, so it is the green channel that proves the tint
    // was applied.
    EXPECT_EQ(item->Icon->Skeleton->GetSkeleton()->Color.g, 0);
    EXPECT_EQ(Track0(*item), "idle:loop");
    // Just past the first completion of the looping idle, so the handler has run once.
    Seconds(1.05f);
    EXPECT_EQ(Eval("log.join()"), "done:idle");

    // Loaded: a colour tints at once; the same address again runs the completion inside the call
    // with the colour held (white) and no handler.
    Run("hero.SetIconColor(new Host.Engine.Color(0, 0, 1, 1));");
    EXPECT_EQ(Red(*item), 0);
    Run("hero.SetIcon('Hero/hero.skeleton-data.json');");
    // Red goes from 0 back to 1 without a frame in between, which shows that the completion ran
    // inside SetIcon.
    EXPECT_EQ(Red(*item), 1);
    // Another round of the idle passes; a handler still attached would add a second entry.
    Seconds(1);
    EXPECT_EQ(Eval("log.join()"), "done:idle");
    EXPECT_EQ(Track0(*item), "idle:loop");

    Run("hero.SetAnimComplete(e => log.push('again')); hero.Clear();");
    EXPECT_EQ(Track0(*item), "none");
    // The one-shot is played to its end on purpose: its completion would push 'again' if Clear had
    // kept the handler.
    Run("hero.SetAnimation('wave', false);");
    Seconds(2.1f);
    EXPECT_EQ(Eval("log.join()"), "done:idle");  // cleared handler stays gone
}

TEST_F(MergeVariantsTest, SettingsGivenWhileANewSkeletonLoadsReachTheNewOne) {
    MakeItem("hero", "Items/hero.template");
    auto item = Item<MergeNodeSkeleton>("hero");
    Run("hero.SetIcon('Hero/hero.skeleton-data.json');");
    Frame(3);
    // The first skeleton is still in place when these settings arrive. They must wait for the new
    // one instead of being used up on the old.
    Run("hero.SetIcon('Hero/chef.skeleton-data.json');"
        "hero.SetAnimation('wave', false);"
        "hero.SetAnimComplete(e => log.push('waved'));");
    Frame(3);
    EXPECT_EQ(Skeleton(*item).GetSkeletonDataAsset()->Name(), "chef");
    EXPECT_EQ(Track0(*item), "wave:once");
    Seconds(2.05f);
    EXPECT_EQ(Eval("log.join()"), "waved");
}

TEST_F(MergeVariantsTest, SkeletonResetLeavesItLoadedWhiteAndOnItsLayer) {
    MakeItem("hero", "Items/hero_producer.template");
    auto item = Item<MergeNodeSkeleton>("hero");
    Run("hero.SetIcon('Hero/hero.skeleton-data.json'); hero.SetIconColor(new Host.Engine.Color(0, 1, 0, 1));");
    Frame(3);
    // Everything the reset is expected to undo is changed first: track, icon scale and idle here,
    // the colour above. DragStart also moves the renderer to "Grid".
    Run("hero.SetAnimation('idle', true); hero.IconTransform.localScale = new Host.Engine.Vector3(2, 2, 2);"
        "hero.DragStart(); hero.PlayIdle();");
    EXPECT_EQ(item->Renderer()->SortingLayerID(), SortLayerConfig::Grid());
    EXPECT_TRUE(item->Anim->IsPlaying("idle_producer"));
    Run("hero.ResetNode();");
    EXPECT_NE(Skeleton(*item).GetSkeleton(), nullptr);
    EXPECT_EQ(item->Icon->Skeleton->GetSkeleton()->Color, engine::Color::White());
    EXPECT_EQ(Track0(*item), "none");
    EXPECT_EQ(item->IconTransform()->LocalScale(), engine::Vector3::One());
    // The reset leaves this layer as the drag set it, whereas the sprite item's reset puts its
    // icon back on "GridIcon".
    EXPECT_EQ(item->Renderer()->SortingLayerID(), SortLayerConfig::Grid());
    EXPECT_FALSE(item->Anim->IsPlaying("idle_producer"));
    // The held colour is white again: the next load shows white.
    Run("hero.SetIcon('Hero/chef.skeleton-data.json');");
    Frame(3);
    EXPECT_EQ(item->Icon->Skeleton->GetSkeleton()->Color, engine::Color::White());
}

TEST_F(MergeVariantsTest, InOutHintSharesTheMergeHintLayerAndTheIdleRunsAtTheClock) {
    MakeItem("inout", "Items/inout.template");
    auto item = Item<MergeNodeSpInOut>("inout");
    // Moves the clock away from zero, so that starting at 0 and starting at the clock give
    // different times.
    Frame(20);
    // With true as its second argument the hint starts at time 0; with false, further down, it
    // starts at the clock.
    Run("inout.SetMergeTip(true); inout.SetInOutTip(true, true);");
    auto anim = item->Anim;
    EXPECT_FALSE(anim->IsPlaying("merge_tip"));
    EXPECT_TRUE(anim->IsPlaying("inout_tip"));
    EXPECT_EQ(anim->FindState("inout_tip")->Time(), 0);
    // Displacement works both ways: the two hints share a layer, so whichever starts last stops
    // the other.
    Run("inout.SetMergeTip(true);");
    EXPECT_FALSE(anim->IsPlaying("inout_tip"));
    Run("inout.SetInOutTip(true, false); inout.PlayIdle();");
    EXPECT_NEAR(anim->FindState("inout_tip")->Time(), engine::Time::TimeSinceStart(), 1e-4);
    EXPECT_NEAR(anim->FindState("idle")->Time(), engine::Time::TimeSinceStart(), 1e-4);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    Run("inout.SetInOutTip(false, false);");
    EXPECT_FALSE(anim->IsPlaying("inout_tip"));
    // The idle sits on a layer of its own and survives the end of the hint.
    EXPECT_TRUE(anim->IsPlaying("idle"));

    // A drag takes the icon and the status mark to "Grid", and the drop brings both back.
    auto status = item->Status;
    Run("inout.DragStart();");
    EXPECT_EQ(item->Icon->Renderer->SortingLayerID(), SortLayerConfig::Grid());
    EXPECT_EQ(status->SortingLayerID(), SortLayerConfig::Grid());
    Run("inout.DragEnd();");
    EXPECT_EQ(status->SortingLayerID(), SortLayerConfig::GridIcon());
}

TEST_F(MergeVariantsTest, ProducerIdleStopsOnlyWhenPlayed) {
    MakeItem("producer", "Items/producer.template");
    auto item = Item<Game::MergeProducerNode>("producer");
    // StopIdle comes before any PlayIdle here and must leave the hint both playing and registered.
    Run("producer.SetMergeTip(true); producer.StopIdle();");
    EXPECT_TRUE(item->Anim->IsPlaying("merge_tip"));
    EXPECT_EQ(item->AnimCtrl->States().size(), 1u);
    Run("producer.PlayIdle();");
    EXPECT_TRUE(item->Anim->IsPlaying("idle_producer"));
    EXPECT_TRUE(item->Anim->IsPlaying("merge_tip"));  // layers 1 and 3 play side by side
    Run("producer.StopIdle();");
    EXPECT_FALSE(item->Anim->IsPlaying("idle_producer"));
    // The one entry left is the merge hint; the idle was taken out when it stopped.
    EXPECT_EQ(item->AnimCtrl->States().size(), 1u);
}

TEST_F(MergeVariantsTest, TemplatesMissingWhatTheViewNeedsFailLoudly) {
    MakeItem("broken", "Items/no_tip.template");
    EXPECT_TRUE(log->Contains("\"merge_tip\""));
    // rfind with position 0 can match at the start alone, so this tests for the exception prefix.
    EXPECT_EQ(Eval("broken.SetMergeTip(true)").rfind("!c# exception:", 0), 0u);
    // The missing hint clip affects the hint alone: a click on the same item still works.
    EXPECT_EQ(Eval("(broken.Click(), 'clicked')"), "clicked");

    MakeItem("bare", "Items/inout_no_status.template");
    auto item = Item<MergeNodeSpInOut>("bare");
    EXPECT_EQ(Eval("bare.DragStart()").rfind("!c# exception:", 0), 0u);
    EXPECT_EQ(item->Icon->Renderer->SortingLayerID(), SortLayerConfig::Grid());  // changed before the error
}

}  // namespace

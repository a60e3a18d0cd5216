#include <gtest/gtest.h>

#include "game/board/cat_hand_control.h"
#include "runtime/engine/transform.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/tween/tween_manager.h"
#include "tests/game/board/board_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using engine::Vector3;

// "touch" lasts 0.25 s and "click" 0.5 s; one move cycle is 0.25 + 0.5 + duration + 0.2 s.
const char* HandSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "finger", "parent": "root"}],
  "animations": {
    "click": {"bones": {"finger": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 20}]}}},
    "touch": {"bones": {"finger": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 10}]}}}
  }
})";

class CatHandControlTest : public boardtest::BoardScriptTest {
protected:
    engine::Ref<Game::CatHandControl> hand;
    engine::Ref<engine::SceneObject> root;
    void SetUp() override {
        BoardScriptTest::SetUp();
        auto object = engine::SceneObject::Create("hand");
        root = engine::SceneObject::Create("root");
        root->GetTransform()->SetParent(object->GetTransform(), false);
        root->GetTransform()->SetLocalPosition({4, 5, 3});
        auto skeleton = root->AddComponent<skeleton::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(
            skeleton::SkeletonDataAsset::Create("hand", skeleton_test::ReadTiny(HandSkeleton), nullptr));
        skeleton->Initialize(true);
        hand = object->AddComponent<Game::CatHandControl>();
        hand->root = root;
        hand->skeleton = skeleton;
        script::SetGlobal(*env, "hand", hand);
        Frames(1);  // the hand starts
    }
    void TearDown() override {
        Run("globalThis.hand = null;");
        hand = nullptr;
        root = nullptr;
        BoardScriptTest::TearDown();
    }
    Vector3 At() const { return root->GetTransform()->LocalPosition(); }
    // The animation on track 0 and whether it loops, or "none".
    std::string Track() { return Eval("(e => e ? e + (e.Loop ? ' loop' : ' once') : 'none')(hand.skeletonState.GetCurrent(0))"); }
};

TEST_F(CatHandControlTest, StartsHiddenAndBindsItsFields) {
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(hand->State(), Game::HandState::None);
    const svctest::EvalCase cases[] = {
        {"hand.root === hand.skeleton.sceneObject", "true"},
        {"hand.skeletonState === hand.skeleton.AnimationState", "true"},
        {"(hand.skel = hand.root, hand.skel === hand.root)", "true"},
        {"new Host.Game.CatHandControl(1) instanceof Host.Engine.Component", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // A bare hand has nothing to play on.
    EXPECT_TRUE(StartsWith(Eval("new Host.Game.CatHandControl().PlayClick()"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("new Host.Game.CatHandControl().PlayMove(1, 1, 1)"), "!c# exception:"));
}

TEST_F(CatHandControlTest, MoveLoopTouchesWaitsGlidesWaitsAndStartsOver) {
    Run("hand.PlayMoveUp();");
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(At(), (Vector3{0, 0, 3}));
    EXPECT_EQ(Track(), "touch once");
    Seconds(0.25f + 0.45f);  // the touch, then most of the wait
    EXPECT_EQ(At(), (Vector3{0, 0, 3}));
    Seconds(0.55f);  // half the glide (out-quad)
    EXPECT_GT(At().y, 0.5f);
    EXPECT_LT(At().y, 1);
    EXPECT_EQ(At().z, 3);
    Seconds(0.6f);  // in the last wait
    EXPECT_EQ(At(), (Vector3{0, 1, 3}));
    Seconds(0.15f);  // back at the origin, touching again
    EXPECT_EQ(At(), (Vector3{0, 0, 3}));
    EXPECT_EQ(Track(), "touch once");
    Seconds(0.25f + 0.5f + 1.1f);  // in the last wait of the second cycle
    EXPECT_EQ(At(), (Vector3{0, 1, 3}));
}

TEST_F(CatHandControlTest, AMoveWhileMovingIsIgnoredAndResetStartsAfresh) {
    Run("hand.PlayMove(2, 0, 0.5);");
    Seconds(0.3f);
    Run("hand.PlayMoveRight();");  // ignored
    Seconds(0.5f + 0.6f);
    EXPECT_EQ(At(), (Vector3{2, 0, 3}));
    Run("hand.Reset(); hand.PlayMove(-1, -1, 0.5);");
    EXPECT_EQ(At(), (Vector3{0, 0, 3}));
    EXPECT_EQ(Track(), "touch once");
    Seconds(0.25f + 0.5f + 0.55f);
    EXPECT_EQ(At(), (Vector3{-1, -1, 3}));
}

TEST_F(CatHandControlTest, ResetMidGlideKillsItAndLaterCompletionsDoNotAdvance) {
    Run("hand.PlayMoveUp();");
    Seconds(0.25f + 0.5f + 0.3f);
    EXPECT_GT(At().y, 0);
    Run("hand.Reset();");
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(At(), (Vector3{0, 0, 3}));
    EXPECT_EQ(hand->State(), Game::HandState::None);
    EXPECT_EQ(tween::TweenManager::LiveCount(), 0u);
    Frames(1);
    EXPECT_EQ(Track(), "none");
    root->SetActive(true);  // a one-shot touch of somebody else's completes
    Run("hand.skeletonState.SetAnimation(0, 'touch', false);");
    Seconds(2);
    EXPECT_EQ(At(), (Vector3{0, 0, 3}));
    EXPECT_EQ(tween::TweenManager::LiveCount(), 0u);
}

TEST_F(CatHandControlTest, PlayingTheCurrentModeAgainChangesNothing) {
    for (const char* mode : {"Click", "Touch"}) {
        Run(std::string("hand.Play") + mode + "(); globalThis.first = hand.skeletonState.GetCurrent(0);");
        Seconds(0.1f);
        Run(std::string("hand.Play") + mode + "();");
        EXPECT_EQ(Eval("hand.skeletonState.GetCurrent(0) === first"), "true") << mode;
        EXPECT_TRUE(root->ActiveSelf());
    }
}

// A switch away from the move loop ends it: the hand stays where it is and keeps its new animation.
TEST_F(CatHandControlTest, ClickOrTouchEndsTheMoveLoop) {
    struct Case {
        const char* call;
        const char* track;
    };
    const Case cases[] = {{"hand.PlayClick()", "click loop"}, {"hand.PlayTouch()", "touch loop"}};
    for (const auto& c : cases) {
        for (float into : {0.1f, 0.25f + 0.5f + 0.4f}) {  // during the touch step, during the glide
            Run("hand.Reset(); hand.PlayMoveUp();");
            Seconds(into);
            Run(c.call);
            const Vector3 here = At();
            Seconds(4);
            EXPECT_EQ(At(), here) << c.call << " at " << into;
            EXPECT_EQ(Track(), c.track) << c.call << " at " << into;
            EXPECT_EQ(tween::TweenManager::LiveCount(), 0u) << c.call;
        }
    }
    // A move after the switch runs one loop, on its own.
    Run("hand.PlayMove(1, 1, 0.5);");
    EXPECT_EQ(At(), (Vector3{0, 0, 3}));
    Seconds(0.25f + 0.5f + 0.55f);
    EXPECT_EQ(At(), (Vector3{1, 1, 3}));
}

}  // namespace

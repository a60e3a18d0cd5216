/*
 * Covers one animation's own behaviour: where Play and PlayFrom start, how a step moves the
 * position, and when OnComplete fires. Most tests call FrameUpdate directly, which steps by the
 * given number of frames regardless of the clock; those that use Frame() go through the manager
 * and its ticks. The shown sprite and FrameIndex are checked separately because they can differ,
 * for example after SetFrame or Stop(true).
 */
#include <string>

#include "tests/presentation/animation/frame_animation_fixture.h"

namespace frameanim_test {
namespace {

struct WrapCase {
    const char* name;
    int frames;
    WrapModeType mode;
    bool loop;
    // Number of single steps; the expected text has one entry more, since the first is the frame
    // shown right after Play.
    int steps;
    // Per step: the shown frame, "*" for a completion, "s" once stopped.
    const char* expected;
};

// WithParamInterface adds GetParam to the ordinary fixture, so each table row runs as a test with
// a fresh manager.
class WrapModeTest : public FrameAnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModeTest, StepsThroughCyclesInItsDirection) {
    const WrapCase& c = GetParam();
    auto animation = Animation(Asset(c.frames));
    int completions = 0;
    animation->OnComplete = [&](engine::Ref<FrameAnimation> done) {
        EXPECT_EQ(done.Get(), animation.Get());
        ++completions;
    };
    animation->Play(c.loop, c.mode);
    std::string trace = std::to_string(Shown(animation));
    for (int i = 0; i < c.steps; ++i) {
        // The count is compared around each step, so the star lands on the very step that
        // completed.
        int before = completions;
        animation->FrameUpdate(1);
        trace += " " + std::to_string(Shown(animation));
        if (completions > before) trace += "*";
        if (!animation->IsPlaying()) trace += "s";
    }
    EXPECT_EQ(trace, c.expected);
}

// A looping cycle completes on the step that leaves its last frame, so the star stands at the
// first frame of the next cycle. PingPong completes at both ends and shows an end frame once: with
// 5 frames, 4 is followed by 3*. With 2 frames every step after the first is therefore a turn.
// Without loop the animation stays on the last frame of its direction, and PingPong does not come
// back.
INSTANTIATE_TEST_SUITE_P(
    Modes, WrapModeTest,
    ::testing::Values(
        WrapCase{"PositiveLoop", 4, WrapModeType::Positive, true, 6, "0 1 2 3 0* 1 2"},
        WrapCase{"PositiveOnce", 4, WrapModeType::Positive, false, 4, "0 1 2 3 3*s"},
        WrapCase{"ReverseLoop", 4, WrapModeType::Reverse, true, 5, "3 2 1 0 3* 2"},
        WrapCase{"ReverseOnce", 3, WrapModeType::Reverse, false, 3, "2 1 0 0*s"},
        WrapCase{"PingPongLoop", 5, WrapModeType::PingPong, true, 10, "0 1 2 3 4 3* 2 1 0 1* 2"},
        WrapCase{"PingPongOnce", 3, WrapModeType::PingPong, false, 3, "0 1 2 2*s"},
        WrapCase{"PingPongSingleFrame", 1, WrapModeType::PingPong, true, 3, "0 0* 0* 0*"},
        WrapCase{"PingPongTwoFrames", 2, WrapModeType::PingPong, true, 4, "0 1 0* 1* 0*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameAnimationTest, SurplusStepsPastTheEndAreDroppedWithOneCompletion) {
    auto animation = Animation(Asset(4));
    int completions = 0;
    animation->OnComplete = [&](engine::Ref<FrameAnimation>) { ++completions; };
    animation->PlayFrom(false, 2);
    // From 2, three steps would reach 5, past the last frame 3. The animation stops where it is,
    // on 2, rather than moving on to 3.
    animation->FrameUpdate(3);
    EXPECT_EQ(Shown(animation), 2);
    EXPECT_EQ(animation->FrameIndex(), 2);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(completions, 1);

    animation->PlayFrom(true, 2);
    // 2 + 7 passes the end of 4 frames twice over, but the position goes to 0, not to 9 % 4 = 1,
    // and only one completion is added.
    animation->FrameUpdate(7);
    EXPECT_EQ(Shown(animation), 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(FrameAnimationTest, GlobalFrameStartsAtTheSharedTick) {
    Frame(1.0f / 60.0f, 10);
    ASSERT_EQ(Manager().TotalFrameCount(), 10);
    auto reverse = Animation(Asset(4));
    reverse->UseGlobalFrame = true;
    reverse->Play(true, WrapModeType::Reverse);
    // Tick 10 with 4 frames gives 10 % 4 = 2; Reverse counts that from the last frame, 3 - 2 = 1,
    // while PingPong below starts at 2 itself.
    EXPECT_EQ(reverse->FrameIndex(), 1);
    auto positive = Animation(Asset(4));
    positive->UseGlobalFrame = true;
    positive->Play(true, WrapModeType::PingPong);
    EXPECT_EQ(positive->FrameIndex(), 2);
    positive->UseGlobalFrame = false;
    positive->Play(true, WrapModeType::Reverse);
    // Without the shared tick, Reverse starts at the last frame.
    EXPECT_EQ(positive->FrameIndex(), 3);
}

TEST_F(FrameAnimationTest, PlayFromClampsAndContinuesInTheWrapModesDirection) {
    auto animation = Animation(Asset(8));
    int completions = 0;
    animation->OnComplete = [&](engine::Ref<FrameAnimation>) { ++completions; };
    // 99 is clamped to the last frame, 7, so the next step already ends the cycle.
    animation->PlayFrom(true, 99);
    EXPECT_EQ(Shown(animation), 7);
    animation->FrameUpdate(1);
    EXPECT_EQ(Shown(animation), 0);
    EXPECT_EQ(completions, 1);

    animation->WrapMode = WrapModeType::Reverse;
    // PlayFrom takes no wrap mode and leaves the field alone, so the steps go down from 7 to 6 and
    // 5.
    animation->PlayFrom(true, 99);
    animation->FrameUpdate(1);
    EXPECT_EQ(Shown(animation), 6);
    animation->FrameUpdate(1);
    EXPECT_EQ(Shown(animation), 5);
    EXPECT_EQ(animation->WrapMode, WrapModeType::Reverse);

    animation->PlayFrom(false, -3);
    EXPECT_EQ(Shown(animation), 0);
    // Frame 0 is the end of a Reverse cycle, but playing from it does not stop at once; that is
    // left to the next step.
    EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(FrameAnimationTest, PlayWithoutFramesKeepsPositionAndCompletesEveryStep) {
    auto animation = Animation(Asset(4));
    animation->PlayFrom(true, 2);
    auto empty = FrameAnimationAsset::Create("empty");
    animation->AnimationAsset = empty;
    animation->Play(true, WrapModeType::Positive);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(animation->FrameIndex(), 2);
    // Play finds no frame to show and leaves the old sprite in place; the first step is what
    // clears it, giving -1 below.
    EXPECT_EQ(Shown(animation), 2);
    int completions = 0;
    animation->OnComplete = [&](engine::Ref<FrameAnimation>) { ++completions; };
    animation->FrameUpdate(1);
    animation->FrameUpdate(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Shown(animation), -1);
    // Frames that arrive later are stepped from the current position.
    animation->ChangeFrameAnim(Asset(4));
    animation->FrameUpdate(1);
    // The steps without frames took the position from 2 back to 0, so the next one shows frame 1.
    EXPECT_EQ(Shown(animation), 1);
}

TEST_F(FrameAnimationTest, FewerFramesWhilePlayingEndTheCycleAtTheNextStep) {
    auto animation = Animation(Asset(8));
    int completions = 0;
    animation->OnComplete = [&](engine::Ref<FrameAnimation>) { ++completions; };
    animation->PlayFrom(true, 5);
    // Position 5 is kept although only 3 frames remain. The next step counts as passing the end,
    // so it wraps to 0 and completes.
    animation->ChangeFrameAnim(Asset(3));
    EXPECT_TRUE(animation->IsPlaying());
    animation->FrameUpdate(1);
    EXPECT_EQ(Shown(animation), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(FrameAnimationTest, SetFrameShowsWithoutMovingThePosition) {
    auto animation = Animation(Asset(8));
    animation->PlayFrom(true, 5);
    animation->SetFrame(2, false);
    EXPECT_EQ(Shown(animation), 2);
    EXPECT_TRUE(animation->IsPlaying());
    // The position was still 5, so the step shows 6, not 3.
    animation->FrameUpdate(1);
    EXPECT_EQ(Shown(animation), 6);

    // By default SetFrame also stops the animation. 20 is clamped to 7 for display, while the
    // position stays at 6.
    animation->SetFrame(20);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(Shown(animation), 7);
    EXPECT_EQ(animation->FrameIndex(), 6);
}

TEST_F(FrameAnimationTest, StopResetsOnlyAPlayingAnimation) {
    auto animation = Animation(Asset(4));
    animation->PlayFrom(true, 3);
    animation->Stop();
    // The animation has already stopped, so even a stop with reset leaves frame 3 on show.
    animation->Stop(true);
    EXPECT_EQ(Shown(animation), 3);
    animation->PlayFrom(true, 3);
    animation->Stop(true);
    EXPECT_EQ(Shown(animation), 0);
    // The reset changes only the shown sprite; the position is not moved.
    EXPECT_EQ(animation->FrameIndex(), 3);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(FrameAnimationTest, PlayWithoutAnAssetIsRefusedAndJoinsNothing) {
    auto animation = Animation(nullptr);
    EXPECT_THROW(animation->Play(), engine::NullReferenceException);
    EXPECT_THROW(animation->Play(true), engine::NullReferenceException);
    EXPECT_THROW(animation->PlayFrom(true, 0), engine::NullReferenceException);
    EXPECT_THROW(animation->SetFrame(0), engine::NullReferenceException);
    EXPECT_FALSE(animation->IsPlaying());
    // The exception must come before the animation joins the manager, or a later update would step
    // an animation without an asset.
    EXPECT_TRUE(Manager().PlayOrder().empty());

    // An asset destroyed while playing: the update takes the animation out instead of stepping it.
    auto asset = Asset(4);
    animation->AnimationAsset = asset;
    animation->Play(true);
    engine::Object::DestroyImmediate(asset);
    Frame(1.0f / 60.0f, 3);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(FrameAnimationTest, PlayUsesTheAssetsLoopAndTheOwnWrapMode) {
    auto animation = Animation(Asset(3, 1, true));
    animation->WrapMode = WrapModeType::Reverse;
    animation->Play();
    EXPECT_TRUE(animation->Loop);
    EXPECT_EQ(Shown(animation), 2);
    // Play with a loop argument overrides the asset's loop and, with no mode given, sets the wrap
    // mode back to Positive.
    animation->Play(false);
    EXPECT_EQ(animation->WrapMode, WrapModeType::Positive);
    EXPECT_FALSE(animation->Loop);
}

TEST_F(FrameAnimationTest, EnableDisableAndDestroyDriveThePlay) {
    auto asset = Asset(4, 1, true);
    auto object = engine::SceneObject::Create("Auto");
    // While the object is inactive, the asset and AutoPlay can be set before the component is
    // first enabled; activating it then starts the play.
    object->SetActive(false);
    object->AddComponent<engine::SpriteRenderer>();
    auto animation = object->AddComponent<FrameAnimation>();
    animation->AnimationAsset = asset;
    animation->AutoPlay = true;
    object->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(Shown(animation), 0);
    Frame();
    EXPECT_EQ(Shown(animation), 1);

    animation->SetEnabled(false);
    EXPECT_FALSE(animation->IsPlaying());
    animation->SetEnabled(true);
    EXPECT_TRUE(animation->IsPlaying());

    engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(Manager().PlayOrder().empty());

    // An asset that was destroyed counts as none for the automatic play.
    auto other = engine::SceneObject::Create("Other");
    other->SetActive(false);
    other->AddComponent<engine::SpriteRenderer>();
    auto idle = other->AddComponent<FrameAnimation>();
    idle->AutoPlay = true;
    idle->AnimationAsset = Asset(2);
    engine::Object::DestroyImmediate(idle->AnimationAsset);
    other->SetActive(true);
    EXPECT_FALSE(idle->IsPlaying());
}

TEST_F(FrameAnimationTest, ANonLoopingHandlerSeesItStoppedAndMayPlayAgain) {
    auto animation = Animation(Asset(2));
    int completions = 0;
    animation->OnComplete = [&](engine::Ref<FrameAnimation> done) {
        // A play without loop is stopped before its handler runs. A stop made after the handler
        // would undo the restart below.
        EXPECT_FALSE(done->IsPlaying());
        if (++completions == 1) done->Play(false);
    };
    animation->Play(false);
    Frame(1.0f / 60.0f, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(animation->IsPlaying());
    // The second frame ends the cycle and the handler restarts at 0; the new play is not stepped
    // again in that update.
    EXPECT_EQ(Shown(animation), 0);
    Frame(1.0f / 60.0f, 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(animation->IsPlaying());
}

}  // namespace
}  // namespace frameanim_test

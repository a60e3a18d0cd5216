/*
 * Checks the helpers that restart and stop animations, first on a legacy animation component and
 * then on an animator driven by a controller. Each test starts a state, lets Player::Step move the
 * clock, calls a helper and reads the state's time and the object's x position. The position is
 * often read with no step in between, because the helpers must show the new pose in the same
 * frame. The boolean that ends the Replay and PlayState calls picks the start time: false starts
 * at 0, true takes the engine's running time.
 */
#include <gtest/gtest.h>

#include "presentation/extensions/animation_extensions.h"
#include "presentation/extensions/animator_extensions.h"
#include "runtime/engine/animator.h"
#include "runtime/engine/player.h"
#include "runtime/engine/time.h"
#include "tests/runtime/engine/animation_fixture.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::ClipWrap;
using engine::LegacyAnimation;
using engine::Player;
using engine::SceneObject;
using enginetest::SlideClip;
using enginetest::X;
using Tovik::AnimationExtensions;

// SlideClip moves the object along x at 10 units a second, so x tells which moment of the clip was
// last shown: 15 means 1.5 s. The two states share a layer, so replaying one stops the other.
class AnimationExtensionsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = SceneObject::Create("tip");
        animation = object->AddComponent<LegacyAnimation>();
        animation->AddState(SlideClip("pop", 4, ClipWrap::Loop));
        animation->AddState(SlideClip("fade", 1));
    }
    // Dereferences without a check, which holds because SetUp adds "pop" before any test body
    // runs.
    engine::AnimationState& Pop() { return *animation->FindState("pop"); }
    engine::Ref<SceneObject> object;
    engine::Ref<LegacyAnimation> animation;
};

TEST_F(AnimationExtensionsTest, ReplayRestartsAPlayingClipAndShowsItsFirstPoseAtOnce) {
    AnimationExtensions::Replay(*animation, "pop", false);
    for (int i = 0; i < 3; ++i) Player::Step(0.5f);
    ASSERT_FLOAT_EQ(X(object), 15);
    AnimationExtensions::Replay(*animation, "pop", false);
    EXPECT_FLOAT_EQ(Pop().Time(), 0);
    EXPECT_FLOAT_EQ(X(object), 0);  // same frame, no step
    EXPECT_TRUE(animation->IsPlaying("pop"));
    AnimationExtensions::Replay(*animation, "fade", false);  // stops the rest of its layer
    EXPECT_FALSE(animation->IsPlaying("pop"));
}

TEST_F(AnimationExtensionsTest, GlobalTimeKeepsRestartedAnimationsInPhase) {
    for (int i = 0; i < 5; ++i) Player::Step(1);
    AnimationExtensions::Replay(*animation, "pop", true);
    // The state's time is kept unwrapped at 5; only the pose wraps, 5 - 4 = 1 s, hence x = 10. One
    // step later it is 6 s, 2 s into the loop, hence 20.
    EXPECT_FLOAT_EQ(Pop().Time(), 5);
    EXPECT_FLOAT_EQ(X(object), 10);  // 5 s into a 4 s loop
    Player::Step(1);
    AnimationExtensions::PlayState(*animation, Pop(), true, true);
    EXPECT_FLOAT_EQ(Pop().Time(), engine::Time::TimeSinceStart());
    EXPECT_FLOAT_EQ(X(object), 20);
}

TEST_F(AnimationExtensionsTest, ReplayOfAMissingStateOnlyPlays) {
    engine::LogCapture log;
    // A start position of 7 is one that no rewind would leave, since showing a first pose puts x
    // at 0.
    object->GetTransform()->SetLocalPosition({7, 0, 0});
    AnimationExtensions::Replay(*animation, "missing", true);
    AnimationExtensions::StopReset(*animation, "missing");
    EXPECT_FLOAT_EQ(X(object), 7);
    // One warning for both calls: Replay still asks the engine to play, while StopReset of an
    // unknown name stays silent.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);  // the engine's play
}

TEST_F(AnimationExtensionsTest, StopResetAndStopStateShowTheFirstPose) {
    AnimationExtensions::Replay(*animation, "pop", false);
    Player::Step(1);
    AnimationExtensions::StopReset(*animation, "pop");
    EXPECT_FALSE(animation->IsPlaying("pop"));
    EXPECT_FLOAT_EQ(X(object), 0);
    AnimationExtensions::Replay(*animation, "pop", false);
    Player::Step(1);
    AnimationExtensions::StopState(*animation, Pop());
    EXPECT_FALSE(animation->IsPlaying("pop"));
    EXPECT_FLOAT_EQ(X(object), 0);
}

TEST_F(AnimationExtensionsTest, PlayStateLeavesAPlayingStateUnlessForced) {
    AnimationExtensions::PlayState(*animation, Pop(), false, false);
    EXPECT_TRUE(animation->IsPlaying("pop"));
    Player::Step(1);
    AnimationExtensions::PlayState(*animation, Pop(), false, false);
    // Without force the second call changes nothing: one second has passed and the time still
    // reads 1. The forced call below rewinds to 0 and keeps the state playing.
    EXPECT_FLOAT_EQ(Pop().Time(), 1);
    EXPECT_FLOAT_EQ(X(object), 10);
    AnimationExtensions::PlayState(*animation, Pop(), true, false);
    EXPECT_FLOAT_EQ(Pop().Time(), 0);
    EXPECT_FLOAT_EQ(X(object), 0);
    EXPECT_TRUE(animation->IsPlaying("pop"));
}

TEST_F(AnimationExtensionsTest, ReplayPlaysBeforePlacingWherePlayStatePlacesBeforePlaying) {
    // A state stopped by Play of another one in its layer is rewound; the order tells which wins.
    auto& fade = *animation->FindState("fade");
    AnimationExtensions::Replay(*animation, "pop", false);
    Player::Step(1);
    AnimationExtensions::PlayState(*animation, fade, true, false);
    EXPECT_FALSE(animation->IsPlaying("pop"));
    EXPECT_TRUE(animation->IsPlaying("fade"));
    EXPECT_FLOAT_EQ(fade.Time(), 0);
}

TEST_F(AnimationExtensionsTest, AnimatorReplayStartsTheStateOver) {
    auto controller = engine::Object::Make<engine::AnimatorController>();
    controller->AddLayer("Base");
    controller->AddState(0, "Idle", SlideClip("idle"));
    controller->AddLayer("Top");
    controller->AddState(1, "Open", SlideClip("open", 2));
    auto animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    Tovik::AnimatorExtensions::Replay(*animator, "Open");
    Player::Step(1);
    // One second into a 2 s clip gives 0.5. "Open" lives in layer 1 and Replay is given no layer,
    // so the state has to be found by name alone.
    ASSERT_FLOAT_EQ(animator->CurrentState(1).NormalizedTime, 0.5f);
    Tovik::AnimatorExtensions::Replay(*animator, "Open");
    EXPECT_FLOAT_EQ(animator->CurrentState(1).NormalizedTime, 0);
    Player::Step(1);
    Tovik::AnimatorExtensions::ReplayWithHash(*animator, engine::Animator::NameHash("Open"));
    EXPECT_TRUE(animator->IsInState(1, "Open"));
    EXPECT_FLOAT_EQ(animator->CurrentState(1).NormalizedTime, 0);
}

}  // namespace

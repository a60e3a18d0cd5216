/*
 * Checks keyframe curves, clips that pose a hierarchy of objects, and the component that plays
 * such clips as named states. A clip maps a child path and a channel to a curve, and sampling it
 * at a time writes the curve values into the transforms found under the given root. The component
 * holds states, each with a clip, a layer, a speed and a running time; Player::Step advances the
 * playing ones and writes their poses. The expected positions rest on the slide clips moving x by
 * 10 units a second, so a time of 0.25 reads as x = 2.5.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine_fixture.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/log.h"

namespace enginetest {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipChannel;
using engine::ClipWrap;
using engine::LegacyAnimation;
using engine::Object;
using engine::Player;
using engine::SceneObject;

using LegacyAnimationTest = EngineTest;

TEST(AnimationCurveTest, LinearBetweenKeysAndFlatOutside) {
    // The keys are given out of time order on purpose: the curve has to sort them for the lookups
    // to work. Time 2 lies halfway between (1, 10) and (3, -10), hence 0.
    AnimationCurve curve{{1, 10}, {0, 0}, {3, -10}};
    struct Case {
        float time, value;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {2, 0}, {3, -10}, {9, -10}};
    for (auto c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
    curve.AddKey(1, 20);  // same time: replaced, not doubled
    EXPECT_EQ(curve.Keys().size(), 3u);
    // Halfway from (0, 0) to the replaced key (1, 20) is 10; the old key would still give 5.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 10);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
}

TEST_F(LegacyAnimationTest, SamplingAppliesThePoseOfEveryBoundTransform) {
    auto root = SceneObject::Create("root");
    auto arm = SceneObject::Create("arm");
    arm->GetTransform()->SetParent(root->GetTransform(), false);
    arm->GetTransform()->SetLocalScale({2, 2, 2});
    root->GetTransform()->SetLocalEulerAngles({0, 0, 30});

    auto clip = SlideClip("reach", 2);
    clip->SetCurve("arm", ClipChannel::LocalPositionY, AnimationCurve{{0, 1}, {2, 3}});
    // A path that leads to no object is skipped when sampling, and the other curves still apply.
    clip->SetCurve("missing/child", ClipChannel::LocalPositionX, AnimationCurve{{0, 5}});
    clip->SetCurve("arm", ClipChannel::LocalEulerZ, AnimationCurve{{0, 0}, {2, 90}});
    EXPECT_FLOAT_EQ(clip->Length(), 2);

    // One second is half of the two-second clip: y goes from 1 to 3 and gives 2, and the angle
    // from 0 to 90 gives 45.
    clip->Sample(*root, 1);
    EXPECT_FLOAT_EQ(X(root), 10);
    EXPECT_FLOAT_EQ(Y(arm), 2);
    EXPECT_NEAR(arm->GetTransform()->LocalEulerAngles().z, 45, 1e-3);
    // What no curve animates is left alone.
    EXPECT_EQ(arm->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_NEAR(root->GetTransform()->LocalEulerAngles().z, 30, 1e-3);

    clip->Sample(*root, 5);  // played once: clamped to the end
    EXPECT_FLOAT_EQ(X(root), 20);
    clip->SetWrap(ClipWrap::Loop);
    // Looping wraps the time into the clip's length of 2: 5 becomes 1, so x is 10. The negative
    // time below wraps from the end, -0.5 to 1.5, so x is 15.
    clip->Sample(*root, 5);
    EXPECT_FLOAT_EQ(X(root), 10);
    clip->Sample(*root, -0.5f);
    EXPECT_FLOAT_EQ(X(root), 15);
}

class LegacyAnimationPlayback : public LegacyAnimationTest {
protected:
    void SetUp() override {
        LegacyAnimationTest::SetUp();
        object = SceneObject::Create("hero");
        mover = SceneObject::Create("mover");
        mover->GetTransform()->SetParent(object->GetTransform(), false);
        animation = object->AddComponent<LegacyAnimation>();
        // A state added without a name takes its clip's name. These two share a layer, while
        // "wave" sits on layer 1 and moves the child, so it can run beside either of them.
        animation->AddState(SlideClip("walk", 1, ClipWrap::Loop));
        animation->AddState(SlideClip("jump", 0.5f));
        animation->AddState(SlideClip("wave", 1, ClipWrap::Loop, "mover"), "wave", 1);
    }
    engine::Ref<SceneObject> object, mover;
    engine::Ref<LegacyAnimation> animation;
};

TEST_F(LegacyAnimationPlayback, PlayStopsTheOtherStatesOfItsLayerOnly) {
    EXPECT_TRUE(animation->Play("walk"));
    EXPECT_TRUE(animation->Play("wave"));
    // A time other than zero makes a restart visible, should the second Play cause one.
    animation->FindState("walk")->SetTime(0.25f);
    EXPECT_TRUE(animation->Play("walk"));  // already playing: goes on from its time
    EXPECT_FLOAT_EQ(animation->FindState("walk")->Time(), 0.25f);

    EXPECT_TRUE(animation->Play("jump"));
    EXPECT_FALSE(animation->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(animation->FindState("walk")->Time(), 0);  // stopping rewinds
    EXPECT_TRUE(animation->IsPlaying("jump"));
    EXPECT_TRUE(animation->IsPlaying("wave"));

    animation->StopAll();
    EXPECT_FALSE(animation->AnyPlaying());
}

// A failed Play must leave the layer as it was, so "walk" goes on playing.
TEST_F(LegacyAnimationPlayback, AnUnknownNamePlaysNothingAndWarns) {
    engine::LogCapture log;
    animation->Play("walk");
    EXPECT_FALSE(animation->Play("run"));
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains("run"));
    animation->Stop("run");  // nothing to stop
    EXPECT_EQ(animation->FindState("run"), nullptr);
}

TEST_F(LegacyAnimationPlayback, FramesAdvancePlayingStatesAndApplyTheirPoses) {
    animation->Play("walk");
    animation->Play("wave");
    // At double speed a step of 0.25 moves this state by 0.5, which puts the child at x = 5.
    animation->FindState("wave")->SetSpeed(2);
    EXPECT_FLOAT_EQ(X(object), 0);  // playing alone applies nothing until the next step
    Player::Step(0.25f);
    EXPECT_FLOAT_EQ(X(object), 2.5f);
    EXPECT_FLOAT_EQ(X(mover), 5);
    // Four steps of 0.25 add up to exactly 1 in floating point, so the pose wraps to the start
    // with no rounding left over.
    for (int i = 0; i < 3; ++i) Player::Step(0.25f);
    EXPECT_FLOAT_EQ(X(object), 0);  // looped back to the start
    // The state's own time isn't wrapped: it runs on past the loop, and just the sampled pose
    // repeats.
    EXPECT_FLOAT_EQ(animation->FindState("walk")->NormalizedTime(), 1);
    EXPECT_TRUE(animation->IsPlaying("walk"));

    animation->SetEnabled(false);
    Player::Step(0.25f);
    EXPECT_FLOAT_EQ(animation->FindState("walk")->Time(), 1);
}

TEST_F(LegacyAnimationPlayback, AClipPlayedOnceEndsOnItsLastPose) {
    animation->Play("jump");
    Player::Step(0.3f);
    EXPECT_TRUE(animation->IsPlaying("jump"));
    // The time reaches 0.6, past the length of 0.5. The last pose, x = 5, is applied before the
    // state stops and rewinds, so the object doesn't jump back to 0.
    Player::Step(0.3f);
    EXPECT_FLOAT_EQ(X(object), 5);
    EXPECT_FALSE(animation->IsPlaying("jump"));
    EXPECT_FLOAT_EQ(animation->FindState("jump")->Time(), 0);
    Player::Step(0.3f);
    EXPECT_FLOAT_EQ(X(object), 5);
}

TEST_F(LegacyAnimationPlayback, HigherLayersAreAppliedOverLowerOnes) {
    // Both clips write the same x. After half a second "overlay" gives 5 and the half-speed "base"
    // gives 2.5; the result is 5 because layers are applied in rising order, whatever the order of
    // adding or playing.
    animation->AddState(SlideClip("slideUp", 1, ClipWrap::Loop), "overlay", 2);
    animation->AddState(SlideClip("base", 1, ClipWrap::Loop), "base", 0);
    animation->Play("overlay");  // added before "base", but on a higher layer
    animation->Play("base");
    animation->FindState("base")->SetSpeed(0.5f);
    Player::Step(0.5f);
    EXPECT_FLOAT_EQ(X(object), 5);
}

TEST_F(LegacyAnimationPlayback, StatesAreReplacedAndRemovedByName) {
    auto& replaced = animation->AddState(SlideClip("walk2", 2), "walk");
    EXPECT_EQ(animation->FindState("walk"), &replaced);
    // Replacing keeps the count at the three states made in SetUp.
    EXPECT_EQ(animation->States().size(), 3u);
    EXPECT_FLOAT_EQ(replaced.Length(), 2);
    animation->RemoveState("walk");
    EXPECT_EQ(animation->FindState("walk"), nullptr);
    EXPECT_THROW(animation->AddState(nullptr), engine::NullReferenceException);
}

}  // namespace
}  // namespace enginetest

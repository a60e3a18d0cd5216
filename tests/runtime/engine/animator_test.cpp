/*
 * Drives an animator with a controller of two layers and checks which state each layer is in, how
 * far it has played and what pose results. The first layer moves the object itself and the second
 * its child "arm", so the x positions of the two show each layer's time separately. Calls to Play
 * change the state at once, while the pose changes with the next player step.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine_fixture.h"
#include "runtime/engine/animator.h"
#include "runtime/engine/log.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::ClipWrap;
using engine::Object;
using engine::Player;
using engine::SceneObject;

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = SceneObject::Create("door");
        auto arm = SceneObject::Create("arm");
        // The clips of the upper layer find their target by the path "arm", so the child has to
        // hang under the animated object.
        arm->GetTransform()->SetParent(object->GetTransform(), false);
        controller = Object::Make<AnimatorController>();
        int base = controller->AddLayer("Base");
        controller->AddState(base, "Idle", SlideClip("idle", 1, ClipWrap::Loop));
        // The last argument is the speed: at 2 the clip of 2 s is through in 1 s.
        controller->AddState(base, "Open", SlideClip("open", 2), 2);
        int upper = controller->AddLayer("Upper");
        controller->AddState(upper, "Wave", SlideClip("wave", 1, ClipWrap::Loop, "arm"));
        // "Open" exists on both layers, so a search by name alone has two candidates and the layer
        // order decides.
        controller->AddState(upper, "Open", SlideClip("open2", 1, ClipWrap::Once, "arm"));
        animator = object->AddComponent<Animator>();
        animator->SetController(controller);
    }
    engine::Ref<SceneObject> object;
    engine::Ref<AnimatorController> controller;
    engine::Ref<Animator> animator;
};

TEST_F(AnimatorTest, LayersStartInTheirFirstState) {
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    EXPECT_TRUE(animator->IsInState(1, "Wave"));
    EXPECT_EQ(animator->CurrentState(1).StateHash, Animator::NameHash("Wave"));
    EXPECT_THROW(animator->CurrentState(2), engine::Exception);
    // Names are told apart by case.
    EXPECT_NE(Animator::NameHash("Idle"), Animator::NameHash("idle"));
}

TEST_F(AnimatorTest, PlayFindsTheFirstLayerWithTheStateOrTheLayerGiven) {
    EXPECT_TRUE(animator->Play("Open"));
    EXPECT_TRUE(animator->IsInState(0, "Open"));
    EXPECT_TRUE(animator->IsInState(1, "Wave"));
    // The time is a fraction of the clip's length, not seconds.
    EXPECT_TRUE(animator->Play(Animator::NameHash("Open"), 1, 0.5f));
    EXPECT_TRUE(animator->IsInState(1, "Open"));
    EXPECT_FLOAT_EQ(animator->CurrentState(1).NormalizedTime, 0.5f);
    EXPECT_TRUE(animator->Play("Wave"));
    EXPECT_TRUE(animator->IsInState(1, "Wave"));

    engine::LogCapture log;
    EXPECT_FALSE(animator->Play("Close"));
    EXPECT_FALSE(animator->Play("Idle", 1));  // on another layer only
    EXPECT_FALSE(animator->Play("Idle", 7));
    // Each refused call warns once: an unknown state, a state that is not on the given layer, and
    // a layer that does not exist.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3u);
    EXPECT_TRUE(animator->IsInState(0, "Open"));
}

TEST_F(AnimatorTest, WithoutATimeACurrentStateGoesOnAndAnotherStartsOver) {
    animator->Play("Open");
    Player::Step(0.5f);
    // 0.5 s at speed 2 is 1 s of a 2 s clip, so 0.5.
    EXPECT_FLOAT_EQ(animator->CurrentState(0).NormalizedTime, 0.5f);  // speed 2 over 2 s
    animator->Play("Open");
    EXPECT_FLOAT_EQ(animator->CurrentState(0).NormalizedTime, 0.5f);
    // The layer -1 means a search through the layers; the explicit time restarts a state that is
    // already current.
    animator->Play("Open", -1, 0.f);
    EXPECT_FLOAT_EQ(animator->CurrentState(0).NormalizedTime, 0);
    animator->Play("Idle");
    Player::Step(0.25f);
    animator->Play("Open");
    // "Open" stood at 0 before "Idle" took over as well, so what counts is that coming back does
    // not add the time spent there.
    EXPECT_FLOAT_EQ(animator->CurrentState(0).NormalizedTime, 0);
}

TEST_F(AnimatorTest, StepsApplyEveryLayersPose) {
    auto arm = object->GetTransform()->Descendant("arm")->GetSceneObject();
    animator->Play("Open");
    EXPECT_FLOAT_EQ(X(object), 0);  // the pose follows at the next step
    Player::Step(0.5f);
    // "Open" has played 1 s at its speed of 2, so x = 10, while "Wave" has played 0.5 s and puts
    // the arm at 5.
    EXPECT_FLOAT_EQ(X(object), 10);
    EXPECT_FLOAT_EQ(X(arm), 5);
    animator->SetSpeed(2);
    Player::Step(0.5f);  // the clip holds its end pose
    EXPECT_FLOAT_EQ(X(object), 20);
    // The animator's speed multiplies the state's: 0.5 * 2 * 2 = 2 s more makes 3 s of a 2 s clip,
    // which is 1.5. The normalized time runs on past 1 although the pose stops at the end.
    EXPECT_FLOAT_EQ(animator->CurrentState(0).NormalizedTime, 1.5f);
    EXPECT_FLOAT_EQ(X(arm), 5);  // the looping clip wraps: 1.5 s of a 1 s clip
}

TEST_F(AnimatorTest, WithoutAControllerNothingPlays) {
    engine::LogCapture log;
    // Takes away the controller set in SetUp: the layers go with it, and a step must leave the
    // object where it is.
    animator->SetController(nullptr);
    EXPECT_EQ(animator->LayerCount(), 0);
    EXPECT_FALSE(animator->Play("Idle"));
    Player::Step(0.1f);
    EXPECT_FLOAT_EQ(X(object), 0);
}

}  // namespace
}  // namespace enginetest

/*
 * Drives one ball through its script calls, steps the clock and compares scale, position, angle
 * and sequence state at chosen moments. The ball is held both as a C++ reference and as the script
 * global "ball", so calls go in through the script and their effect is read from the transform. It
 * starts at z 4 while a reset puts it at -0.5, so z tells whether a reset ran. Time adds up across
 * the steps of a test, so changing one step moves the later checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/ball_node.h"
#include "game/scene/curve_helper.h"
#include "runtime/engine/transform.h"
#include "runtime/tween/tween_manager.h"
#include "tests/game/board/board_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class BallNodeTest : public boardtest::BoardScriptTest {
protected:
    engine::Ref<Game::BallNode> ball;
    engine::Ref<engine::Transform> tf;
    void SetUp() override {
        BoardScriptTest::SetUp();
        auto object = engine::SceneObject::Create("ball");
        ball = object->AddComponent<Game::BallNode>();
        tf = object->GetTransform();
        tf->SetLocalPosition({2, 3, 4});
        script::SetGlobal(*env, "ball", ball);
    }
    void TearDown() override {
        // The script lets go of the ball while its environment still exists; the base class is
        // torn down last.
        Run("globalThis.ball = null;");
        ball = nullptr;
        tf = nullptr;
        BoardScriptTest::TearDown();
    }
    float ScaleX() const { return tf->LocalScale().x; }
    // Maps angles above 180 to negative ones, so a tilt read as 350 compares as -10.
    float AngleZ() const {
        float z = tf->LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    void ExpectScale(Vector3 s) const {
        EXPECT_NEAR(tf->LocalScale().x, s.x, 1e-4);
        EXPECT_NEAR(tf->LocalScale().y, s.y, 1e-4);
        EXPECT_NEAR(tf->LocalScale().z, s.z, 1e-4);
    }
    // Rest includes the reset depth, so a ball still at z 4 fails here even with scale and angle
    // back to normal.
    void ExpectRest(Vector2 xy) const {
        EXPECT_NEAR(tf->LocalPosition().x, xy.x, 1e-4);
        EXPECT_NEAR(tf->LocalPosition().y, xy.y, 1e-4);
        EXPECT_EQ(tf->LocalPosition().z, -0.5f);
        ExpectScale(Vector3::One());
        EXPECT_NEAR(AngleZ(), 0, 1e-3);
    }
};

TEST_F(BallNodeTest, BindingFormsAndTheirErrors) {
    // A leading "!" marks the message of a thrown error. PlayMerge takes undefined as no callback
    // but rejects a string, and PlayFear accepts an extra argument where StopFear does not.
    const svctest::EvalCase cases[] = {
        {"Host.Game.BallNode === Host.Game.BallNode", "true"},
        {"new Host.Game.BallNode(1, 2) instanceof Host.Engine.Component", "true"},
        {"ball.StopFear()", "undefined"},
        {"ball.StopFear(true)", "undefined"},
        {"ball.StopFear(1)", "!invalid arguments to StopFear"},
        {"ball.StopFear(true, 2)", "!invalid arguments to StopFear"},
        {"ball.PlayMerge(1, 2)", "!invalid arguments to PlayMerge"},
        {"ball.PlayMerge(1, 2, 0, null, 5)", "!invalid arguments to PlayMerge"},
        {"ball.PlayMerge(1, 2, 0, 'x')", "!invalid arguments to PlayMerge"},
        {"ball.PlayMerge(1, 2, 0, undefined)", "undefined"},
        {"ball.PlayFear('ignored')", "undefined"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // A bare ball has no transform to move.
    EXPECT_TRUE(StartsWith(Eval("new Host.Game.BallNode().PlayClick()"), "!c# exception:"));
}

TEST_F(BallNodeTest, SoftStopLetsTheTrembleEndItsLoopAtRestWithoutAReset) {
    Run("ball.PlayFear();");
    Seconds(0.07f);
    EXPECT_NEAR(ScaleX(), 1.3f, 0.02f);
    Seconds(0.2f);  // into the tremble
    EXPECT_FALSE(ball->fearSeq1.IsPlaying());
    EXPECT_TRUE(ball->fearSeq2.IsPlaying());
    Run("ball.PlayFear();");  // already trembling: the jolt is not restarted
    Frames(1);
    EXPECT_FALSE(ball->fearSeq1.IsPlaying());
    Run("ball.StopFear();");
    EXPECT_TRUE(ball->fearSeq2.IsPlaying());
    Seconds(0.75f);
    EXPECT_FALSE(ball->fearSeq2.IsPlaying());
    ExpectScale(Vector3::One());
    EXPECT_EQ(tf->LocalPosition().z, 4);  // no reset
    Seconds(1);
    ExpectScale(Vector3::One());
}

TEST_F(BallNodeTest, SoftStopDuringTheJoltStillHandsOverToOneTrembleLoop) {
    Run("ball.PlayFear();");
    Frames(3);
    Run("ball.StopFear();");
    // Three frames are 0.05 s, so this lands 0.57 s after the start: the jolt is over and the
    // single tremble loop is still running, to finish within the next 0.45 s.
    Seconds(0.17f + 0.35f);
    EXPECT_TRUE(ball->fearSeq2.IsPlaying());
    EXPECT_NE(tf->LocalScale(), Vector3::One());
    Seconds(0.45f);
    EXPECT_FALSE(ball->fearSeq2.IsPlaying());
    ExpectScale(Vector3::One());
    // A new fear starts over from the jolt.
    Run("ball.PlayFear();");
    Seconds(0.07f);
    EXPECT_NEAR(ScaleX(), 1.3f, 0.02f);
}

TEST_F(BallNodeTest, ForcedStopPausesAtOnceAndResets) {
    // The tilt and the z of 4 give the reset something to undo, although no fear sequence has
    // started.
    tf->SetLocalEulerAngles({0, 0, 30});
    Run("ball.StopFear(true);");  // never feared: only the reset
    ExpectRest({2, 3});
    Run("ball.PlayFear();");
    Seconds(0.4f);
    Run("ball.StopFear(true);");
    ExpectRest({2, 3});
    Seconds(1);
    ExpectRest({2, 3});
}

TEST_F(BallNodeTest, PulsesPeakAndEndAtRestAndAreBuiltOnce) {
    struct Case {
        const char* call;
        float peakAt, peak, total;
    };
    const Case cases[] = {{"ball.PlayHit()", 0.1f, 1.6f, 0.6f},
                          {"ball.PlayShock()", 0.15f, 1.3f, 0.3f},
                          {"ball.PlayClick()", 0.1f, 1.4f, 0.2f}};
    for (const auto& c : cases) {
        for (int round = 0; round < 2; ++round) {
            // A fear is under way at each call, so the pulse has to stop it and reset the ball
            // first.
            Run("ball.PlayFear();");
            Frames(5);
            Run(c.call);
            EXPECT_FALSE(ball->fearSeq1.IsPlaying()) << c.call;
            EXPECT_EQ(tf->LocalPosition().z, -0.5f) << c.call;
            Seconds(c.peakAt);
            EXPECT_NEAR(ScaleX(), c.peak, 0.02f) << c.call;
            // For PlayHit this waits 0.6 - 0.1 - 0.05 = 0.45 s and checks at 0.55 s, just short of
            // the end; the next 0.1 s goes past it.
            Seconds(c.total - c.peakAt - 0.05f);
            EXPECT_NE(tf->LocalScale(), Vector3::One()) << c.call << " ends only at " << c.total;
            Seconds(0.1f);
            EXPECT_NEAR(ScaleX(), 1, 1e-4) << c.call;
        }
    }
    EXPECT_NEAR(ball->penetratedSeq.Duration(), 0.6f, 1e-5);
    // Counted once all three pulses exist, so a replay that added new tweens beside the old ones
    // would raise the number.
    const std::size_t live = tween::TweenManager::LiveCount();
    Run("ball.PlayHit(); ball.PlayShock(); ball.PlayClick();");
    EXPECT_EQ(tween::TweenManager::LiveCount(), live);  // restarted, not rebuilt
}

TEST_F(BallNodeTest, MergeArcsToTheSideOfItsParityThenCallsBackAndResets) {
    struct Case {
        int index;
        Vector2 offset;
        float endAngle;
    };
    // Both offsets are 1.5 long and 18 degrees above the horizontal, to the left for an even index
    // and to the right for an odd one. The -3 row covers negative odd numbers, whose remainder by
    // 2 is -1 in C++.
    const Case cases[] = {{0, {-1.4266f, 0.4635f}, 90}, {1, {1.4266f, 0.4635f}, -90}, {-3, {1.4266f, 0.4635f}, -90}};
    for (const auto& c : cases) {
        tf->SetLocalPosition({2, 3, 4});
        Run("log = []; ball.PlayMerge(5, 1, " + std::to_string(c.index) +
            ", () => log.push(Math.round(ball.transform.localEulerAngles.z) + ':' + ball.transform.localPosition.x));");
        const Vector2 p{2, 3}, end{5, 1};
        Seconds(0.135f);
        // 0.135 s comes to 8 whole frames, so the curve is sampled at 0.133 s of 0.27 s, about
        // 0.49 of the way.
        Vector2 mid = Game::CurveHelper::Bezier3(p, p + c.offset, end + c.offset, end, (8.0f / 60) / 0.27f);
        EXPECT_NEAR(tf->LocalPosition().x, mid.x, 0.03f) << c.index;
        EXPECT_NEAR(tf->LocalPosition().y, mid.y, 0.03f) << c.index;
        EXPECT_EQ(tf->LocalPosition().z, -0.5f);
        Seconds(0.15f);
        // Angles are read from 0 to 360, so -90 is logged as 270 and the entry is "270:5".
        // ExpectRest then finds angle 0, which shows that the callback runs before the reset.
        const int angle = static_cast<int>((c.endAngle < 0 ? c.endAngle + 360 : c.endAngle));
        EXPECT_EQ(Eval("log.join()"), std::to_string(angle) + ":5") << c.index;
        ExpectRest(end);
    }
    Run("log = []; ball.PlayMerge(0, 0, 2);");
    Seconds(0.3f);
    ExpectRest({0, 0});
}

TEST_F(BallNodeTest, WavePushesAwayTiltsAndSquashes) {
    tf->SetLocalPosition({0, 0, 4});
    Run("ball.PlayWave(1, 0);");
    Seconds(0.1f);
    EXPECT_NEAR(tf->LocalPosition().x, 1 / 1.5f + 0.05f, 1e-3);
    Seconds(0.05f);
    EXPECT_NEAR(AngleZ(), -10, 0.05f);
    EXPECT_NEAR(tf->LocalScale().y, 0.6f, 1e-3);
    EXPECT_NEAR(tf->LocalScale().z, 0, 1e-3);
    Seconds(0.05f);
    // The ball swings back through its start to half the push on the other side: 0.717 out, then
    // -0.358.
    EXPECT_NEAR(tf->LocalPosition().x, -0.5f * (1 / 1.5f + 0.05f), 1e-3);
    Seconds(0.15f);
    ExpectRest({0, 0});

    // A zero direction gives no push, yet the ball still tilts, to +10 instead of -10, and
    // squashes.
    Run("ball.PlayWave(0, 0);");
    Seconds(0.15f);
    EXPECT_EQ(tf->LocalPosition().x, 0);
    EXPECT_NEAR(AngleZ(), 10, 0.05f);
    EXPECT_NEAR(tf->LocalScale().x, 1.2f, 1e-3);
    Seconds(0.2f);
    ExpectRest({0, 0});
}

TEST_F(BallNodeTest, ASecondWaveTakesTheDisplacedPositionAsHome) {
    tf->SetLocalPosition({0, 0, 4});
    Run("ball.PlayWave(0, 2);");
    Seconds(0.1f);
    // Caught while pushed out, this is where the second wave must end, not at the original y of 0.
    const float home = tf->LocalPosition().y;
    EXPECT_GT(home, 0.1f);
    Run("ball.PlayWave(0, 2);");
    Seconds(0.5f);
    ExpectRest({0, home});
}

TEST_F(BallNodeTest, OneOffChoreographiesWaitForAutoPlayButReactionsRun) {
    tween::TweenManager::SetDefaultAutoPlay(false);
    tf->SetLocalPosition({0, 0, 4});
    Run("ball.PlayWave(1, 0); ball.PlayMerge(3, 3, 0, () => log.push('merged'));");
    Seconds(0.5f);
    // The z of -0.5 shows that the calls reset the ball at once, though neither sequence then
    // moves it.
    ExpectRest({0, 0});
    EXPECT_EQ(Eval("log.length"), "0");
    Run("ball.PlayClick();");
    Seconds(0.1f);
    EXPECT_NEAR(ScaleX(), 1.4f, 0.02f);
}

TEST_F(BallNodeTest, ABallDestroyedMidFlightIsLeftAlone) {
    Run("ball.PlayMerge(3, 3, 1, () => log.push('merged')); ball.PlayFear();");
    Frames(3);
    // Destroyed 0.05 s in, before the 0.27 s merge ends, so a merge that kept running would log
    // its entry during the next second.
    engine::Object::Destroy(ball->GetSceneObject());
    Seconds(1);
    EXPECT_EQ(Eval("log.length"), "0");
}

}  // namespace

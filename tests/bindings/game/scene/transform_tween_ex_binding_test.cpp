/*
 * Runs the tween helpers for transforms and the camera simulator from scripts, checking which
 * argument forms each accepts and what the tweens do over time. Expressions are evaluated first,
 * then Frames advances the player by fixed steps so that durations translate into known frame
 * counts. Script callbacks write to a global log, whose order shows when updates and completions
 * ran.
 */
#include <gtest/gtest.h>

#include "presentation/camera/camera_simulator.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/tween/tween_manager.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

using svctest::EvalCase;

class TransformTweenExBindingTest : public svctest::ServicesScriptTest {
protected:
    engine::Ref<engine::Transform> tr;
    engine::Ref<Tovik::CameraSimulator> sim;
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        tr = engine::SceneObject::Create("t")->GetTransform();
        sim = engine::SceneObject::Create("cam")->AddComponent<Tovik::CameraSimulator>();
        // Gives the zoom tests a known start that differs from their target of 2.
        sim->SetScale(1);
        script::SetGlobal(*env, "tr", tr);
        script::SetGlobal(*env, "sim", sim);
        Run("globalThis.V2 = Host.Engine.Vector2; globalThis.log = [];");
    }
    void TearDown() override {
        // The script globals and the two members let go of the objects before the player is reset.
        Run("globalThis.tr = null; globalThis.sim = null; globalThis.tw = null;");
        tr = nullptr;
        sim = nullptr;
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    // Each step is a sixtieth of a second, so a 0.1 second tween needs a little over six frames.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(1.0f / 60);
    }
};

// Only the three-argument form returns the tweener; the longer ones return undefined. Null is
// accepted for a callback, but a value of another type is refused, as is a seventh argument.
TEST_F(TransformTweenExBindingTest, DoMoveExFormsByCountAndKinds) {
    const EvalCase cases[] = {
        {"tr.DoMoveEx(1, 2, 0.1) instanceof Host.Tween.Tweener", "true"},
        {"tr.DoMoveEx(1, 2, 0.1, true)", "undefined"},
        {"tr.DoMoveEx(1, 2, 0.1, false, null)", "undefined"},
        {"tr.DoMoveEx(1, 2, 0.1, false, () => log.push('done'), (x, y, z) => log.push(x + ':' + y + ':' + z))",
         "undefined"},
        {"tr.DoMoveEx(1, 2)", "!invalid arguments to DoMoveEx"},
        {"tr.DoMoveEx(1, 2, 0.1, 'yes')", "!invalid arguments to DoMoveEx"},
        {"tr.DoMoveEx(1, 2, 0.1, true, 5)", "!invalid arguments to DoMoveEx"},
        {"tr.DoMoveEx(1, 2, 0.1, true, null, null, 7)", "!invalid arguments to DoMoveEx"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // Eight frames come to about 0.133 seconds, enough to finish the 0.1 second moves.
    Frames(8);
    // The last update reports the exact target before the completion callback runs, so "1:2:0"
    // comes just ahead of "done".
    EXPECT_EQ(Eval("log[log.length - 2] + ' ' + log[log.length - 1]"), "1:2:0 done");
    EXPECT_EQ(tr->Position(), (engine::Vector3{1, 2, 0}));
}

TEST_F(TransformTweenExBindingTest, ArcsDelaysAndEasesFromScripts) {
    Run("globalThis.tw = tr.DoBezier(new V2(1, 1), new V2(2, 1), new V2(3, 0), 0.1).SetEaseEx(1);"
        "tr.DoDelay(0.2).OnComplete(() => log.push('timer:' + tr.localPosition.x));");
    EXPECT_EQ(Eval("tw.IsPlaying()"), "true");
    // Thirteen frames are about 0.217 seconds, just past the 0.2 second timer.
    Frames(13);
    // SetEaseEx replaced the arc's own function: the timer sees the transform where it was.
    EXPECT_EQ(Eval("log.join()"), "timer:0");
    EXPECT_EQ(Eval("tr.DoBezierY(2, 1, 0) instanceof Host.Tween.Tweener"), "true");
    // A duration of zero still needs a frame to apply, after which y is at its target of 1.
    Frames(1);
    EXPECT_EQ(tr->LocalPosition().y, 1);
    // The duration is held as a float, and 0.1 widened to a script number prints with these extra
    // digits.
    EXPECT_EQ(Eval("tr.DoRotateZEx(45, 0.1).Duration"), "0.10000000149011612");
    EXPECT_TRUE(StartsWith(Eval("Host.Tween.Tweener.prototype.SetEaseEx.call(null, 3)"),
                           "!c# exception:Object reference not set to an instance of Tween.Tweener"));
}

TEST_F(TransformTweenExBindingTest, CameraZoomTakesThreeOrFourArguments) {
    const EvalCase cases[] = {
        {"sim.DoScale(2, 0.5, null) instanceof Host.Tween.Tweener", "true"},
        {"sim.DoScale(2, 0.5, () => log.push('zoomed'), 6) instanceof Host.Tween.Tweener", "true"},
        {"sim.DoScale(2, 0.5)", "!invalid arguments to DoScale"},
        {"sim.DoScale(2, 0.5, 'x')", "!invalid arguments to DoScale"},
        {"sim.DoScale(2, 0.5, null, 1, 1)", "!invalid arguments to DoScale"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // Thirty-one frames are about 0.517 seconds, so both half-second zooms have ended.
    Frames(31);
    EXPECT_FLOAT_EQ(sim->Scale(), 2);
    // Only the zoom that was given a function logs anything; the one with null completes silently,
    // and the refused calls started nothing.
    EXPECT_EQ(Eval("log.join()"), "zoomed");
    EXPECT_EQ(Eval("Host.Tween.TweenManager.Kill(sim)"), "0");  // both done and gone
}

}  // namespace

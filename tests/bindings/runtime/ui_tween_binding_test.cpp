/*
 * Runs the UI's own tweens from scripts and steps the player by hand at 60 frames a second, so
 * that the elapsed time is known exactly enough to predict values. A script starts a tween and its
 * callbacks write to `log`; C++ then steps frames and compares the log and the tween's properties
 * through Eval. Handles sit in script globals that have to be dropped before the player is reset,
 * partly by the fixture and partly by the tests.
 */
#include <gtest/gtest.h>

#include "bindings/runtime/ui/ui_tween_wraps.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/ui/tween.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

class UiTweenBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        Run("globalThis.UT = Host.UI.Tween; globalThis.log = [];");
    }
    void TearDown() override {
        // Drops the handles while scripts can still run, before the base class tears down. The
        // other globals, `v`, `c` and `rep`, are nulled by the tests that make them.
        Run("globalThis.tw = null; globalThis.go = null;");
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(1.0f / 60);
    }
};

TEST_F(UiTweenBindingTest, ScriptTweensRunFromCreationAndReportTheirValue) {
    // Auto play is switched off for Host.Tween, yet the UI tween below still runs from its
    // creation.
    Run("Host.Tween.TweenManager.DefaultAutoPlay = false;"
        "globalThis.tw = UT.To(0, 10, 0.5).SetEase(1)"
        " .OnUpdate(t => log.push(Math.round(t.value.x)))"
        " .OnComplete(t => log.push('done', t.completed));");
    EXPECT_EQ(Eval("[tw instanceof Host.UI.Tweener, tw.ease, tw.duration, tw.IsActive()].join()"), "true,1,0.5,true");
    // 15 frames are 0.25 s, half of the 0.5 s; ease 1 is linear, so the value is 5.
    Frames(15);
    EXPECT_EQ(Eval("log[log.length - 1]"), "5");
    Frames(15);
    // The last update reports the end value before the completion callback runs, and `completed`
    // is already true inside it.
    EXPECT_EQ(Eval("log.slice(-3).join()"), "10,done,true");
    EXPECT_EQ(Eval("[tw.IsActive(), tw.completed, tw.value.x, tw.startValue.x, tw.endValue.x].join()"),
              "false,true,10,0,10");
    // Defaults of a new tween: out-quad, no repeat, own clock at 1.
    EXPECT_EQ(Eval("(t => [t.ease, t.repeat, t.yoyo, t.timeScale, t.delay].join())(UT.To(0, 1, 1))"), "6,0,false,1,0");
}

TEST_F(UiTweenBindingTest, VectorAndColourTweensAndTheirValues) {
    Run("const E = Host.Engine;"
        "globalThis.v = UT.To(new E.Vector2(0, 0), new E.Vector2(4, 8), 0.25).SetEase(1);"
        "globalThis.c = UT.To(new E.Color(1, 0, 0, 0), new E.Color(0, 0, 1, 1), 0.25).SetEase(1);");
    Frames(15);
    // Get(1) is the y component, 8; an index beyond the components, such as 7, gives 0.
    EXPECT_EQ(Eval("[v.value.vec2.x, v.value.vec2.y, v.value.Get(1), v.value.Get(7)].join()"), "4,8,8,0");
    EXPECT_EQ(Eval("(x => [x.r, x.g, x.b, x.a].join())(c.value.color)"), "0,0,1,1");
    // Eval returns a script error as text that begins with '!'.
    EXPECT_TRUE(StartsWith(Eval("UT.To('a', 1, 1)"), "!invalid arguments to To"));
    Run("globalThis.v = null; globalThis.c = null;");
}

TEST_F(UiTweenBindingTest, RepeatKillAndTargets) {
    auto go = engine::SceneObject::Create("go");
    script::SetGlobal(*env, "go", go);
    Run("globalThis.tw = UT.DelayedCall(0.5).SetTarget(go).OnComplete(() => log.push('late'));"
        "globalThis.rep = UT.To(0, 1, 0.1).SetRepeat(2, true).SetTarget(go)"
        " .OnComplete(t => log.push('rep', t.value.x));"
        "log.push(UT.IsTweening(go));");
    // Two repeats after the first run take 3 x 0.1 = 0.3 s, within these 20 frames (0.33 s). With
    // yoyo the runs go 0 to 1, 1 to 0 and 0 to 1, so the end value is 1. The delayed call at 0.5 s
    // is still waiting.
    Frames(20);
    EXPECT_EQ(Eval("log.join()"), "true,rep,1");
    // Kill returns how many tweens it stopped: the repeating one has ended, so just the delayed
    // call counts.
    EXPECT_EQ(Eval("UT.Kill(go)"), "1");
    Frames(30);
    EXPECT_EQ(Eval("[log.join(), tw.IsActive(), UT.IsTweening(go)].join()"), "true,rep,1,false,false");

    // Kill with completion runs the callback at once with the end value; without, never.
    Run("globalThis.tw = UT.To(2, 6, 1).OnComplete(t => log.push('end', t.value.x)); tw.Kill(true);"
        "UT.To(0, 1, 1).OnComplete(() => log.push('never')).Kill();");
    EXPECT_EQ(Eval("log.slice(-2).join()"), "end,6");
    // 70 frames are 1.17 s, past the 1 s duration, so a callback that was still alive would have
    // run by now.
    Frames(70);
    EXPECT_EQ(Eval("log.includes('never')"), "false");
    // A destroyed engine object as target stops its tween.
    Run("globalThis.tw = UT.To(0, 1, 1).SetTarget(go).OnComplete(() => log.push('gone'));");
    engine::Object::Destroy(go);
    Frames(70);
    EXPECT_EQ(Eval("[log.includes('gone'), tw.IsActive()].join()"), "false,false");
    Run("globalThis.rep = null;");
}

TEST_F(UiTweenBindingTest, EaseManagerEvaluatesByNumber) {
    // Ease 6 at half time gives 1 - 0.5 x 0.5 = 0.75. With a duration of 0 the result is the end
    // value 1, so no division by zero shows up.
    Check({
        {"Host.UI.EaseManager.Evaluate(1, 0.5, 1)", "0.5"},
        {"Host.UI.EaseManager.Evaluate(6, 0.5, 1)", "0.75"},
        {"Host.UI.EaseManager.Evaluate(99, 0.5, 1)", "0.75"},  // unknown: out-quad
        {"Host.UI.EaseManager.Evaluate(1, 2, 0)", "1"},
    });
}

}  // namespace

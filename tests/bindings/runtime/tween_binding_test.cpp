/*
 * Passes tweens between C++ and scripts and checks defaults, sequences, killing and failing
 * callbacks. FloatTo makes a tween over a fixture member, a test publishes it as `tw`, and the
 * script sets it up before Frames lets the player advance it. Results are read from the member or
 * transform being moved and from the order of entries in `log`.
 */
#include <gtest/gtest.h>

#include "bindings/runtime/tween/tween_wraps.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

using tween::TweenManager;

class TweenBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        Run("globalThis.TM = Host.Tween.TweenManager; globalThis.log = [];");
    }
    void TearDown() override {
        Run("globalThis.tw = null; globalThis.s = null; globalThis.tr = null;");
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    static void Frames(int n) {
        // A sixtieth of a second is not exact in binary, so tests allow a tolerance or run past an
        // end.
        for (int i = 0; i < n; ++i) engine::Player::Step(1.0f / 60);
    }
    float value = 0;
    // Both lambdas reach `value` through this, so the tween must not be advanced once the fixture
    // is gone.
    tween::Tweener FloatTo(float end, float duration) {
        return TweenManager::To([this] { return value; }, [this](float x) { value = x; }, end, duration);
    }
};

TEST_F(TweenBindingTest, ScriptsReadAndWriteTheAutoPlayDefault) {
    EXPECT_EQ(Eval("TM.DefaultAutoPlay"), "true");
    Run("TM.DefaultAutoPlay = false;");
    EXPECT_FALSE(TweenManager::DefaultAutoPlay());
    // Created while the default is off, so five frames leave the value at 0. After Play, 30 frames
    // cover the whole 0.5 s.
    tween::Tweener t = FloatTo(1, 0.5f);
    Frames(5);
    EXPECT_EQ(value, 0);
    script::SetGlobal(*env, "tw", t);
    Run("tw.Play();");
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);
    Run("TM.DefaultAutoPlay = 3;");  // numbers count as on unless 0
    EXPECT_TRUE(TweenManager::DefaultAutoPlay());
    Run("TM.DefaultAutoPlay = 0;");
    EXPECT_EQ(Eval("TM.DefaultAutoPlay"), "false");
    // Set from the host this time, to show that the script reads the live setting and not a copy
    // of its own last write.
    TweenManager::SetDefaultAutoPlay(true);
    EXPECT_EQ(Eval("TM.DefaultAutoPlay"), "true");
    EXPECT_EQ(Eval("TM.DefaultEase"), "6");  // out-quad
    Run("TM.DefaultEase = 99;");              // out of range: the default again
    EXPECT_EQ(TweenManager::DefaultEase(), tween::Ease::OutQuad);
}

TEST_F(TweenBindingTest, ScriptsChainTweensIntoSequencesWithCallbacks) {
    script::SetGlobal(*env, "tw", FloatTo(1, 0.5f));
    // The sequence lasts 0.5 + 0.25 = 0.75 s, because the interval is added after the tween.
    Run("globalThis.s = new Host.Tween.Sequence();"
        "s.Append(tw.SetEase(1).OnComplete(() => log.push('tween'))).AppendInterval(0.25)"
        " .OnComplete(() => log.push('sequence'));"
        "log.push(String(s instanceof Host.Tween.Tween), String(tw instanceof Host.Tween.Tweener), s.Duration);");
    EXPECT_EQ(Eval("log.join()"), "true,true,0.75");
    // 15 frames are 0.25 s, half of the tween; with ease 1 the value is then halfway too.
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 2e-3);
    // 46 frames in total are about 0.767 s, one frame more than 0.75 s needs, which absorbs
    // rounding. The tween's callback comes first, as it ends at 0.5 s.
    Frames(31);
    EXPECT_EQ(Eval("log.join()"), "true,true,0.75,tween,sequence");
    EXPECT_EQ(Eval("s.IsActive()"), "false");
    EXPECT_EQ(Eval("TM.Sequence() instanceof Host.Tween.Sequence"), "true");
}

TEST_F(TweenBindingTest, KilledHandlesAreSafeAndKillByTargetCounts) {
    auto tr = engine::SceneObject::Create("t")->GetTransform();
    script::SetGlobal(*env, "tr", tr);
    script::SetGlobal(*env, "tw", tween::TransformTweens::MoveLocal(tr, {1, 0, 0}, 1));
    // Setting the target is what lets IsTweening and Kill find the tween by its transform.
    Run("tw.SetTarget(tr).OnComplete(() => log.push('done'));");
    EXPECT_EQ(Eval("TM.IsTweening(tr)"), "true");
    EXPECT_EQ(Eval("TM.Kill(tr)"), "1");
    EXPECT_EQ(Eval("[tw.IsActive(), tw.IsPlaying(), tw.Duration].join()"), "false,false,0");
    // Calls on a killed handle do nothing, even Restart: 70 frames exceed the 1 s duration, yet
    // the transform stays put and no completion is logged.
    Run("tw.Play(); tw.Restart(); tw.SetLoops(-1, 1); tw.Kill();");
    Frames(70);
    EXPECT_EQ(Eval("log.length"), "0");
    EXPECT_EQ(tr->LocalPosition().x, 0);
    EXPECT_EQ(Eval("TM.Kill(null)"), "0");
    // Calling the method without a receiver must give a script error naming the bound type.
    EXPECT_TRUE(StartsWith(Eval("Host.Tween.Tween.prototype.Play.call(null)"),
                           "!c# exception:Object reference not set to an instance of Tween.Tween,stack:"));
}

TEST_F(TweenBindingTest, AScriptCallbackThatThrowsKillsOnlyItsTween) {
    script::SetGlobal(*env, "tw", FloatTo(1, 0.5f));
    Run("tw.OnUpdate(() => { throw new Error('bad'); });");
    Frames(3);
    EXPECT_EQ(Eval("tw.IsActive()"), "false");
    // Sampled after the callback's error has killed the tween; three more frames must not move it.
    float before = value;
    Frames(3);
    EXPECT_EQ(value, before);
}

}  // namespace

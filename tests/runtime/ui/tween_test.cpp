/*
 * Runs UI tweens frame by frame and checks their values, callbacks and end states. Tween creates
 * them and returns a Tweener, a handle that sets options by chained calls and can still be read
 * after the tween has ended. Frames advances the clock at 60 frames a second, so 30 frames are
 * half a second, and the expected numbers follow from that. Several tests also show that the UI
 * tweens keep apart from TweenManager, whose settings and kill calls do not touch them.
 */
#include "runtime/ui/tween.h"

#include <memory>
#include <string>
#include <vector>

#include "runtime/tween/tween_manager.h"
#include "tests/runtime/ui/ui_tween_fixture.h"

namespace ui {
namespace {

using tween::Ease;
using tween::TweenManager;

class UiTweenCore : public uitest::UiTweenTest {
protected:
    float value = 0;
    engine::Color colour{};
    // The start is the value at the time of the call, so a second tween goes on from where the
    // first one stopped. The setter writes through this, so the fixture has to outlive the tween.
    Tweener FloatTo(float end, float duration) {
        return Tween::ToProperty(TweenValue::Of(value), TweenValue::Of(end), 1, duration,
                                 [this](const TweenValue& v) { value = v.x; });
    }
};

TEST_F(UiTweenCore, RunsFromCreationOutQuadWhateverThePackageSettings) {
    // Each of these would show in the result at frame 30: without auto play the value would stay
    // 0, linear would give 0.5, and half speed would give 1 - 0.75 * 0.75 = 0.4375 instead of
    // 0.75.
    TweenManager::SetDefaultAutoPlay(false);
    TweenManager::SetDefaultEase(Ease::Linear);
    TweenManager::SetTimeScale(0.5f);
    int done = 0;
    Tweener t = FloatTo(1, 1);
    t.OnComplete([&](const Tweener& self) {
        ++done;
        EXPECT_EQ(self, t);
        EXPECT_TRUE(self.IsCompleted());
    });
    EXPECT_EQ(t.Ease(), Ease::OutQuad);
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    EXPECT_NEAR(value, 0.75f, 1e-3);  // out-quad at half time, at full speed
    EXPECT_NEAR(t.Value().x, 0.75f, 1e-3);
    // The package's kill-all leaves the UI tweens alone.
    TweenManager::KillAll();
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsCompleted());
    // A finished handle is inert.
    t.SetDuration(5).SetRepeat(3).OnComplete(nullptr).Kill(true);
    Frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(UiTweenCore, VectorAndColourTweensReportEveryComponent) {
    // The end is held as four numbers with the unused ones at 0, so one comparison fits all the
    // types.
    struct Case {
        Tweener tweener;
        int components;
        TweenValue end;
    };
    std::vector<Case> cases = {
        {Tween::To(engine::Vector2{0, 0}, {2, 4}, 0.5f), 2, {2, 4, 0, 0}},
        {Tween::To(engine::Vector3{1, 1, 1}, {3, 5, 7}, 0.5f), 3, {3, 5, 7, 0}},
        {Tween::To(engine::Vector4{0, 0, 0, 0}, {1, 2, 3, 4}, 0.5f), 4, {1, 2, 3, 4}},
        {Tween::To(engine::Color{1, 0, 0, 0.5f}, {0, 1, 0, 1}, 0.5f), 4, {0, 1, 0, 1}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.tweener.Components(), c.components);
        c.tweener.SetEase(Ease::Linear);
    }
    // 15 frames are half of the 0.5 seconds, and with linear ease each component is at its
    // midpoint: 0 to 4 gives 2, 1 to 7 gives 4, an alpha of 0.5 to 1 gives 0.75.
    Frames(15);
    EXPECT_NEAR(cases[0].tweener.Value().y, 2, 1e-3);
    EXPECT_NEAR(cases[1].tweener.Value().z, 4, 1e-3);
    EXPECT_NEAR(cases[3].tweener.Value().AsColor().a, 0.75f, 1e-3);
    Frames(15);
    for (auto& c : cases) {
        EXPECT_EQ(c.tweener.Value(), c.end);
        EXPECT_EQ(c.tweener.EndValue(), c.end);
    }
    EXPECT_EQ(cases[3].tweener.StartValue().AsColor(), (engine::Color{1, 0, 0, 0.5f}));
}

TEST_F(UiTweenCore, DelayRepeatYoyoAndTimeScale) {
    std::vector<float> seen;
    Tweener t = FloatTo(10, 0.5f);
    t.SetEase(Ease::Linear).SetDelay(0.25f).SetRepeat(1, true).OnUpdate([&](const Tweener& self) {
        seen.push_back(self.Value().x);
    });
    // The delay of 0.25 seconds lasts 15 frames. After 30 frames in all the tween has run for 0.25
    // of its 0.5 seconds, which gives 5. The last 45 frames cover the other 0.25 seconds forward
    // and 0.5 seconds back.
    Frames(14);  // the delay: no update yet
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(value, 0);
    Frames(16);
    EXPECT_NEAR(value, 5, 1e-3);
    Frames(45);  // back again: yoyo
    EXPECT_NEAR(value, 0, 1e-3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(seen.back(), 0, 1e-3);

    // Twice as fast on its own clock; a clock at 0 stands still.
    value = 0;
    Tweener fast = FloatTo(1, 1);
    // At double speed 15 frames count as half a second, so the value is 0.5. The stops at scale 0
    // and in pause must not use up time: the last 30 frames at scale 1 cover exactly the half that
    // is left.
    fast.SetEase(Ease::Linear).SetTimeScale(2);
    EXPECT_FLOAT_EQ(fast.TimeScale(), 2);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    fast.SetTimeScale(0);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    fast.SetTimeScale(1).SetPaused(true);
    EXPECT_TRUE(fast.IsPaused());
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    fast.SetPaused(false);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);

    // Endless: still going after many runs.
    Tweener endless = Tween::To(0.0f, 1.0f, 0.1f);
    // A repeat of -1 has no end: 120 frames are about 20 runs of 0.1 seconds.
    endless.SetRepeat(-1);
    Frames(120);
    EXPECT_TRUE(endless.IsActive());
    endless.Kill();
}

TEST_F(UiTweenCore, KillWithAndWithoutCompletion) {
    int done = 0;
    Tweener a = FloatTo(4, 1);
    a.OnComplete([&](const Tweener&) { ++done; });
    Frames(10);
    a.Kill();
    const float stopped = value;
    Frames(60);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(a.IsCompleted());

    // With completion: the final value at once (the start after a yoyo back), then the callback.
    Tweener b = FloatTo(8, 1);
    b.SetRepeat(1, true).OnComplete([&](const Tweener& self) {
        ++done;
        // The final value is in place before the callback runs.
        EXPECT_EQ(self.Value().x, stopped);
    });
    Frames(10);
    b.Kill(true);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(b.IsCompleted());
    Frames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(UiTweenCore, KillByTargetAndTargetsThatGo) {
    int a = 0, b = 0;
    Tweener ta = Tween::Delay(0.5f).SetTarget(tween::Target::Identity(&a));
    Tweener tb = Tween::To(0.0f, 1.0f, 0.5f).SetTarget(tween::Target::Identity(&a));
    Tweener other = Tween::Delay(0.5f).SetTarget(tween::Target::Identity(&b));
    EXPECT_EQ(ta.Target(), &a);
    EXPECT_TRUE(Tween::IsTweening(&a));
    // The package's kill by target does not reach the UI tweens, nor the other way round.
    EXPECT_EQ(TweenManager::Kill(static_cast<const void*>(&a)), 0);
    EXPECT_EQ(Tween::Kill(&a), 2);
    EXPECT_FALSE(Tween::IsTweening(&a));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(other.IsActive());
    // A null key matches nothing.
    EXPECT_EQ(Tween::Kill(nullptr), 0);

    // A target whose liveness test fails stops the tween before it writes again.
    static bool alive;
    alive = true;
    tween::Target watched;
    watched.Key = &b;
    watched.IsAlive = [](const void*) { return alive; };
    int writes = 0, done = 0;
    Tweener w = Tween::ToProperty({}, TweenValue::Of(1.0f), 1, 1, [&](const TweenValue&) { ++writes; });
    w.SetTarget(watched).OnComplete([&](const Tweener&) { ++done; });
    Frames(5);
    EXPECT_EQ(writes, 5);
    alive = false;
    Frames(60);
    // The check comes before the write, so there is no sixth write, and the tween ends like a
    // plain kill, without OnComplete.
    EXPECT_EQ(writes, 5);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(w.IsActive());
}

TEST_F(UiTweenCore, DelayTweenWritesNothingAndCompletesOnAFrame) {
    int done = 0;
    Tweener t = Tween::Delay(0.25f);
    t.OnComplete([&](const Tweener&) { ++done; });
    Frames(14);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.Value(), TweenValue{});

    // No duration: done on the next frame's update, never inside the call.
    Tweener now = FloatTo(3, 0);
    now.OnComplete([&](const Tweener&) { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(value, 0);
    Frames(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(value, 3);
}

TEST_F(UiTweenCore, CallbacksThatHoldTheirTweenerAreReleasedWithIt) {
    auto guard = std::make_shared<int>(0);
    {
        Tweener t = FloatTo(1, 0.1f);
        // The callback holds a handle to the tween that holds the callback. The guard copies count
        // how many callbacks are alive: the count falls back to 1 only if both the finished and
        // the killed tween drop theirs.
        t.OnUpdate([t, guard](const Tweener&) { (void)t; });
        t.OnComplete([t, guard](const Tweener&) { (void)t; });
        Tweener k = FloatTo(1, 1);
        k.OnComplete([k, guard](const Tweener&) { (void)k; });
        k.Kill();
    }
    EXPECT_GT(guard.use_count(), 1);
    Frames(10);
    EXPECT_EQ(guard.use_count(), 1);

    // A callback may replace or kill its own tween while it runs.
    std::vector<std::string> log;
    Tweener r = FloatTo(5, 1);
    r.OnUpdate([&](const Tweener& self) {
        log.push_back("first");
        // The replacement takes effect on the next update, not in the current one, and kills the
        // tween there. That leaves two entries although five frames pass.
        self.OnUpdate([&](const Tweener& s) {
            log.push_back("second");
            s.Kill();
        });
    });
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(r.IsActive());
}

}  // namespace
}  // namespace ui

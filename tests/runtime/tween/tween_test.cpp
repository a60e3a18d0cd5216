/*
 * Drives tweens and sequences through the engine's player at a fixed 60 frames a second and checks
 * the values they write, the callbacks they raise and when their handles go dead. Most tests make
 * a tween, step a number of frames and compare with a value worked out by hand, usually under a
 * linear ease so that progress equals elapsed time over duration. The fixture resets the player
 * around each test, which also drops the tweens and default settings of the one before. Tweens
 * hold pointers to the test's own variables, so those must outlive the stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/engine/object.h"
#include "runtime/engine/random.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"
#include "tests/runtime/tween/tween_fixture.h"

namespace {

using namespace tween;
using tweentest::Frame;

class CoreTest : public tweentest::TweenTest {
protected:
    float value = 0;
    Tweener FloatTo(float end, float duration, float* where = nullptr) {
        // Captured as a plain pointer: a variable passed as `where` must stay alive for as long as
        // the tween is stepped.
        float* v = where ? where : &value;
        return TweenManager::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    }
};

TEST_F(CoreTest, FloatTweenRunsToItsEndCompletesOnceAndIsRecycled) {
    int completions = 0;
    Tweener t = FloatTo(10, 1);
    t.SetEase(Ease::Linear).SetOnComplete([&] { ++completions; });
    // 30 frames of 1/60 s are half of the one second, so the linear value is half of 10.
    Frames(30);
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_TRUE(t.IsPlaying());
    Frames(30);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Frames(5);
    EXPECT_EQ(completions, 1);

    // The slot is taken again; the old handle does not reach the new tween.
    std::size_t slots = TweenManager::PoolSize();
    Tweener u = FloatTo(0, 1);
    EXPECT_EQ(TweenManager::PoolSize(), slots);
    // The index is the same, so an id must hold more than the index for the stale calls below to
    // miss the new tween.
    EXPECT_EQ(u.Id().Index, t.Id().Index);
    t.Kill();
    t.Pause();
    EXPECT_TRUE(u.IsActive());
    EXPECT_TRUE(u.IsPlaying());
}

TEST_F(CoreTest, DefaultsAreOutQuadAutoKillAndAutoPlay) {
    Tweener t = FloatTo(1, 1);
    Frames(30);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, where linear would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3);  // out-quad at half time
    TweenManager::SetDefaultEase(Ease::Linear);
    float other = 0;
    FloatTo(1, 1, &other);
    Frames(30);
    EXPECT_NEAR(other, 0.5f, 1e-3);
    EXPECT_FALSE(t.IsActive());
    // Unset as the default stands for the built-in choice, out-quad, and does not leave tweens
    // without an ease.
    TweenManager::SetDefaultEase(Ease::Unset);
    EXPECT_EQ(TweenManager::DefaultEase(), Ease::OutQuad);
}

TEST_F(CoreTest, AutoPlayOffCreatesWithoutStarting) {
    TweenManager::SetDefaultAutoPlay(false);
    Tweener t = FloatTo(1, 0.5f);
    t.SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    t.Pause();
    Frames(10);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    // The elapsed time survives the pause: 15 frames before it and 15 after make up the 30 of half
    // a second.
    t.Play();
    Frames(15);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(CoreTest, KillNeverCompletesAndKillByTargetReachesSequences) {
    auto tr = MakeTransform();
    int completions = 0;
    Tweener a = FloatTo(1, 1);
    a.SetTarget(Target::Of(tr)).SetOnComplete([&] { ++completions; });
    Sequence s = TweenManager::NewSequence();
    float nestedValue = 0;
    Tweener nested = FloatTo(1, 1, &nestedValue);
    nested.SetTarget(Target::Of(tr));
    s.Append(nested);
    s.SetTarget(Target::Of(tr)).SetOnComplete([&] { ++completions; });
    // Has no target, so the kill by target must leave it running to its end.
    float free = 0;
    Tweener other = FloatTo(1, 1, &free);
    Frames(2);
    EXPECT_TRUE(TweenManager::IsTweening(tr.Get()));
    EXPECT_EQ(TweenManager::Kill(tr.Get()), 2);  // the tween and the sequence; the nested one goes with it
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_TRUE(other.IsActive());
    float before = value;
    // 70 frames go past the one second all of these tweens last, so a survivor would have moved
    // its value or raised its completion by now.
    Frames(70);
    EXPECT_EQ(value, before);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(free, 1);
}

TEST_F(CoreTest, ADestroyedTargetStopsTheTweenWithoutTouchingIt) {
    auto tr = MakeTransform();
    int calls = 0;
    Tweener t = TransformTweens::MoveLocal(tr, {10, 0, 0}, 1);
    t.SetOnUpdate([&] { ++calls; }).SetOnComplete([&] { ++calls; });
    // This tween writes a plain float and is tied to the object by SetTarget alone; that must be
    // enough to stop it when the object goes.
    Tweener byTarget = FloatTo(5, 1);
    byTarget.SetTarget(Target::Of(tr));
    Frames(3);
    int seen = calls;
    engine::Object::DestroyImmediate(tr->GetSceneObject());
    float before = value;
    Frames(70);
    EXPECT_EQ(calls, seen);
    EXPECT_EQ(value, before);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(byTarget.IsActive());
    // A destroyed object and a null reference are told apart by the exception type.
    EXPECT_THROW(TransformTweens::MoveLocal(tr, {}, 1), engine::Exception);
    EXPECT_THROW(TransformTweens::MoveLocal(nullptr, {}, 1), engine::NullReferenceException);
}

struct LoopCase {
    LoopType type;
    int loops;
    float seconds;
    float expected;
};

TEST_F(CoreTest, LoopsRestartAndYoyo) {
    // A loop lasts 0.5 s. Restart at 1.25 s is halfway through the third loop: 0.5. Yoyo at 0.9 s
    // is 0.4 s into the way back: 1 - 0.4 / 0.5 = 0.2. An even number of yoyo loops ends at the
    // start value, an odd number at the end value.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 0.25f, 0.5f}, {LoopType::Restart, 3, 1.25f, 0.5f}, {LoopType::Restart, 3, 3, 1},
        {LoopType::Yoyo, 2, 0.25f, 0.5f},    {LoopType::Yoyo, 2, 0.75f, 0.5f},    {LoopType::Yoyo, 2, 1.25f, 0},
        {LoopType::Yoyo, 3, 0.9f, 0.2f},    {LoopType::Yoyo, 3, 4, 1},
    };
    for (const auto& c : cases) {
        // Drops the previous case's tween, which may still be running and would write to the same
        // value.
        engine::Player::Reset();
        value = 0;
        int steps = 0;
        Tweener t = FloatTo(1, 0.5f);
        t.SetEase(Ease::Linear).SetLoops(c.loops, c.type).SetOnStepComplete([&] { ++steps; });
        Seconds(c.seconds);
        EXPECT_NEAR(value, c.expected, 2e-3) << static_cast<int>(c.type) << " " << c.loops << " at " << c.seconds;
        // The step count is compared just for cases that run past their last loop; the others stop
        // partway.
        if (c.seconds >= c.loops * 0.5f) {
            EXPECT_EQ(steps, c.loops);
        }
    }
}

TEST_F(CoreTest, EndlessLoopsReportEveryLoopAndCanPauseAtItsEnd) {
    Tweener t = FloatTo(1, 0.25f);
    int steps = 0;
    t.SetEase(Ease::Linear).SetLoops(-1).SetOnStepComplete([&] {
        // A loop is 15 frames, so the third ends at frame 45. The pause comes from inside the
        // update and must hold there, with no leftover time carried into a fourth loop.
        if (++steps == 3) t.Pause();
    });
    Frames(5);
    Seconds(2);
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(value, 1);  // paused at the end of the third loop, not in the fourth
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4);
    t.Play();
    Frames(3);
    // Three frames are 0.05 s of a 0.25 s loop: 0.2, counted from the loop's start.
    EXPECT_NEAR(value, 0.2f, 1e-3);
}

TEST_F(CoreTest, DelayWaitsBeforeTheStartValueIsRead) {
    value = 1;
    Tweener t = FloatTo(3, 0.5f);
    t.SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25f);
    value = 2;  // changed during the delay: the tween starts from here
    // 0.75 s have passed by the end of this step: 0.5 of delay and 0.25 of a 0.5 s tween. Halfway
    // from 2 to 3 is 2.5; a start value read at creation would give 2.
    Seconds(0.5f);
    EXPECT_NEAR(value, 2.5f, 2e-3);
}

TEST_F(CoreTest, SequenceAppendsInsertsAndIntervalsOnOneTimeline) {
    std::vector<std::string> log;
    auto tr = MakeTransform();
    Sequence s = TweenManager::NewSequence();
    s.Append(TransformTweens::MoveLocalY(tr, 2, 1).SetEase(Ease::Linear).SetOnComplete([&] { log.push_back("up"); }));
    s.AppendInterval(0.5f);
    s.Append(TransformTweens::MoveLocalY(tr, 0, 1).SetEase(Ease::Linear).SetOnComplete([&] { log.push_back("down"); }));
    // The inserted move runs beside the others from 0 to 2 s. The appended ones end at 1 + 0.5 + 1
    // = 2.5 s, so it does not lengthen the sequence.
    s.Insert(0, TransformTweens::MoveLocalX(tr, 4, 2).SetEase(Ease::Linear));
    s.SetOnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Seconds(0.5f);
    EXPECT_NEAR(tr->LocalPosition().y, 1, 2e-3);
    EXPECT_NEAR(tr->LocalPosition().x, 1, 2e-3);
    Seconds(1.0f);  // 1.5 s: the interval
    EXPECT_NEAR(tr->LocalPosition().y, 2, 2e-3);
    Seconds(0.5f);
    // 2.0 s is halfway through the way down, which starts at 1.5 s. It runs from 2 to 0, so its
    // start value has to come from when it begins, not from when it was made at y 0.
    EXPECT_NEAR(tr->LocalPosition().y, 1, 2e-3);
    EXPECT_NEAR(tr->LocalPosition().x, 4, 2e-3);
    Seconds(0.55f);
    EXPECT_NEAR(tr->LocalPosition().y, 0, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "sequence"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(CoreTest, EndlessBobRestartsFromItsFirstTween) {
    // Up to 1 and down to 0 over a second each, looping: the edit-mode bob.
    auto tr = MakeTransform();
    Sequence s = TweenManager::NewSequence();
    s.Append(TransformTweens::MoveLocalY(tr, 1, 1).SetEase(Ease::Linear));
    s.Append(TransformTweens::MoveLocalY(tr, 0, 1).SetEase(Ease::Linear));
    s.SetLoops(-1);
    // A cycle is 2 s. 2.25 s is a quarter into the second rise, and 3.75 s is three quarters down
    // the second fall, so both are at 0.25.
    const std::pair<float, float> at[] = {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.25f, 0.25f}, {3.75f, 0.25f}, {4.5f, 0.5f}};
    float now = 0;
    for (auto [when, y] : at) {
        // The times in the table are absolute, so each round steps just the difference from the
        // last one.
        Seconds(when - now);
        now = when;
        EXPECT_NEAR(tr->LocalPosition().y, y, 3e-3) << "at " << when;
    }
}

TEST_F(CoreTest, YoyoSequencePlaysItsTweensBackwards) {
    auto tr = MakeTransform();
    Sequence s = TweenManager::NewSequence();
    s.Append(TransformTweens::MoveLocalX(tr, 1, 0.5f).SetEase(Ease::Linear));
    s.Append(TransformTweens::MoveLocalY(tr, 1, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    // One pass takes 1 s, so 1.25 s is 0.25 s into the way back. The tweens come in reverse order:
    // y is half undone while x has not begun to return.
    Seconds(1.25f);  // back through the second tween
    EXPECT_NEAR(tr->LocalPosition().x, 1, 2e-3);
    EXPECT_NEAR(tr->LocalPosition().y, 0.5f, 3e-3);
    Seconds(0.8f);
    EXPECT_NEAR(tr->LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(tr->LocalPosition().y, 0, 1e-4);
}

TEST_F(CoreTest, NestedSequencesAndTheControlASequenceTakes) {
    Sequence outer = TweenManager::NewSequence();
    Sequence inner = TweenManager::NewSequence();
    float a = 0, b = 0;
    Tweener ta = FloatTo(1, 0.5f, &a);
    ta.SetEase(Ease::Linear);
    inner.Append(ta);
    outer.AppendInterval(0.5f);
    // On the outer timeline the interval takes 0 to 0.5 s, the inner sequence 0.5 to 1 and the
    // second float 1 to 1.5. At 0.75 s the first float is at half and the second untouched; at
    // 1.25 s the second is at half.
    outer.Append(inner);
    outer.Append(FloatTo(1, 0.5f, &b).SetEase(Ease::Linear));
    EXPECT_TRUE(ta.IsNested());
    ta.Pause();
    ta.Restart();  // nested: the sequence decides
    // Append gives false when it refuses. This tween already belongs to the inner sequence and
    // cannot have two owners.
    EXPECT_FALSE(outer.Append(ta));
    EXPECT_FALSE(inner.Append(outer));  // would hold itself
    EXPECT_FALSE(outer.Append(outer));
    Seconds(0.75f);
    EXPECT_NEAR(a, 0.5f, 3e-3);
    EXPECT_EQ(b, 0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 3e-3);
    EXPECT_FALSE(ta.IsComplete() && !ta.IsActive());
}

TEST_F(CoreTest, NestingHasADepthLimit) {
    Sequence top = TweenManager::NewSequence();
    Sequence last = top;
    int joined = 0;
    for (int i = 0; i < 40; ++i) {
        Sequence next = TweenManager::NewSequence();
        // The refused sequence is left out and ends the loop, so `joined` counts the levels that
        // were accepted. The limit has to lie between 9 and 39 levels.
        if (!last.Append(next)) break;
        ++joined;
        last = next;
    }
    EXPECT_LT(joined, 40);
    EXPECT_GT(joined, 8);
    Frames(3);  // steps without trouble
    EXPECT_FALSE(top.IsActive());  // empty: complete at once
}

TEST_F(CoreTest, CallbacksMayCreateRestartAndKillTweens) {
    // Without this the tween would be recycled on completing, and its handle could not be checked
    // afterwards.
    TweenManager::SetDefaultAutoKill(false);
    float other = 0, made = 0;
    Tweener victim = FloatTo(1, 1, &other);
    int restarts = 0;
    Tweener self = FloatTo(1, 0.1f);
    Tweener child;
    // Does everything at once that could upset an update in progress: restarts its own tween,
    // kills another, clears the very callback that is running and adds a new tween. The lines
    // after the clearing still use the captures, so the callback must stay alive until it returns.
    self.SetOnComplete([&] {
        if (++restarts < 3) self.Restart();
        victim.Kill();
        self.SetOnComplete(nullptr);  // clearing itself while it runs
        child = FloatTo(1, 0.5f, &made);
        child.SetEase(Ease::Linear);
    });
    Frames(6);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(self.IsPlaying());  // restarted
    EXPECT_EQ(made, 0);            // made during the update: moves from the next frame
    Frames(1);
    // One frame of 1/60 s over a duration of 0.5 s is 1/30, the same as two Frames.
    EXPECT_NEAR(made, Frame * 2, 1e-4);  // 1/60 of 0.5 s
    Frames(60);
    EXPECT_EQ(restarts, 1);  // the completion was cleared by itself
    EXPECT_TRUE(self.IsComplete());
    EXPECT_TRUE(self.IsActive());  // auto-kill off
}

TEST_F(CoreTest, AnUpdateFromInsideACallbackIsIgnored) {
    float other = 0;
    Tweener t = FloatTo(1, 0.5f);
    // If the nested update went through, its 10 s would finish both tweens on the first frame.
    t.SetEase(Ease::Linear).SetOnUpdate([] { TweenManager::Update(10); });
    FloatTo(1, 0.5f, &other).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 2e-3);
    EXPECT_NEAR(other, 0.5f, 2e-3);
}

TEST_F(CoreTest, AThrowingCallbackIsLoggedAndKillsOnlyItsTween) {
    int errors = 0;
    auto token = engine::Log::AddMessageHandler([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception || type == engine::LogType::Error) ++errors;
    });
    Tweener bad = FloatTo(1, 1);
    bad.SetOnUpdate([] { throw std::runtime_error("boom"); });
    float other = 0;
    // Shares the update with the throwing tween and must reach its end regardless.
    FloatTo(1, 0.1f, &other);
    Frames(10);
    // The handler refers to the local counter, so it is removed before the test ends.
    engine::Log::RemoveHandler(token);
    // Ten frames have run, so a count of one shows that the callback was not called again after it
    // threw.
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(other, 1);
}

TEST_F(CoreTest, ReAimingAndRestartingAReusableTween) {
    // A glide kept in a field: re-aimed and restarted on every use, never moving by itself.
    TweenManager::SetDefaultAutoKill(false);
    auto tr = MakeTransform();
    tr->SetLocalPosition({5, 5, 1});
    Tweener glide = TransformTweens::MoveLocal(tr, {1, 0, 1}, 0.5f);
    // Sets where the glide starts from, in place of the position it would read. Nothing is written
    // yet, and x stays 5 while the tween is paused.
    glide.ChangeStartValue(engine::Vector3{0, 0, 1});
    glide.SetEase(Ease::Linear);
    glide.Pause();
    Frames(5);
    EXPECT_EQ(tr->LocalPosition().x, 5);
    glide.Restart();
    Seconds(0.25f);
    EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 2e-3);
    EXPECT_EQ(tr->LocalPosition().z, 1);
    // New values take effect on the next Restart: the position keeps the 0.5 of the old run until
    // then, and afterwards goes from 2 to 4.
    glide.ChangeValues(engine::Vector3{2, 0, 1}, engine::Vector3{4, 0, 1});
    EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 2e-3);  // nothing written by re-aiming
    glide.Restart();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 4);
    EXPECT_TRUE(glide.IsComplete());
    // The second argument is the new duration. Changing a finished tween does not set it going
    // again; that takes a Restart, as the Play below shows.
    glide.ChangeEndValue(engine::Vector3{0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(glide.Duration(), 1);
    glide.Play();  // complete: stays
    Frames(5);
    EXPECT_FLOAT_EQ(tr->LocalPosition().x, 4);
}

TEST_F(CoreTest, TransformShortcutsWriteTheirProperties) {
    auto tr = MakeTransform();
    tr->SetLocalPosition({1, 2, 3});
    TransformTweens::MoveLocalXY(tr, {5, 6}, 9, 0.5f);
    auto sc = MakeTransform("s");
    sc->SetLocalScale({2, 2, 2});
    TransformTweens::ScaleLocalY(sc, 1, 0.5f);
    auto world = MakeTransform("w");
    auto parent = MakeTransform("p");
    parent->SetPosition({0, 0, 10});
    // The parent stands at z 10, so a world move that wrote the local position would end at z 10
    // and not at 0.
    world->SetParent(parent, false);
    TransformTweens::Move(world, {1.4f, 2.6f, 0}, 0.5f, true);
    auto sprite = engine::SceneObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    TransformTweens::Color(sprite, {1, 1, 1, 0}, 0.5f);
    Frames(1);
    EXPECT_EQ(tr->LocalPosition().z, 9);
    Seconds(0.6f);
    EXPECT_EQ(tr->LocalPosition(), (engine::Vector3{5, 6, 9}));
    EXPECT_EQ(sc->LocalScale(), (engine::Vector3{2, 1, 2}));
    EXPECT_EQ(world->Position(), (engine::Vector3{1, 3, 0}));  // snapped
    EXPECT_EQ(sprite->GetColor().a, 0);
}

TEST_F(CoreTest, RotationsTakeTheShortWay) {
    auto fast = MakeTransform("fast");
    fast->SetLocalEulerAngles({0, 0, 350});
    TransformTweens::RotateLocal(fast, {0, 0, 10}, 1).SetEase(Ease::Linear);
    auto arc = MakeTransform("arc");
    // -90 is the same direction as 270, so halfway there reads as 360 - 45 = 315.
    TransformTweens::RotateLocal(arc, {0, 0, -90}, 1, RotateMode::Shortest).SetEase(Ease::Linear);
    Seconds(0.5f);
    float z = fast->LocalEulerAngles().z;
    // Halfway from 350 to 10 by the short way is 0, which may read as slightly above 0 or slightly
    // below 360.
    EXPECT_TRUE(z < 0.5f || z > 359.5f) << z;  // through 0, not back through 180
    EXPECT_NEAR(arc->LocalEulerAngles().z, 315, 0.5f);
    Seconds(0.6f);
    EXPECT_NEAR(fast->LocalEulerAngles().z, 10, 1e-3);
    EXPECT_NEAR(arc->LocalEulerAngles().z, 270, 1e-3);
}

TEST_F(CoreTest, ScaleShakeWithoutVibratoSwingsOnceEachLoopAndEndsAtRest) {
    auto tr = MakeTransform();
    Tweener shake = TransformTweens::ShakeScale(tr, 0.2f, {0.08f, 0.08f, 0.08f}, 0, 0, true);
    shake.SetLoops(2);
    // Halfway through a 0.2 s loop, where the single swing is at its full strength of 0.08 above
    // rest.
    Seconds(0.1f);
    EXPECT_NEAR(tr->LocalScale().x, 1.08f, 1e-3);
    Seconds(0.1f);
    EXPECT_NEAR(tr->LocalScale().x, 1, 1e-4);
    Seconds(0.1f);
    EXPECT_NEAR(tr->LocalScale().x, 1.08f, 1e-3);
    Seconds(0.15f);
    EXPECT_EQ(tr->LocalScale(), engine::Vector3::One());

    // With randomness it draws from the engine's seeded source: the same seed, the same shake.
    auto runShake = [&] {
        engine::Player::Reset();
        // Seeded after the reset and before the shake is made, so both runs draw the same numbers.
        engine::Random::Seed(7);
        auto t = MakeTransform();
        TransformTweens::ShakeScale(t, 1, {1, 1, 1}, 10, 90, false);
        // Stops well inside the one second, while the scale is still away from rest; at the end
        // two runs would be equal whatever the seed.
        Seconds(0.33f);
        return t->LocalScale();
    };
    engine::Vector3 first = runShake();
    EXPECT_EQ(runShake(), first);
    // Makes sure there was a shake to compare, not two scales left at rest.
    EXPECT_NE(first, engine::Vector3::One());
}

TEST_F(CoreTest, CustomEaseSeesElapsedAndDurationUpToCompletion) {
    std::vector<std::pair<float, float>> calls;
    Tweener t = FloatTo(1, 0.05f);
    t.SetEase([&](float elapsed, float duration) {
        calls.push_back({elapsed, duration});
        return 0.0f;
    });
    Frames(5);
    // 0.05 s is three frames, and the two further frames make no calls. The last call gets the
    // full duration exactly, not the sum of the frames.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0].first, Frame, 1e-6);
    EXPECT_FLOAT_EQ(calls[2].first, 0.05f);
    EXPECT_FLOAT_EQ(calls[2].second, 0.05f);
    // The ease's result is used even at completion: it gave 0, so the value stays at its start.
    EXPECT_EQ(value, 0);
}

TEST_F(CoreTest, BadDurationsAndEaseNumbersNeverHangOrWriteNaN) {
    auto tr = MakeTransform();
    const float durations[] = {NAN, -1, 0, INFINITY};
    for (float d : durations) {
        Tweener t = TransformTweens::MoveLocal(tr, {1, 1, 1}, d);
        // The bad number also serves as the delay, except for infinity: an endless delay would
        // keep the infinite duration from being tried at all.
        t.SetLoops(-1).SetEase(99).SetDelay(d == INFINITY ? 0 : d);
    }
    Sequence empty = TweenManager::NewSequence();
    // An endless loop of no length could spin forever inside a single update; the test passes by
    // getting through the frames below.
    empty.SetLoops(-1);
    Tweener odd = FloatTo(1, 1);
    odd.SetEase(-5).SetEase(Ease::OutElastic, NAN, NAN);
    Frames(120);
    auto p = tr->LocalPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(value));
    // Neither the unknown ease number nor the NaN shape parameters may keep a plain one second
    // tween from reaching its end value.
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(CoreTest, TimeScaleAndTweensThatIgnoreIt) {
    TweenManager::SetTimeScale(0.5f);
    float scaled = 0, unscaled = 0;
    FloatTo(1, 1, &scaled).SetEase(Ease::Linear);
    FloatTo(1, 1, &unscaled).SetEase(Ease::Linear).SetIgnoreTimeScale(true);
    Seconds(0.5f);
    // Half a second at half speed is a quarter of the one second tween; the one that ignores the
    // scale is at a half.
    EXPECT_NEAR(scaled, 0.25f, 2e-3);
    EXPECT_NEAR(unscaled, 0.5f, 2e-3);
}

TEST_F(CoreTest, APlayerResetForgetsTweensAndSettings) {
    TweenManager::SetDefaultAutoPlay(false);
    Tweener t = FloatTo(1, 1);
    engine::Player::Reset();
    // The handle outlives the tween and must report it as gone. The default set above is back to
    // on, so the tween made below starts by itself.
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(TweenManager::DefaultAutoPlay());
    EXPECT_EQ(TweenManager::LiveCount(), 0u);
    FloatTo(1, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);  // hooked into the player again
    EXPECT_NEAR(value, 0.5f, 2e-3);
}

}  // namespace

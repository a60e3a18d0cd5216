/*
 * Starts tweens through TransformTweenEx on transforms and on a camera simulator, advances time
 * with the fixture's Seconds and Frames, and compares the pose or scale reached with values worked
 * out by hand or by CurveHelper. Completion counters show whether a tween ended, and handles show
 * whether it is still active. Two tests turn default auto play off first, to tell tweens that
 * start themselves from those that wait for Play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/scene/curve_helper.h"
#include "game/scene/transform_tween_ex.h"
#include "presentation/camera/camera_simulator.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene_object.h"
#include "runtime/tween/tween_manager.h"
#include "tests/runtime/tween/tween_fixture.h"

namespace {

using Game::CurveHelper;
using Game::TransformTweenEx;
using engine::Vector2;
using engine::Vector3;

class TransformTweenExTest : public tweentest::TweenTest {};

// At t = 0.5 the cubic is (0 + 3*3 + 3*6 + 3) / 8 = 3.75 and the quadratic (0 + 2*4 + 2) / 4 =
// 2.5. At t = 2 the cubic is 18 - 72 + 24 = -30, so the formulas extrapolate and must not clamp t.
TEST_F(TransformTweenExTest, CurveHelperFormulas) {
    struct Case {
        float t, cubic, quadratic;
    };
    // c = (0, 3, 6, 3) and (0, 4, 2)
    const Case cases[] = {{0, 0, 0}, {1, 3, 2}, {0.5f, 3.75f, 2.5f}, {2, -30, -8}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CurveHelper::Bezier3(0, 3, 6, 3, c.t), c.cubic, 1e-5) << c.t;
        EXPECT_NEAR(CurveHelper::Bezier2(0, 4, 2, c.t), c.quadratic, 1e-5) << c.t;
    }
    Vector2 p = CurveHelper::Bezier3({0, 0}, {3, 4}, {6, 4}, {3, 0}, 0.5f);
    EXPECT_NEAR(p.x, 3.75f, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
}

TEST_F(TransformTweenExTest, BezierArcsStartThemselvesFollowTheCurveAndEndExactly) {
    // A tween that waits for Play would stay still from here on, so the movement below shows that
    // the arcs start on their own.
    tween::TweenManager::SetDefaultAutoPlay(false);
    auto a = MakeTransform("a");
    a->SetLocalPosition({1, 2, 5});
    tween::Tweener cubic = TransformTweenEx::DoBezier(*a, {3, 6}, {3, 6}, {-2, 0.5f}, 0.5f);
    auto b = MakeTransform("b");
    b->SetLocalPosition({4, 1, -1});
    // The curve runs in y from the current 1 by way of 5 to -3, so half time gives (1 + 10 - 3) /
    // 4 = 2, while x and z keep their values.
    TransformTweenEx::DoBezierY(*b, 5, -3, 0.5f);
    EXPECT_EQ(cubic.GetTarget().Key, static_cast<const engine::Object*>(a.Get()));
    Seconds(0.25f);
    Vector2 mid = CurveHelper::Bezier3({1, 2}, {3, 6}, {3, 6}, {-2, 0.5f}, 0.5f);
    EXPECT_NEAR(a->LocalPosition().x, mid.x, 1e-3);
    EXPECT_NEAR(a->LocalPosition().y, mid.y, 1e-3);
    EXPECT_NEAR(b->LocalPosition().y, CurveHelper::Bezier2(1, 5, -3, 0.5f), 1e-3);
    a->SetLocalPosition({100, 100, 5});  // overwritten by the next update
    Seconds(0.3f);
    EXPECT_EQ(a->LocalPosition(), (Vector3{-2, 0.5f, 5}));
    EXPECT_EQ(b->LocalPosition(), (Vector3{4, -3, -1}));
    EXPECT_FALSE(cubic.IsActive());
}

TEST_F(TransformTweenExTest, AZeroLengthArcStandsOnItsEndAtTheFirstUpdate) {
    auto a = MakeTransform();
    a->SetLocalPosition({1, 1, 1});
    int completions = 0;
    // The callback is attached after DoBezier returns and still fires once, so a zero duration
    // must not complete inside the call itself.
    TransformTweenEx::DoBezier(*a, {9, 9}, {9, 9}, {3, 4}, 0).SetOnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(a->LocalPosition(), (Vector3{3, 4, 1}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TransformTweenExTest, AnotherEaseOnAnArcStopsItMoving) {
    auto a = MakeTransform();
    int completions = 0;
    tween::Tweener t = TransformTweenEx::DoBezier(*a, {1, 1}, {2, 2}, {3, 3}, 0.2f);
    // Equal ids mean the call hands back the same tween, changed in place.
    EXPECT_EQ(TransformTweenEx::SetEaseEx(t, 27).Id(), t.Id());
    t.SetOnComplete([&] { ++completions; });
    Seconds(0.3f);
    EXPECT_EQ(a->LocalPosition(), Vector3{});
    EXPECT_EQ(completions, 1);
    EXPECT_THROW(TransformTweenEx::SetEaseEx(tween::Tweener{}, 1), engine::NullReferenceException);
}

TEST_F(TransformTweenExTest, DoMoveExKeepsTheLocalDepthAndReportsItsWay) {
    auto parent = MakeTransform("parent");
    parent->SetPosition({0, 0, 10});
    auto t = MakeTransform("t");
    t->SetParent(parent, false);
    // Under its parent this starts at world z 12. The move ends at world z 2, which is local z -8
    // here.
    t->SetLocalPosition({0, 0, 2});
    tween::Tweener first = TransformTweenEx::DoMoveEx(*t, 4, 6, 0.5f);
    first.SetEase(tween::Ease::Linear);
    Seconds(0.6f);
    EXPECT_EQ(t->Position(), (Vector3{4, 6, 2}));  // world z at the local z value

    auto u = MakeTransform("u");
    std::vector<Vector3> reports;
    int completions = 0;
    TransformTweenEx::DoMoveEx(*u, 1.4f, 2.6f, 0.25f, true, [&] { ++completions; },
                               [&](float x, float y, float z) { reports.push_back({x, y, z}); });
    Seconds(0.3f);
    // A lower bound, so that a frame more or less in the quarter second does not fail the test.
    ASSERT_GE(reports.size(), 14u);
    EXPECT_EQ(reports.back(), (Vector3{1, 3, 0}));  // snapped, the last at the end
    EXPECT_EQ(completions, 1);
    TransformTweenEx::DoMoveEx(*u, 0, 0, 0.1f, false, nullptr, nullptr);  // nothing installed, nothing fails
    Seconds(0.2f);
    EXPECT_EQ(u->Position(), Vector3{});
}

TEST_F(TransformTweenExTest, CreatedNotStartedUnderAutoPlayOff) {
    tween::TweenManager::SetDefaultAutoPlay(false);
    auto t = MakeTransform();
    auto sim = engine::SceneObject::Create("cam")->AddComponent<Tovik::CameraSimulator>();
    float scale = sim->Scale();
    int delays = 0;
    tween::Tweener move = TransformTweenEx::DoMoveEx(*t, 5, 5, 0.1f);
    tween::Tweener turn = TransformTweenEx::DoRotateZEx(*t, 90, 0.1f);
    tween::Tweener zoom = TransformTweenEx::DoScale(*sim, scale * 2, 0.1f, nullptr);
    tween::Tweener wait = TransformTweenEx::DoDelay(*t, 0.1f);
    wait.SetOnComplete([&] { ++delays; });
    Seconds(0.2f);
    EXPECT_EQ(t->LocalPosition(), Vector3{});
    EXPECT_EQ(t->LocalEulerAngles(), Vector3{});
    EXPECT_EQ(sim->Scale(), scale);
    EXPECT_EQ(delays, 0);
    // The list holds copies of the handles. A copy refers to the same tween, so Play on it starts
    // the one made above.
    for (const auto& tw : {move, turn, zoom, wait}) tw.Play();
    Seconds(0.2f);
    EXPECT_EQ(t->LocalPosition(), (Vector3{5, 5, 0}));
    EXPECT_NEAR(t->LocalEulerAngles().z, 90, 1e-3);
    EXPECT_FLOAT_EQ(sim->Scale(), scale * 2);
    EXPECT_EQ(delays, 1);
}

TEST_F(TransformTweenExTest, RotateZKeepsTheOtherAnglesAndTakesTheShortWay) {
    auto t = MakeTransform();
    t->SetLocalEulerAngles({0, 0, 30});
    TransformTweenEx::DoRotateZEx(*t, -10, 0.2f);
    Seconds(0.25f);
    Vector3 e = t->LocalEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
    // Angles read back from 0 up to 360, so -10 shows as 360 - 10.
    EXPECT_NEAR(e.z, 350, 1e-3);
}

TEST_F(TransformTweenExTest, CameraZoomIsLinearByDefaultAndTiedToTheSimulator) {
    auto sim = engine::SceneObject::Create("cam")->AddComponent<Tovik::CameraSimulator>();
    sim->SetScale(1);
    int completions = 0;
    TransformTweenEx::DoScale(*sim, 3, 1, [&] { ++completions; });
    Seconds(0.5f);
    EXPECT_NEAR(sim->Scale(), 2, 2e-3);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(sim->Scale(), 3);
    EXPECT_EQ(completions, 1);

    tween::Tweener eased = TransformTweenEx::DoScale(*sim, 1, 1, nullptr, 6);
    Seconds(0.5f);
    // Out-quad has covered 0.75 of the way by then: 3 - 2 * 0.75 = 1.5, where a linear zoom would
    // stand at 2.
    EXPECT_NEAR(sim->Scale(), 1.5f, 3e-3);  // out-quad at half time
    EXPECT_EQ(tween::TweenManager::Kill(sim.Get()), 1);
    EXPECT_FALSE(eased.IsActive());
}

TEST_F(TransformTweenExTest, DelayIsATimerTiedToTheTransform) {
    auto t = MakeTransform();
    t->SetLocalPosition({1, 2, 3});
    int completions = 0;
    tween::Tweener wait = TransformTweenEx::DoDelay(*t, 0.45f);
    wait.SetOnComplete([&] { ++completions; });
    // The checks at 0.4 s and 0.5 s enclose the 0.45 s wait, so the callback must fire between
    // them.
    Seconds(0.4f);
    EXPECT_EQ(completions, 0);
    Seconds(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->LocalPosition(), (Vector3{1, 2, 3}));
    TransformTweenEx::DoDelay(*t, 1).SetOnComplete([&] { ++completions; });
    // A killed wait ends without completing, so the counter stays at 1 even after its full second
    // has passed.
    EXPECT_EQ(tween::TweenManager::Kill(t.Get()), 1);
    Seconds(1.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransformTweenExTest, DestroyedReceiversRaiseTheEngineError) {
    auto t = MakeTransform();
    engine::Object::DestroyImmediate(t->GetSceneObject());
    EXPECT_THROW(TransformTweenEx::DoDelay(*t.Get(), 1), engine::ObjectDestroyedException);
    EXPECT_THROW(TransformTweenEx::DoBezierY(*t.Get(), 1, 1, 1), engine::ObjectDestroyedException);
}

}  // namespace

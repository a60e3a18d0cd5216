#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "runtime/ui/custom_ease.h"
#include "runtime/ui/path.h"

namespace {

using ui::PathPoint;

bool near(engine::Vector3 a, engine::Vector3 b, float eps = 0.05f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

TEST(PathTest, SegmentsOfEachKindHaveTheirLengthAndPoints) {
    // Straight 100 along x, then a quarter-ish bezier and a cubic, then a spline through three points.
    ui::Path path({PathPoint::StraightTo({0, 0, 0}), PathPoint::StraightTo({100, 0, 0}), PathPoint::StraightTo({100, 50, 0})});
    EXPECT_EQ(path.SegmentCount(), 2);
    EXPECT_NEAR(path.Length(), 150, 1e-3);
    EXPECT_TRUE(near(path.GetPointAt(0.5f), {75, 0, 0}));
    EXPECT_TRUE(near(path.GetPointAt(0.8f), {100, 20, 0}));
    EXPECT_TRUE(near(path.GetPointAt(2), {100, 50, 0}));
    EXPECT_TRUE(near(path.GetPointAt(-1), {0, 0, 0}));

    // A bezier whose control lies on the line is a line at the same speed.
    ui::Path bezier({PathPoint::BezierTo({0, 0, 0}, {50, 0, 0}), PathPoint::StraightTo({100, 0, 0})});
    EXPECT_NEAR(bezier.Length(), 100, 0.01);
    EXPECT_TRUE(near(bezier.GetPointAt(0.3f), {30, 0, 0}));
    // A bent one is longer than its chord, shorter than its control polygon, and passes the middle
    // of its hull at t = 0.5 by symmetry.
    ui::Path bent({PathPoint::BezierTo({0, 0, 0}, {50, 100, 0}), PathPoint::StraightTo({100, 0, 0})});
    EXPECT_GT(bent.Length(), 100);
    EXPECT_LT(bent.Length(), 2 * std::hypot(50.0f, 100.0f));
    EXPECT_TRUE(near(bent.GetPointAt(0.5f), {50, 50, 0}, 0.2f));
    ui::Path cubic({PathPoint::CubicBezierTo({0, 0, 0}, {0, 100, 0}, {100, 100, 0}), PathPoint::StraightTo({100, 0, 0})});
    EXPECT_TRUE(near(cubic.GetPointAt(0.5f), {50, 75, 0}, 0.2f));

    // The spline passes through its points.
    ui::Path spline({PathPoint::SplineTo({0, 0, 0}), PathPoint::SplineTo({50, 50, 0}), PathPoint::SplineTo({100, 0, 0})});
    EXPECT_EQ(spline.SegmentCount(), 2);
    EXPECT_NEAR(spline.SegmentLength(0), spline.SegmentLength(1), 1e-3);
    EXPECT_TRUE(near(spline.GetPointAt(0.5f), {50, 50, 0}, 0.1f));
    const auto line = spline.GetPointsInSegment(0, 0, 1, 5);
    ASSERT_EQ(line.size(), 5u);
    EXPECT_TRUE(near(line.front(), {0, 0, 0}));
    EXPECT_TRUE(near(line.back(), {50, 50, 0}));
    EXPECT_TRUE(spline.GetPointsInSegment(2, 0, 1, 5).empty());
}

TEST(PathTest, DegenerateAndBadPointsAreHandled) {
    ui::Path empty;
    EXPECT_TRUE(near(empty.GetPointAt(0.5f), {0, 0, 0}));
    ui::Path one({PathPoint::StraightTo({3, 4, 5})});
    EXPECT_TRUE(near(one.GetPointAt(0.5f), {3, 4, 5}));
    ui::Path still({PathPoint::StraightTo({1, 1, 0}), PathPoint::StraightTo({1, 1, 0})});
    EXPECT_EQ(still.Length(), 0);
    EXPECT_TRUE(near(still.GetPointAt(0.7f), {1, 1, 0}));

    ui::Path kept({PathPoint::StraightTo({0, 0, 0}), PathPoint::StraightTo({10, 0, 0})});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(kept.Create({PathPoint::StraightTo({nan, 0, 0})}), std::invalid_argument);
    EXPECT_THROW(kept.Create({PathPoint::BezierTo({0, 0, 0}, {1e30f, 0, 0})}), std::invalid_argument);
    EXPECT_THROW(kept.Create(std::vector<PathPoint>(ui::Path::MaxPoints + 1)), std::invalid_argument);
    EXPECT_NEAR(kept.Length(), 10, 1e-4);  // left as it was
    EXPECT_TRUE(near(kept.GetPointAt(nan), {0, 0, 0}));
}

TEST(CustomEaseTest, EvaluatesTheCurveByX) {
    ui::CustomEase linear;
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.25f);  // no path yet

    // Up to 0.8 at half time, then the rest: two straight pieces.
    ui::CustomEase ease;
    ease.Create({PathPoint::StraightTo({0, 0, 0}), PathPoint::StraightTo({0.5f, 0.8f, 0}), PathPoint::StraightTo({1, 1, 0})});
    const struct { float x, y; } cases[] = {{0, 0}, {0.25f, 0.4f}, {0.5f, 0.8f}, {0.75f, 0.9f}, {1, 1}, {-3, 0}, {7, 1}};
    for (auto k : cases) EXPECT_NEAR(ease.Evaluate(k.x), k.y, 0.01f) << k.x;

    // Overshooting curves leave 0..1; a tween eases by elapsed over duration.
    ui::CustomEase back;
    back.Create({PathPoint::CubicBezierTo({0, 0, 0}, {0.3f, 1.6f, 0}, {0.7f, 1.2f, 0}), PathPoint::StraightTo({1, 1, 0})});
    EXPECT_GT(back.Evaluate(0.6f), 1);
    const auto f = back.AsEaseFunction();
    EXPECT_NEAR(f(0.3f, 0.5f), back.Evaluate(0.6f), 1e-6);
    EXPECT_NEAR(f(1, 0), 1, 1e-6);

    // A curve that turns back on x is looked up by its first crossing.
    ui::CustomEase loop;
    loop.Create({PathPoint::StraightTo({0, 0, 0}), PathPoint::StraightTo({0.6f, 0.6f, 0}), PathPoint::StraightTo({0.4f, 0.8f, 0}),
                 PathPoint::StraightTo({1, 1, 0})});
    EXPECT_NEAR(loop.Evaluate(0.5f), 0.5f, 0.02f);
}

}  // namespace

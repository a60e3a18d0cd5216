/*
 * Checks the debug drawing calls by the line segments they leave behind in the engine's shared
 * line list. Drawn empties that list, runs one drawing function and returns a copy, which the
 * tests compare by number, by order, or by end points within a small tolerance. One table of calls
 * serves two tests: with drawing enabled each must give its number of lines, with it disabled
 * none. Flat shapes given in 2D land in the plane z = 0, but the 2D direction of an arrow lies in
 * the xz plane.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "presentation/debug/debugger.h"
#include "runtime/engine/debug_lines.h"
#include "runtime/engine/player.h"

namespace {

using engine::Color;
using engine::DebugLine;
using engine::DebugLines;
using engine::Vector2;
using engine::Vector3;
using Tovik::Debugger;

constexpr Color Red{1, 0, 0, 1};

struct DebugDrawingTest : ::testing::Test {
    void SetUp() override {
        engine::Player::Reset();
        DebugLines::Clear();
    }
    // Enable is static and would otherwise stay off for the tests that run after the one switching
    // it off.
    void TearDown() override {
        Debugger::Enable = true;
        DebugLines::Clear();
    }
    static std::vector<DebugLine> Drawn(const std::function<void()>& draw) {
        DebugLines::Clear();
        draw();
        return DebugLines::Lines();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void ExpectLines(const std::vector<DebugLine>& lines, const std::vector<std::pair<Vector3, Vector3>>& expected) {
    // Stops here on a mismatch, since the loop reads expected at the same index.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        ExpectNear(lines[i].start, expected[i].first, "start");
        ExpectNear(lines[i].end, expected[i].second, "end");
    }
}

struct CountCase {
    const char* what;
    std::function<void()> draw;
    std::size_t lines;
};

const std::vector<CountCase>& countCases() {
    // Static, because the lambdas in the table use these points without capturing them and run
    // after this function has returned.
    static const std::vector<Vector2> one{{1, 1}};
    static const std::vector<Vector2> triangle{{0, 0}, {1, 0}, {0, 1}};
    // A thick line is its centre line plus a pair of parallels for each multiple of width /
    // density below half the width. Width 1 and density 10 give offsets 0.1 to 0.4, so 1 + 2 * 4 =
    // 9 lines; density 4 gives only 0.25, so 3. The tiny step of density 1e10 is cut off at 4096
    // pairs. Thick shapes multiply: a circle has 20 sides, so 20 * 3 = 60 lines.
    static const std::vector<CountCase> cases{
        {"line", [] { Debugger::DrawLine2D({0, 0}, {1, 0}, Red); }, 1},
        {"thick line, wide 1 density 10", [] { Debugger::DrawLine2D({0, 0}, {1, 0}, Red, 1, 10); }, 9},
        {"thick line, wide 1 density 4", [] { Debugger::DrawLine2D({0, 0}, {1, 0}, Red, 1, 4); }, 3},
        {"thick line, wide 0", [] { Debugger::DrawLine2D({0, 0}, {1, 0}, Red, 0, 10); }, 1},
        {"thick line, density 0", [] { Debugger::DrawLine2D({0, 0}, {1, 0}, Red, 1, 0); }, 1},
        {"thick line, negative width", [] { Debugger::DrawLine2D({0, 0}, {1, 0}, Red, -1, 10); }, 1},
        {"thick line, step too small to advance", [] { Debugger::DrawLine2D({0, 0}, {1, 0}, Red, 1, 1e10f); },
         1 + 2 * 4096},
        {"rect 2D", [] { Debugger::DrawRect2D({0, 0}, {2, 1}, Red); }, 4},
        {"thick rect 2D", [] { Debugger::DrawRect2D({0, 0}, {2, 1}, Red, 1, 4); }, 12},
        {"regular polygon, 0 sides", [] { Debugger::DrawRegularPolygon2D({0, 0}, 1, 0, Red); }, 0},
        {"regular polygon, -3 sides", [] { Debugger::DrawRegularPolygon2D({0, 0}, 1, -3, Red); }, 0},
        {"regular polygon, 5 sides", [] { Debugger::DrawRegularPolygon2D({0, 0}, 1, 5, Red); }, 5},
        {"circle 2D", [] { Debugger::DrawCircle2D({0, 0}, 1, Red); }, 20},
        {"thick circle 2D", [] { Debugger::DrawCircle2D({0, 0}, 1, Red, 1, 4); }, 60},
        {"polygon, one vertex", [] { Debugger::DrawPolygon2D(Red, 0, one); }, 0},
        {"polygon, no vertex", [] { Debugger::DrawPolygon2D(Red, 0, {}); }, 0},
        {"polygon, three vertices", [] { Debugger::DrawPolygon2D(Red, 0, triangle); }, 3},
        {"thick polygon", [] { Debugger::DrawPolygon2D(Red, 1, 4, 0, triangle); }, 9},
        {"rect 3D", [] { Debugger::DrawRect({0, 0, 0}, {1, 1}, Red); }, 4},
        {"circle 3D", [] { Debugger::DrawCircle({0, 0, 0}, {0, 1, 0}, 1, Red); }, 20},
        {"sphere in white", [] { Debugger::DrawSphere({0, 0, 0}, 1); }, 60},
        {"sphere", [] { Debugger::DrawSphere({0, 0, 0}, 1, Red, 1); }, 60},
        {"cylinder", [] { Debugger::DrawCylinder({0, 0, 0}, {0, 1, 0}, 1, 1, Red); }, 60},
        {"capsule", [] { Debugger::DrawCapsule({0, 0, 0}, {0, 1, 0}, 0.5f, 3, Red); }, 100},
        {"arrow by angle", [] { Debugger::DrawArrow({0, 0, 0}, 30.0f, Red); }, 7},
        {"arrow by 2D direction", [] { Debugger::DrawArrow({0, 0, 0}, Vector2{1, 1}, Red); }, 7},
        {"arrow by 3D direction", [] { Debugger::DrawArrow({0, 0, 0}, Vector3{0, 0, 1}, Red); }, 7},
    };
    return cases;
}

TEST_F(DebugDrawingTest, EachOperationDrawsItsNumberOfLines) {
    for (const auto& c : countCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(c.draw).size(), c.lines);
    }
}

TEST_F(DebugDrawingTest, SwitchedOffNothingIsDrawn) {
    Debugger::Enable = false;
    for (const auto& c : countCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Drawn(c.draw).empty());
    }
}

TEST_F(DebugDrawingTest, LinesCarryColourAndDuration) {
    // With four arguments the last is the duration. The five-argument calls of the count table use
    // that place for the width and put the density after it.
    auto lines = Drawn([] { Debugger::DrawLine2D({1, 2}, {3, 4}, Red, 2.5f); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].start, (Vector3{1, 2, 0}));
    EXPECT_EQ(lines[0].end, (Vector3{3, 4, 0}));
    EXPECT_EQ(lines[0].color, Red);
    EXPECT_EQ(lines[0].duration, 2.5f);

    for (const auto& line : Drawn([] { Debugger::DrawSphere({0, 0, 0}, 1); })) {
        EXPECT_EQ(line.color, Color::White());
        EXPECT_EQ(line.duration, 0);
    }
    for (const auto& line : Drawn([] { Debugger::DrawArrow({0, 0, 0}, 0.0f, Red); })) EXPECT_EQ(line.duration, 0);
}

TEST_F(DebugDrawingTest, ThickLineAddsParallelPairsInsideHalfTheWidth) {
    // The step is 1 / 4 = 0.25. The next offset, 0.5, is already half the width and is left out.
    // The parallel on the +y side comes first in its pair.
    ExpectLines(Drawn([] { Debugger::DrawLine2D({0, 0}, {2, 0}, Red, 1, 4); }),
                {{{0, 0, 0}, {2, 0, 0}}, {{0, 0.25f, 0}, {2, 0.25f, 0}}, {{0, -0.25f, 0}, {2, -0.25f, 0}}});
    // Equal ends have no normal: every parallel lies on the centre line.
    auto lines = Drawn([] { Debugger::DrawLine2D({1, 1}, {1, 1}, Red, 1, 10); });
    ASSERT_EQ(lines.size(), 9u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.start, (Vector3{1, 1, 0}));
        EXPECT_EQ(line.end, (Vector3{1, 1, 0}));
    }
}

TEST_F(DebugDrawingTest, OutlinesRunInTheirOrder) {
    // Starts at the top and runs clockwise.
    ExpectLines(Drawn([] { Debugger::DrawRegularPolygon2D({0, 0}, 1, 4, Red); }),
                {{{0, 1, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, -1, 0}}, {{0, -1, 0}, {-1, 0, 0}}, {{-1, 0, 0}, {0, 1, 0}}});
    const std::vector<Vector2> triangle{{0, 0}, {1, 0}, {0, 1}};
    // The closing side comes first, from the last vertex to the first.
    ExpectLines(Drawn([&] { Debugger::DrawPolygon2D(Red, 0, triangle); }),
                {{{0, 1, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}});
    // The second argument is a size, not a corner: {1, 1} plus {2, 3} ends at {3, 4}. The sides do
    // not run head to tail.
    ExpectLines(Drawn([] { Debugger::DrawRect2D({1, 1}, {2, 3}, Red); }),
                {{{1, 1, 0}, {3, 1, 0}}, {{3, 1, 0}, {3, 4, 0}}, {{1, 4, 0}, {3, 4, 0}}, {{1, 1, 0}, {1, 4, 0}}});
    // In 3D the size spreads over x and z, while y stays at 2.
    ExpectLines(Drawn([] { Debugger::DrawRect({1, 2, 3}, {2, 3}, Red); }),
                {{{1, 2, 3}, {3, 2, 3}}, {{1, 2, 3}, {1, 2, 6}}, {{3, 2, 3}, {3, 2, 6}}, {{1, 2, 6}, {3, 2, 6}}});
}

TEST_F(DebugDrawingTest, CircleLiesInThePlaneOfItsNormalAndStartsOnFirstPlaneVector) {
    struct Case {
        const char* what;
        Vector3 normal;
        // v1 equals cross(auxiliary axis, normal). For forward, up x forward is +x, so the first
        // point is {2, 0, 0}; for up, left x up is -z, which gives {0, 0, -2}.
        Vector3 first;  // center + v1 * radius
    };
    // Up is (almost) parallel to the normal up, so left is the auxiliary axis there.
    for (const Case& c : {Case{"up", {0, 1, 0}, {0, 0, -2}}, Case{"forward", {0, 0, 1}, {2, 0, 0}},
                          Case{"right", {1, 0, 0}, {0, 0, -2}}}) {
        SCOPED_TRACE(c.what);
        auto lines = Drawn([&] { Debugger::DrawCircle({0, 0, 0}, c.normal, 2, Red); });
        ASSERT_EQ(lines.size(), 20u);
        ExpectNear(lines.front().start, c.first, "first point");
        ExpectNear(lines.back().end, c.first, "closed");
        for (const auto& line : lines) {
            // A zero dot product puts the point in the plane through the centre, and length 2 puts
            // it on the circle.
            EXPECT_NEAR(Vector3::Dot(line.end, c.normal), 0, 1e-5f);
            EXPECT_NEAR(line.end.Length(), 2, 1e-5f);
        }
    }
}

TEST_F(DebugDrawingTest, CapsuleEndOutlinesTurnTowardsItsAuxiliaryCross) {
    // First end outline: starts at center + dir * (h' + radius), then turns towards cross(dir, axis).
    struct Case {
        const char* what;
        Vector3 dir;
        Vector3 turn;  // cross(dir, axis): up -> left gives +z, forward -> up gives -x
    };
    for (const Case& c : {Case{"up uses left", {0, 1, 0}, {0, 0, 1}}, Case{"forward uses up", {0, 0, 1}, {-1, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        auto lines = Drawn([&] { Debugger::DrawCapsule({0, 0, 0}, c.dir, 1, 4, Red); });
        ASSERT_EQ(lines.size(), 100u);
        // Radius 1 and height 4 leave h' = 4 / 2 - 1 = 1, so the outline starts 1 + 1 = 2 along
        // dir.
        ExpectNear(lines[0].start, c.dir * 2, "start");
        // One of the 20 steps is 2 pi / 20, about 0.314 radians.
        const float s = std::sin(0.31415927f), k = std::cos(0.31415927f);
        ExpectNear(lines[0].end, c.dir * (1 + k) + c.turn * s, "first step");
        // This outline's centre lies at -1 along dir, and adding the radius brings its start to 0.
        ExpectNear(lines[20].start, c.dir * 0, "second outline around center - dir * h'");
    }
}

TEST_F(DebugDrawingTest, ArrowOutlineWithDefaults) {
    // Along forward: side = cross(forward, up) * 0.5 = (-0.5, 0, 0), shaft 0.75.
    const Vector3 a{-0.15f, 0, 0}, b{0.15f, 0, 0}, c{0.15f, 0, 0.75f}, d{0.25f, 0, 0.75f}, tip{0, 0, 1},
        e{-0.25f, 0, 0.75f}, f{-0.15f, 0, 0.75f};
    const std::vector<std::pair<Vector3, Vector3>> outline{{a, b}, {b, c}, {c, d}, {d, tip}, {tip, e}, {e, f}, {f, a}};
    // The three forms must agree: a direction is normalised, so length 3 still gives a tip at 1, a
    // 2D y becomes z, and angle 0 means forward.
    ExpectLines(Drawn([] { Debugger::DrawArrow({0, 0, 0}, Vector3{0, 0, 3}, Red); }), outline);
    ExpectLines(Drawn([] { Debugger::DrawArrow({0, 0, 0}, Vector2{0, 1}, Red); }), outline);
    ExpectLines(Drawn([] { Debugger::DrawArrow({0, 0, 0}, 0.0f, Red); }), outline);

    auto right = Drawn([] { Debugger::DrawArrow({1, 2, 3}, 90.0f, Red, 2); });
    // Index 3 of the outline is the line from d to the tip. Angle 90 points along right and the
    // last argument is the length, so x goes from 1 to 1 + 2 = 3.
    ExpectNear(right[3].end, {3, 2, 3}, "tip along right");
    // Straight up there is no side: the outline collapses onto the axis.
    for (const auto& line : Drawn([] { Debugger::DrawArrow({0, 0, 0}, Vector3{0, 1, 0}, Red); })) {
        EXPECT_NEAR(line.start.x, 0, 1e-6f);
        EXPECT_NEAR(line.start.z, 0, 1e-6f);
    }
}

}  // namespace

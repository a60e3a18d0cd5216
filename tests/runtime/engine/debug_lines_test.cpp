/*
 * Checks how long a debug line stays visible by stepping the player with a chosen frame time and
 * counting the stored lines in each render. Lines and clock are shared static state, so both are
 * cleared around each test. Lines are drawn inside a frame's updates or between two frames, and
 * the counts show which renders still had them.
 */
#include "runtime/engine/debug_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "runtime/engine/player.h"
#include "runtime/engine/time.h"

namespace {

using engine::Color;
using engine::DebugLines;
using engine::Player;
using engine::Time;

struct DebugLinesTest : ::testing::Test {
    void SetUp() override {
        Player::Reset();
        DebugLines::Clear();
    }
    void TearDown() override {
        Player::Reset();
        DebugLines::Clear();
    }

    // Steps `frames` frames; `draw` runs in each frame's updates with the frame number. Returns the
    // number of lines each frame's render sees.
    static std::vector<std::size_t> VisibleAtRender(int frames, float frameTime, const std::function<void(int)>& draw) {
        std::vector<std::size_t> seen;
        // Both callbacks hold references to this function's locals and to `draw`, and they stay
        // registered after the return. A test has to call Player::Reset before it steps the player
        // again.
        Player::AddFrameUpdate([&] { draw(Time::FrameCount()); });
        Player::AddRender([&] { seen.push_back(DebugLines::Count()); });
        for (int i = 0; i < frames; ++i) Player::Step(frameTime);
        return seen;
    }
};

TEST_F(DebugLinesTest, LinesAreKeptForTheirFrameAndTheirDuration) {
    struct Case {
        const char* what;
        float duration;
        float frameTime;
        std::vector<std::size_t> seen;
    };
    // The length of `seen` also sets how many frames a case runs. With 0.25 s at 0.1 s a frame,
    // the line drawn in frame 1 has aged 0, 0.1 and 0.2 s at the first three renders and 0.3 s at
    // the fourth, where it is gone.
    const std::vector<Case> cases{
        {"no duration: its frame only", 0, 0.1f, {1, 0, 0}},
        {"0.25 s at 0.1 s a frame: three renders", 0.25f, 0.1f, {1, 1, 1, 0, 0}},
        {"negative: its frame only", -1, 0.1f, {1, 0}},
        {"not a number: its frame only", std::nanf(""), 0.1f, {1, 0}},
        {"shorter than a frame: its frame only", 0.05f, 0.1f, {1, 0}},
        {"no frame time: stays while the clock stands", 0.5f, 0, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player::Reset();
        DebugLines::Clear();
        auto seen = VisibleAtRender(static_cast<int>(c.seen.size()), c.frameTime, [&](int frame) {
            if (frame == 1) DebugLines::DrawLine({0, 0, 0}, {1, 0, 0}, Color::White(), c.duration);
        });
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(DebugLinesTest, LineDrawnBetweenFramesIsShownByTheNextFrame) {
    // This step ends before the line is drawn, so the line belongs to no running frame. The first
    // render afterwards counts 1 and the second 0.
    Player::Step(0.1f);
    DebugLines::DrawLine({0, 0, 0}, {0, 1, 0}, Color::Black());
    auto seen = VisibleAtRender(2, 0.1f, [](int) {});
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0}));
}

TEST_F(DebugLinesTest, KeepsWhatWasDrawnInOrderAndForgetsItOnAnEngineReset) {
    DebugLines::DrawLine({0, 0, 0}, {1, 2, 3}, Color{1, 0, 0, 1}, 4);
    DebugLines::DrawLine({4, 5, 6}, {7, 8, 9}, Color{0, 1, 0, 1});
    auto lines = DebugLines::Lines();
    // An assertion that stops the test, because the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].end, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(lines[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(lines[0].duration, 4);
    EXPECT_EQ(lines[1].start, (engine::Vector3{4, 5, 6}));
    EXPECT_EQ(lines[1].duration, 0);

    for (int i = 0; i < 10; ++i) Player::Step(0.1f);
    EXPECT_EQ(DebugLines::Count(), 1u);  // 1 s of its 4
    Player::Reset();                    // the clock starts over
    EXPECT_EQ(DebugLines::Count(), 0u);
}

}  // namespace

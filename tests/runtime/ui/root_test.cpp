/*
 * Checks how the content scale is derived from the screen size, a design size and a match mode.
 * Root and the player hold static state, so the fixture resets both before and after each test,
 * and no design size or screen carries over. The first test changes the screen and the design size
 * together, then the screen alone; the second sends unusable arguments and reads the earlier
 * settings back.
 */
#include "runtime/ui/root.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"

namespace ui {
namespace {

class RootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::Reset();
        Root::Reset();
    }
    void TearDown() override {
        Root::Reset();
        engine::Player::Reset();
    }
};

TEST_F(RootTest, ContentScaleByMatchModeFollowsTheScreen) {
    struct Case {
        int screenWidth, screenHeight;
        ScreenMatchMode mode;
        float scale;
    };
    // Width over 750 or height over 1500 gives the scale, and MatchWidthOrHeight takes the
    // smaller: 375 x 1500 offers 0.5 and 1, so 0.5 wins.
    const std::vector<Case> cases = {
        {1500, 1500, ScreenMatchMode::MatchWidth, 2.0f},         {1500, 1500, ScreenMatchMode::MatchHeight, 1.0f},
        {1500, 1500, ScreenMatchMode::MatchWidthOrHeight, 1.0f}, {375, 1500, ScreenMatchMode::MatchWidthOrHeight, 0.5f},
        {1080, 2400, ScreenMatchMode::MatchWidth, 1.44f},        {1080, 2400, ScreenMatchMode::MatchHeight, 1.6f},
    };
    EXPECT_FLOAT_EQ(Root::ContentScaleFactor(), 1.0f);  // no design size yet
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        Root::SetContentScale(750, 1500, c.mode);
        EXPECT_FLOAT_EQ(Root::ContentScaleFactor(), c.scale) << c.screenWidth << "x" << c.screenHeight;
    }
    engine::Screen::SetSize(2160, 4800);  // a later screen change is followed
    // The loop's last case left MatchHeight in force, so the height decides: 4800 / 1500 = 3.2,
    // where the width would give 2.88.
    EXPECT_FLOAT_EQ(Root::ContentScaleFactor(), 3.2f);
    EXPECT_EQ(Root::DesignWidth(), 750);
    EXPECT_EQ(Root::DesignHeight(), 1500);
    EXPECT_EQ(Root::MatchMode(), ScreenMatchMode::MatchHeight);
}

TEST_F(RootTest, UnusableDesignSizesAndModesAreRefusedAndChangeNothing) {
    Root::SetContentScale(750, 1500, ScreenMatchMode::MatchWidth);
    EXPECT_THROW(Root::SetContentScale(0, 1500, ScreenMatchMode::MatchWidth), std::invalid_argument);
    EXPECT_THROW(Root::SetContentScale(750, -1, ScreenMatchMode::MatchWidth), std::invalid_argument);
    // A cast can give the enum a value that none of its names has, so the mode needs a check at
    // run time just as the sizes do.
    EXPECT_THROW(Root::SetContentScale(750, 1500, static_cast<ScreenMatchMode>(3)), std::invalid_argument);
    EXPECT_EQ(Root::DesignWidth(), 750);
    EXPECT_EQ(Root::MatchMode(), ScreenMatchMode::MatchWidth);
}

}  // namespace
}  // namespace ui

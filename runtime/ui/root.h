#pragma once

#include <cstdint>

namespace ui {

// How the design size is scaled to the screen.
enum class ScreenMatchMode : std::int32_t {
    MatchWidthOrHeight = 0,  // the smaller of the two ratios: the whole design stays on screen
    MatchWidth = 1,
    MatchHeight = 2,
};

// The root of the UI: every UI is laid out in design pixels and drawn at the content scale.
class Root {
public:
    Root() = delete;

    // The scale follows the screen: it is worked out from the current screen size when read.
    // Sizes of 0 or less are refused with std::invalid_argument.
    static void SetContentScale(std::int32_t designWidth, std::int32_t designHeight, ScreenMatchMode matchMode);
    // Screen pixels per design pixel; 1 while no design size is set or the screen has no size.
    static float ContentScaleFactor();
    static std::int32_t DesignWidth();
    static std::int32_t DesignHeight();
    static ScreenMatchMode MatchMode();

    // For tests: no design size.
    static void Reset();
};

}  // namespace ui

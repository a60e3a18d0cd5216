#pragma once

#include <cstdint>

#include "runtime/ui/root.h"

namespace ui {

// How the UI's design pixels map to the screen, set by scripts and applied to the root at once
// (ApplyChange): a constant number of screen pixels per design pixel, or the design resolution
// scaled to the screen by the match mode.
class ContentScaler {
public:
    enum class ScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ContentScaler() = delete;

    static inline ScaleMode Mode = ScaleMode::ScaleWithScreenSize;
    static inline std::int32_t DesignResolutionX = 750;
    static inline std::int32_t DesignResolutionY = 1500;
    static inline ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    static inline float ConstantScaleFactor = 1;

    // Hands the settings to the root; std::invalid_argument for a resolution or factor of 0 or less
    // (the root keeps its scale then).
    static void ApplyChange();
    // Screen pixels per design pixel now.
    static float ScaleFactor() { return Root::ContentScaleFactor(); }
    // The defaults again; for tests.
    static void Reset();
};

}  // namespace ui

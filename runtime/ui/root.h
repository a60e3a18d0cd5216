#pragma once

#include <cstdint>
#include <memory>

#include "runtime/ui/component.h"

namespace ui {

// How the design size is scaled to the screen.
enum class ScreenMatchMode : std::int32_t {
    MatchWidthOrHeight = 0,  // the smaller of the two ratios: the whole design stays on screen
    MatchWidth = 1,
    MatchHeight = 2,
};

// The root of the UI on the stage: every UI is laid out in design pixels and drawn at the content
// scale. The root's display scale is the content scale and its size is the screen's in design
// pixels; it raises its size-changed event when either changes.
class Root : public Component {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    explicit Root(Passkey) {}

    // The root of the stage, made on first use (again after the engine was reset).
    static std::shared_ptr<Root> Instance();
    static bool HasInstance();

    // The scale follows the screen: it is worked out from the current screen size when read.
    // Sizes of 0 or less are refused with std::invalid_argument.
    static void SetContentScale(std::int32_t designWidth, std::int32_t designHeight, ScreenMatchMode matchMode);
    // Screen pixels per design pixel; 1 while no design size is set or the screen has no size.
    static float ContentScaleFactor();
    static std::int32_t DesignWidth();
    static std::int32_t DesignHeight();
    static ScreenMatchMode MatchMode();

    // Takes the screen size and content scale as they are now; the stage calls it every frame.
    void ApplyScreen();

    // For tests: no design size, and the root is made anew on next use.
    static void Reset();

    void Dispose() override;

private:
    float _appliedScale = 0;
};

}  // namespace ui

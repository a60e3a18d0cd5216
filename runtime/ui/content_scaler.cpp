/*
 * Passes the shared scaling settings to the UI root as the mode demands; neither a changed setting
 * nor a reset reaches the root before ApplyChange runs.
 */
#include "runtime/ui/content_scaler.h"

#include <stdexcept>
#include <string>

namespace ui {

void ContentScaler::ApplyChange() {
    switch (Mode) {
        case ScaleMode::ConstantPixelSize: Root::SetConstantContentScale(ConstantScaleFactor); return;
        case ScaleMode::ScaleWithScreenSize: Root::SetContentScale(DesignResolutionX, DesignResolutionY, MatchMode); return;
    }
    // Both named modes return above, so only a number cast into the enum gets here.
    throw std::invalid_argument("unknown scale mode " + std::to_string(static_cast<std::int32_t>(Mode)));
}

void ContentScaler::Reset() {
    Mode = ScaleMode::ScaleWithScreenSize;
    DesignResolutionX = 750;
    DesignResolutionY = 1500;
    MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    ConstantScaleFactor = 1;
}

}  // namespace ui

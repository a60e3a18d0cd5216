#pragma once

#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

namespace ui {
class Object;
}

namespace Tovik {

// Fits a fixed design size to the current screen, and scales backdrops up so they cover it.
class UIHelper {
public:
    UIHelper() = delete;

    // The design size turned to the screen's orientation and stretched to its aspect ratio: x is the
    // width, y the height. A screen wider than the design (by more than the tolerance) widens the
    // design only with `fullIfWideScreen`.
    static engine::Vector2 GetAdaptFullSize(float designWidth, float designHeight, bool fullIfWideScreen);

    // Scales a backdrop of `width` x `height` design units up (never down) so it covers the adapted
    // full-screen size; z stays 1.
    static void FullScreen(engine::Transform& transform, float designWidth, float designHeight, float width, float height);
    // The same for a UI object of its current size.
    static void FullScreen(ui::Object& gObject, float designWidth, float designHeight);

private:
    // The larger of the two ratios of the adapted size to the backdrop's; 0 when it cannot cover it.
    static float coverScale(float designWidth, float designHeight, float width, float height);

    static constexpr float Epsilon = 0.01f;  // aspect-ratio tolerance
};

}  // namespace Tovik

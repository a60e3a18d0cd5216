/*
 * Works out how large the UI must be to fill the current screen, and enlarges backdrops to match.
 * GetAdaptFullSize turns the design to the screen's orientation, then lengthens one of its sides.
 * coverScale calls it with the flag set and reduces the result to one factor, which both
 * FullScreen overloads apply.
 */
#include "presentation/ui/ui_helper.h"

#include <cmath>

#include "runtime/engine/screen.h"
#include "runtime/ui/object.h"

namespace Tovik {

engine::Vector2 UIHelper::GetAdaptFullSize(float designWidth, float designHeight, bool fullIfWideScreen) {
    const float W = static_cast<float>(engine::Screen::Width());
    const float H = static_cast<float>(engine::Screen::Height());
    const bool landscape = W > H;
    const bool portraitDesign = designWidth <= designHeight;
    float w = designWidth, h = designHeight;
    // True for both mismatches: a landscape screen with a portrait design, and a portrait or
    // square screen with a landscape design.
    if (landscape == portraitDesign) std::swap(w, h);
    // No aspect to match: a screen or design without a size keeps the (turned) design size.
    if (!(W > 0 && H > 0 && w > 0 && h > 0)) return {w, h};
    const float r = w / h;
    const float R = W / H;
    if (landscape) {
        // A 720x1280 design on a 2400x1080 screen was turned to 1280x720: r is 1.78 and R is 2.22,
        // so w becomes 1600. On 1024x768 h becomes 960, but only with the flag.
        if (r <= R + Epsilon) w = w * (R / r);
        else if (fullIfWideScreen) h = w / R;
    } else {
        if (R <= r + Epsilon) h = h * (r / R);
        else if (fullIfWideScreen) w = R * h;
    }
    return {w, h};
}

float UIHelper::coverScale(float designWidth, float designHeight, float width, float height) {
    const engine::Vector2 size = GetAdaptFullSize(designWidth, designHeight, true);
    const float sx = size.x / width;
    const float sy = size.y / height;
    // The larger ratio covers both axes; the backdrop may overhang on the other one.
    const float s = sx > sy ? sx : sy;
    // A backdrop without a size cannot be scaled to cover anything.
    return std::isfinite(s) ? s : 0;
}

void UIHelper::FullScreen(engine::Transform& transform, float designWidth, float designHeight, float width, float height) {
    const float s = coverScale(designWidth, designHeight, width, height);
    // At 1 or below the present scale stays as it is; it is not reset to 1.
    if (s > 1) transform.SetLocalScale({s, s, 1});
}

void UIHelper::FullScreen(ui::Object& gObject, float designWidth, float designHeight) {
    const float s = coverScale(designWidth, designHeight, gObject.Width(), gObject.Height());
    if (s > 1) gObject.SetScale(s, s);
}

}  // namespace Tovik

#include "runtime/ui/color_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// Luminance weights.
constexpr float LR = 0.299f, LG = 0.587f, LB = 0.114f;

float amount(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

engine::ColorMatrix ColorFilter::Identity() {
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

engine::ColorMatrix ColorFilter::Concat(const engine::ColorMatrix& a, const engine::ColorMatrix& b) {
    // Both as 5 x 5 matrices with a last row (0 0 0 0 1).
    engine::ColorMatrix r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            float v = j == 4 ? a[static_cast<std::size_t>(i * 5 + 4)] : 0.0f;
            for (int k = 0; k < 4; ++k) v += a[static_cast<std::size_t>(i * 5 + k)] * b[static_cast<std::size_t>(k * 5 + j)];
            r[static_cast<std::size_t>(i * 5 + j)] = v;
        }
    }
    return r;
}

void ColorFilter::SetMatrix(const engine::ColorMatrix& m) {
    if (!std::all_of(m.begin(), m.end(), [](float v) { return std::isfinite(v); })) return;
    _matrix = m;
    changed();
}

void ColorFilter::concat(const engine::ColorMatrix& m) {
    _matrix = Concat(m, _matrix);
    changed();
}

void ColorFilter::Reset() {
    _matrix = Identity();
    changed();
}

void ColorFilter::Invert() { concat({-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0}); }

void ColorFilter::AdjustBrightness(float value) {
    const float v = amount(value);
    concat({1, 0, 0, 0, v, 0, 1, 0, 0, v, 0, 0, 1, 0, v, 0, 0, 0, 1, 0});
}

void ColorFilter::AdjustContrast(float value) {
    const float s = amount(value) + 1, o = 0.5f * (1 - s);
    concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorFilter::AdjustSaturation(float value) {
    const float s = amount(value) + 1, t = 1 - s;
    const float r = t * LR, g = t * LG, b = t * LB;
    concat({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorFilter::AdjustHue(float value) {
    // A turn of the colour around the gray axis, by up to half a circle either way.
    const float a = amount(value) * std::numbers::pi_v<float>;
    const float c = std::cos(a), s = std::sin(a);
    // Weights of the hue turn that keep grays gray (each row sums to 1 at any angle).
    constexpr float R = 0.213f, G = 0.715f, B = 0.072f;
    concat({R + c * (1 - R) - s * R, G - c * G - s * G, B - c * B + s * (1 - B), 0, 0,
            R - c * R + s * 0.143f, G + c * (1 - G) + s * 0.140f, B - c * B - s * 0.283f, 0, 0,
            R - c * R - s * (1 - R), G - c * G + s * G, B + c * (1 - B) + s * B, 0, 0,
            0, 0, 0, 1, 0});
}

void ColorFilter::Tint(engine::Color color, float amountValue) {
    const float k = std::isfinite(amountValue) ? std::clamp(amountValue, 0.0f, 1.0f) : 0.0f;
    const float q = 1 - k;
    // Each channel becomes the pixel's lightness times the tint's channel, mixed in by `k`.
    concat({q + k * color.r * LR, k * color.r * LG, k * color.r * LB, 0, 0,
            k * color.g * LR, q + k * color.g * LG, k * color.g * LB, 0, 0,
            k * color.b * LR, k * color.b * LG, q + k * color.b * LB, 0, 0,
            0, 0, 0, 1, 0});
}

}  // namespace ui

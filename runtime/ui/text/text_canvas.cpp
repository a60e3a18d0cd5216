/*
 * Draws glyphs, filled boxes and scaled texture regions into a pixel buffer in memory. The drawing
 * methods work out which pixels they touch, and blend composites each one over what is already
 * there, so the order of calls decides what lies on top. The buffer runs top row first, and
 * BottomUp makes a flipped copy.
 */
#include "runtime/ui/text/text_canvas.h"

#include <algorithm>
#include <cmath>

namespace ui {

// The buffer is sized from the clamped members, not the arguments, so _width and _height must stay
// declared before _pixels.
TextCanvas::TextCanvas(int width, int height)
    : _width(std::clamp(width, 1, MaxSide)), _height(std::clamp(height, 1, MaxSide)),
      _pixels(static_cast<std::size_t>(_width) * _height, engine::Color8{0, 0, 0, 0}) {}

void TextCanvas::blend(int x, int y, engine::Color c, float alpha) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || alpha <= 0) return;
    engine::Color8& d = _pixels[static_cast<std::size_t>(y) * _width + x];
    const float sa = std::clamp(alpha * c.a, 0.0f, 1.0f);
    const float da = d.a / 255.0f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](float s, std::uint8_t dst) {
        // Colours are stored unmultiplied, hence the division by the resulting alpha. Over a
        // transparent pixel da is 0 and oa equals sa, so the colour stays s and is not darkened;
        // only its alpha is partial.
        const float v = (s * sa + dst / 255.0f * da * (1 - sa)) / oa;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
}

void TextCanvas::DrawGlyph(const Glyph& g, float penX, float baseline, engine::Color color, bool takesColor, float shear) {
    const bool coverage = !g.Alpha.empty();
    if (!coverage && g.Pixels.empty()) return;
    const float left = penX + g.Left;
    const int top = static_cast<int>(std::lround(baseline - g.Top));
    for (int row = 0; row < g.Height; ++row) {
        const int y = top + row;
        if (y < 0 || y >= _height) continue;
        // Each row shifts as a whole: with a shear of 0.2, a row 10 pixels above the baseline
        // moves 2 pixels right, and rows below it move left.
        const int x0 = static_cast<int>(std::lround(left + shear * (baseline - static_cast<float>(y))));
        for (int col = 0; col < g.Width; ++col) {
            const std::size_t k = static_cast<std::size_t>(row) * g.Width + col;
            if (coverage) {
                blend(x0 + col, y, color, g.Alpha[k] / 255.0f);
            } else {
                const auto p = g.Pixels[k];
                // A glyph with its own colours still takes the text's alpha, so it fades with the
                // text.
                const engine::Color own = takesColor ? color : engine::Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, color.a};
                blend(x0 + col, y, own, p.a / 255.0f);
            }
        }
    }
}

void TextCanvas::FillRect(float x, float y, float w, float h, engine::Color color) {
    // Edges round outwards, and partly covered pixels get the full colour: x 1.2 with width 2
    // fills columns 1 to 3.
    const int x0 = std::max(0, static_cast<int>(std::floor(x))), y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(x + w))), y1 = std::min(_height, static_cast<int>(std::ceil(y + h)));
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) blend(xx, yy, color, 1);
}

void TextCanvas::DrawImage(const engine::Texture& texture, engine::IntRect r, engine::Rect dest) {
    if (r.width <= 0 || r.height <= 0 || dest.width <= 0 || dest.height <= 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(dest.x))), y0 = std::max(0, static_cast<int>(std::floor(dest.y)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(dest.x + dest.width)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(dest.y + dest.height)));
    for (int y = y0; y < y1; ++y) {
        const float v = (y + 0.5f - dest.y) / dest.height;
        // Samples at pixel centres, taking the nearest texel. Outward rounding can put a centre
        // just outside dest, so the clamp keeps the sample within the region.
        const int sy = r.y + std::clamp(static_cast<int>(v * r.height), 0, r.height - 1);
        for (int x = x0; x < x1; ++x) {
            const float u = (x + 0.5f - dest.x) / dest.width;
            const int sx = r.x + std::clamp(static_cast<int>(u * r.width), 0, r.width - 1);
            // The region counts rows from the top and the texture from the bottom, so the row is
            // flipped.
            const auto t = texture.Texel(sx, texture.Height() - 1 - sy);
            blend(x, y, {t.r / 255.0f, t.g / 255.0f, t.b / 255.0f, 1}, t.a / 255.0f);
        }
    }
}

std::vector<engine::Color8> TextCanvas::BottomUp() const {
    std::vector<engine::Color8> out(_pixels.size());
    for (int y = 0; y < _height; ++y)
        std::copy_n(_pixels.begin() + static_cast<std::ptrdiff_t>(y) * _width, _width,
                    out.begin() + static_cast<std::ptrdiff_t>(_height - 1 - y) * _width);
    return out;
}

}  // namespace ui

#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/text/base_font.h"

namespace ui {

// A picture in straight-alpha RGBA, row 0 the top row, that text is drawn into over transparency.
class TextCanvas {
public:
    // Neither side beyond this many pixels: what lies past it is cut.
    static constexpr int MaxSide = 4096;

    TextCanvas(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<engine::Color8>& Pixels() const { return _pixels; }

    // A glyph with its pen at (penX, baseline): in `color` when the font's glyphs take the text's colour,
    // else in their own times its alpha; leaning `shear` pixels right per pixel above the baseline.
    void DrawGlyph(const Glyph& glyph, float penX, float baseline, engine::Color color, bool takesColor, float shear);
    void FillRect(float x, float y, float width, float height, engine::Color color);
    // A region (pixels from the top left) of a texture scaled into a rectangle of the canvas.
    void DrawImage(const engine::Texture& texture, engine::IntRect region, engine::Rect dest);
    // The rows bottom first, as textures keep them.
    std::vector<engine::Color8> BottomUp() const;

private:
    void blend(int x, int y, engine::Color color, float alpha);

    int _width;
    int _height;
    std::vector<engine::Color8> _pixels;
};

}  // namespace ui

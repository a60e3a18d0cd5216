#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/font.h"

namespace ui {

// One character's picture as a font hands it to text layout and drawing, in pixels at the size asked
// for. Left and Top place the picture from the pen on the baseline (Top upward); Advance moves the pen.
struct Glyph {
    float Advance = 0;
    int Width = 0;
    int Height = 0;
    float Left = 0;
    float Top = 0;
    // Coverage (fonts drawn in the text's colour) or colours (bitmap fonts that keep theirs), row 0 the
    // top row; empty for a character with nothing to draw (a space).
    std::vector<std::uint8_t> Alpha;
    std::vector<engine::Color8> Pixels;
};

// A line's measures at a size, in pixels.
struct FontMetrics {
    float Ascent = 0;
    float Descent = 0;
    float LineHeight = 0;
};

// What texts are laid out and drawn with: a dynamic font over a font file, or a bitmap font of a
// package. Sizes are pixels of the em; a size outside 1..MaxSize is clamped.
class BaseFont {
public:
    static constexpr int MaxSize = engine::Font::MaxPixelSize;

    explicit BaseFont(std::string name) : _name(std::move(name)) {}
    virtual ~BaseFont() = default;
    BaseFont(const BaseFont&) = delete;
    BaseFont& operator=(const BaseFont&) = delete;

    const std::string& Name() const { return _name; }
    // False once what it draws from is gone: texts in it draw nothing.
    virtual bool IsAlive() const = 0;
    virtual FontMetrics Metrics(int size) const = 0;
    virtual float Advance(char32_t character, int size) const = 0;
    virtual bool HasCharacter(char32_t character) const = 0;
    // Null for a character the font cannot draw.
    virtual std::shared_ptr<const Glyph> GetGlyph(char32_t character, int size) const = 0;
    // Whether the glyphs take the text's colour; bitmap fonts with coloured glyphs keep their own.
    virtual bool TakesTextColor() const { return true; }
    // The font file behind a dynamic font; null for the others.
    virtual engine::Ref<engine::Font> EngineFont() const { return {}; }

    static int ClampSize(int size) { return size < 1 ? 1 : size > MaxSize ? MaxSize : size; }

private:
    std::string _name;
};

}  // namespace ui

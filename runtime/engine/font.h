#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/object.h"

struct FT_FaceRec_;  // FreeType's face, kept out of this header

namespace engine {

// Where the lines of a text sit across its width.
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

// A text laid out and drawn into 8-bit coverage, row 0 the bottom row, as an Alpha8 texture wants it.
struct TextImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Alpha;
    // Distance from the top edge to the first line's baseline, in pixels.
    int Ascent = 0;
};

// One character drawn alone into 8-bit coverage, row 0 the top row; Left and Top place the picture from
// the pen on the baseline (Top upward), Advance moves the pen.
struct GlyphImage {
    int Width = 0;
    int Height = 0;
    int Left = 0;
    int Top = 0;
    int Advance = 0;
    std::vector<std::uint8_t> Alpha;
};

// A TrueType or OpenType font file, drawn at any pixel size. Text is UTF-8; a byte sequence that is
// not UTF-8 draws as U+FFFD, a character the font lacks as the font's missing-glyph box.
class Font : public Object {
public:
    // Throws with a clear message when the bytes are not a font FreeType can read.
    Font(std::string name, std::span<const std::uint8_t> bytes);
    ~Font() override;
    static Ref<Font> Create(std::string name, std::span<const std::uint8_t> bytes) {
        return Object::Make<Font>(std::move(name), bytes);
    }

    std::string FamilyName() const;
    // Whether this font itself draws the character (its fallback not asked).
    bool HasCharacter(char32_t character) const;

    // Characters this font lacks are drawn from the fallback at the same size, on the same baseline (a
    // CJK font without Latin letters, say, with a Latin font). The fallback's own fallback is not asked.
    const Ref<Font>& Fallback() const { return _fallback; }
    // The font itself is no fallback.
    void SetFallback(Ref<Font> fallback) { _fallback = fallback.Get() == this ? Ref<Font>() : std::move(fallback); }

    // Sizes are in pixels of the em, 1 to MaxPixelSize; line spacing multiplies the font's line height.
    static constexpr int MaxPixelSize = 512;
    int LineHeight(int pixelSize) const;
    // From the baseline up to the tallest and down to the lowest glyph, in pixels.
    int Ascent(int pixelSize) const;
    int Descent(int pixelSize) const;
    // The pen move of one character (from the fallback when only that has it); 0 when none draws it.
    int Advance(char32_t character, int pixelSize) const;
    GlyphImage RenderGlyph(char32_t character, int pixelSize) const;
    // The width and height of the laid-out text, without drawing it. A wrap width above 0 breaks lines
    // that would be wider: after spaces, around CJK characters, or inside a word too long for a line.
    struct Extent {
        int Width = 0;
        int Height = 0;
    };
    Extent Measure(std::string_view text, int pixelSize, float lineSpacing = 1, int wrapWidth = 0) const;
    // Throws when the picture would be larger than a texture may be.
    TextImage Render(std::string_view text, int pixelSize, float lineSpacing = 1,
                     TextAlignment alignment = TextAlignment::Left, int wrapWidth = 0) const;

protected:
    void destroyNow() override;

private:
    struct Face;
    struct Layout;
    Layout layout(std::string_view text, int pixelSize, float lineSpacing, int wrapWidth) const;
    Face& face() const;
    // The face that draws the character at the size: this font's, or its fallback's when only that has it.
    ::FT_FaceRec_* faceFor(char32_t character, int pixelSize) const;

    std::unique_ptr<Face> _face;
    Ref<Font> _fallback;
};

// Lines may break before and after these (ideographs, kana, hangul, full-width forms).
bool BreaksAroundCharacter(char32_t character);
// Closing punctuation: never the first character of a wrapped line.
bool ClosesLine(char32_t character);

// The characters of UTF-8 text; a broken sequence gives U+FFFD and goes on after its first byte.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine

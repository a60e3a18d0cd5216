/*
 * Turns UTF-8 text into pixel extents and 8-bit coverage pictures through FreeType. Measure and
 * Render both go through layout, which decodes the text, splits it at newlines, wraps it and adds
 * up the pen moves, so they agree on where lines break. Characters are looked up by faceFor, which
 * picks this font's face or the fallback's. A face holds one current size and one glyph slot, both
 * overwritten by the next use, so the size is set first and a glyph is read before another is
 * loaded.
 */
#include "runtime/engine/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "runtime/engine/exception.h"
#include "runtime/engine/texture.h"

namespace engine {

namespace {

// One FreeType library for the process; fonts are used on the main thread only.
FT_Library library() {
    // Built on the first call; if starting FreeType throws, the static stays uninitialised and the
    // next call tries again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw Exception("the font engine could not start");
        return l;
    }();
    return lib;
}

int checkedSize(int pixelSize) {
    if (pixelSize < 1 || pixelSize > Font::MaxPixelSize)
        throw Exception("a font size must be 1 to " + std::to_string(Font::MaxPixelSize) + " pixels, not " +
                        std::to_string(pixelSize));
    return pixelSize;
}

// FreeType's metrics are in 1/64 pixel. Rounding up turns 65 into (65 + 63) >> 6 = 2, while 64
// stays 1.
int ceil26(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
// The shift rounds towards minus infinity, also below zero: a descender of -65 gives -2, which
// callers negate to a depth of 2 whole pixels.
int floor26(FT_Pos v) { return static_cast<int>(v >> 6); }

}  // namespace

// The lead byte gives the number of continuation bytes and its own low bits; each continuation
// byte adds six more. E2 82 AC starts at 2, becomes 0x82 and ends as U+20AC. Text cut off in
// mid-sequence fails the length test before a byte past the end is read.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t least[4] = {0, 0x80, 0x800, 0x10000};
        // C0 80 is rejected here: it decodes to 0, but a two-byte form must reach 0x80. Testing ok
        // first also keeps extra = -1 from indexing the table.
        if (ok && (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

struct Font::Face {
    std::vector<std::uint8_t> bytes;  // FreeType reads from them for the face's life
    FT_Face face = nullptr;
    int size = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    void setSize(int pixelSize) {
        // The size starts at 0, which checkedSize never passes, so the first call reaches
        // FreeType. It is recorded after success, so a failed size is tried again.
        if (size == pixelSize) return;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            throw Exception("the font cannot be drawn at " + std::to_string(pixelSize) + " pixels");
        size = pixelSize;
    }
};

struct Font::Layout {
    struct Line {
        std::vector<char32_t> characters;
        int width = 0;
    };
    std::vector<Line> lines;
    int ascent = 0, descent = 0, lineHeight = 0, width = 0, height = 0;
};

Font::Font(std::string name, std::span<const std::uint8_t> bytes) : Object(std::move(name)), _face(std::make_unique<Face>()) {
    _face->bytes.assign(bytes.begin(), bytes.end());
    if (_face->bytes.empty() ||
        FT_New_Memory_Face(library(), _face->bytes.data(), static_cast<FT_Long>(_face->bytes.size()), 0, &_face->face) != 0)
        throw Exception("'" + Object::Name() + "' is not a TrueType or OpenType font that can be read");
    if (!FT_IS_SCALABLE(_face->face)) throw Exception("'" + Object::Name() + "' is not a scalable font");
}

Font::~Font() = default;

// The face closes here, though references to the object may remain. faceFor therefore asks Alive()
// before it reaches into a fallback's _face, which is null from now on.
void Font::destroyNow() {
    _face.reset();
    _fallback.Reset();
    Object::destroyNow();
}

Font::Face& Font::face() const {
    CheckAlive();
    return *_face;
}

std::string Font::FamilyName() const { return face().face->family_name ? face().face->family_name : ""; }

bool Font::HasCharacter(char32_t character) const { return FT_Get_Char_Index(face().face, character) != 0; }

// The own glyph comes first, then a living fallback's. When neither has the character the own face
// is returned, whose glyph 0 is the missing-glyph box. The fallback is sized here, but this font's
// own face is not: callers must have called setSize on it already.
FT_Face Font::faceFor(char32_t character, int pixelSize) const {
    Face& own = face();
    if (FT_Get_Char_Index(own.face, character) != 0 || !_fallback.Alive()) return own.face;
    Face& other = *_fallback->_face;
    if (FT_Get_Char_Index(other.face, character) == 0) return own.face;
    other.setSize(pixelSize);
    return other.face;
}

int Font::LineHeight(int pixelSize) const {
    Face& f = face();
    f.setSize(checkedSize(pixelSize));
    return ceil26(f.face->size->metrics.height);
}

int Font::Ascent(int pixelSize) const {
    Face& f = face();
    f.setSize(checkedSize(pixelSize));
    return ceil26(f.face->size->metrics.ascender);
}

int Font::Descent(int pixelSize) const {
    Face& f = face();
    f.setSize(checkedSize(pixelSize));
    return -floor26(f.face->size->metrics.descender);
}

int Font::Advance(char32_t character, int pixelSize) const {
    face().setSize(checkedSize(pixelSize));
    const FT_Face glyphFace = faceFor(character, pixelSize);
    return FT_Load_Char(glyphFace, character, FT_LOAD_DEFAULT) != 0 ? 0 : ceil26(glyphFace->glyph->advance.x);
}

GlyphImage Font::RenderGlyph(char32_t character, int pixelSize) const {
    face().setSize(checkedSize(pixelSize));
    GlyphImage image;
    const FT_Face glyphFace = faceFor(character, pixelSize);
    if (FT_Load_Char(glyphFace, character, FT_LOAD_RENDER) != 0) return image;
    const FT_GlyphSlot g = glyphFace->glyph;
    image.Advance = ceil26(g->advance.x);
    const FT_Bitmap& bm = g->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return image;
    image.Width = static_cast<int>(bm.width);
    image.Height = static_cast<int>(bm.rows);
    image.Left = g->bitmap_left;
    image.Top = g->bitmap_top;
    image.Alpha.resize(static_cast<std::size_t>(image.Width) * image.Height);
    for (int row = 0; row < image.Height; ++row)
        for (int col = 0; col < image.Width; ++col)
            image.Alpha[static_cast<std::size_t>(row) * image.Width + col] = bm.buffer[static_cast<std::ptrdiff_t>(row) * bm.pitch + col];
    return image;
}

bool BreaksAroundCharacter(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool ClosesLine(char32_t c) {
    static constexpr std::u32string_view marks = U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300D\u300F\u300B\u3011\u2019\u201D";
    return marks.find(c) != std::u32string_view::npos;
}

// Splits at newlines first, then wraps each hard line greedily. With a wrap width of 50 and
// characters 10 wide, "abc defg" fits "abc d" at 50; "e" would make 60, so the line goes back to
// the break recorded after the space, leaving "abc" and starting the next line with "d". Carriage
// returns are dropped, and an empty line stays as a line without characters.
Font::Layout Font::layout(std::string_view text, int pixelSize, float lineSpacing, int wrapWidth) const {
    Face& f = face();
    f.setSize(checkedSize(pixelSize));
    if (!std::isfinite(lineSpacing) || lineSpacing < 0 || lineSpacing > 100)
        throw Exception("line spacing must be 0 to 100, not " + std::to_string(lineSpacing));
    Layout l;
    l.ascent = ceil26(f.face->size->metrics.ascender);
    l.descent = -floor26(f.face->size->metrics.descender);
    l.lineHeight = static_cast<int>(std::lround(ceil26(f.face->size->metrics.height) * lineSpacing));
    auto advance = [&](char32_t c) {
        const FT_Face face = faceFor(c, pixelSize);
        return FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0 ? 0 : ceil26(face->glyph->advance.x);
    };
    std::vector<std::vector<char32_t>> hard(1);
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') hard.emplace_back();
        else if (c != U'\r') hard.back().push_back(c);
    }
    for (auto& characters : hard) {
        l.lines.emplace_back();
        long long width = 0;
        // Where the current line may end: characters [0, breakAt) stay, the rest moves down.
        std::size_t breakAt = 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const char32_t c = characters[i];
            auto breaksBefore = [&](const std::vector<char32_t>& line) {
                if (line.empty()) return false;
                const char32_t prev = line.back();
                // One breakable neighbour is enough, so U+4E2D next to "A" may split on either
                // side. Unless a space comes before it, a closing mark stays with the preceding
                // character.
                return prev == U' ' || ((BreaksAroundCharacter(prev) || BreaksAroundCharacter(c)) && !ClosesLine(c) && c != U' ');
            };
            const int w = advance(c);
            if (breaksBefore(l.lines.back().characters)) breakAt = l.lines.back().characters.size();
            auto& line = l.lines.back().characters;
            // A space does not start a new line even when it overruns; it hangs there and is
            // trimmed when the next character wraps. An empty line takes a character however wide,
            // so a very narrow wrap width gives one character per line.
            if (wrapWidth > 0 && c != U' ' && !line.empty() && width + w > wrapWidth) {
                // With no break recorded, a single word fills the line and is cut right before c.
                const std::size_t keep = breakAt > 0 ? breakAt : line.size();
                std::vector<char32_t> rest(line.begin() + static_cast<std::ptrdiff_t>(keep), line.end());
                line.resize(keep);
                while (!line.empty() && line.back() == U' ') line.pop_back();
                while (!rest.empty() && rest.front() == U' ') rest.erase(rest.begin());
                l.lines.emplace_back();
                l.lines.back().characters = std::move(rest);
                width = 0;
                for (char32_t r : l.lines.back().characters) width += advance(r);
                breakAt = breaksBefore(l.lines.back().characters) ? l.lines.back().characters.size() : 0;
            }
            l.lines.back().characters.push_back(c);
            width += w;
            if (width > Texture2D::MaxSize) throw Exception("the text is too wide to draw");
        }
    }
    for (auto& line : l.lines) {
        long long width = 0;
        for (char32_t c : line.characters) width += advance(c);
        line.width = static_cast<int>(width);
        l.width = std::max(l.width, line.width);
    }
    // The hard split yields at least one line, so the subtraction cannot wrap round. Three lines
    // at line height 20, ascent 15 and descent 5 give 2 * 20 + 15 + 5 = 60.
    const long long height =
        static_cast<long long>(l.lines.size() - 1) * l.lineHeight + l.ascent + l.descent;
    if (height > Texture2D::MaxSize) throw Exception("the text is too tall to draw");
    l.height = static_cast<int>(height);
    return l;
}

Font::Extent Font::Measure(std::string_view text, int pixelSize, float lineSpacing, int wrapWidth) const {
    const Layout l = layout(text, pixelSize, lineSpacing, wrapWidth);
    return {l.width, l.height};
}

TextImage Font::Render(std::string_view text, int pixelSize, float lineSpacing, TextAlignment alignment,
                       int wrapWidth) const {
    const Layout l = layout(text, pixelSize, lineSpacing, wrapWidth);
    TextImage image;
    image.Width = std::max(1, l.width);
    image.Height = std::max(1, l.height);
    image.Ascent = l.ascent;
    image.Alpha.assign(static_cast<std::size_t>(image.Width) * image.Height, 0);
    for (std::size_t li = 0; li < l.lines.size(); ++li) {
        const auto& line = l.lines[li];
        // In a text 100 wide, a line of 41 starts at 29 when centred and at 59 when right-aligned.
        int penX = alignment == TextAlignment::Left     ? 0
                   : alignment == TextAlignment::Center ? (l.width - line.width) / 2
                                                        : l.width - line.width;
        const int baseline = l.ascent + static_cast<int>(li) * l.lineHeight;  // from the top
        for (char32_t c : line.characters) {
            const FT_Face glyphFace = faceFor(c, pixelSize);
            // A glyph that fails to load is skipped without moving the pen, just as layout counted
            // it as 0 wide.
            if (FT_Load_Char(glyphFace, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = glyphFace->glyph;
            const FT_Bitmap& bm = g->bitmap;
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                for (unsigned row = 0; row < bm.rows; ++row) {
                    const int top = baseline - g->bitmap_top + static_cast<int>(row);
                    // Ink can reach outside the measured box, since widths come from pen moves
                    // rather than glyph shapes; such pixels are cut off.
                    if (top < 0 || top >= image.Height) continue;
                    const int y = image.Height - 1 - top;  // bottom row first
                    for (unsigned col = 0; col < bm.width; ++col) {
                        const int x = penX + g->bitmap_left + static_cast<int>(col);
                        if (x < 0 || x >= image.Width) continue;
                        std::uint8_t& d = image.Alpha[static_cast<std::size_t>(y) * image.Width + x];
                        // Neighbouring glyphs can overlap; keeping the larger coverage stops one
                        // from erasing the other's edge.
                        d = std::max(d, bm.buffer[static_cast<std::ptrdiff_t>(row) * bm.pitch + col]);
                    }
                }
            }
            penX += ceil26(g->advance.x);
        }
    }
    return image;
}

}  // namespace engine

#pragma once

#include <map>
#include <memory>

#include "runtime/engine/rect.h"
#include "runtime/ui/text/base_font.h"

namespace ui {

class PackageItem;

// A font of a package's "font" item: each character a region of the item's atlas with its pen
// advance and offsets, drawn at its own size or scaled to another. Glyphs either take the text's
// colour (tinted: the region's alpha is the coverage) or keep their own colours.
class BitmapFont : public BaseFont {
public:
    struct Char {
        engine::IntRect Region;  // on the atlas, in pixels from its top left
        float OffsetX = 0;       // from the pen to the picture's left edge
        float OffsetY = 0;       // from the line's top to the picture's top edge
        float Advance = 0;
    };

    // The item's font, made once from its checked description (its atlas loaded on the way).
    static std::shared_ptr<BitmapFont> FromItem(const std::shared_ptr<PackageItem>& item);
    explicit BitmapFont(const std::shared_ptr<PackageItem>& item);

    // The size the glyphs were drawn at, the line height and the baseline's distance from the line's
    // top, all at that size.
    int NativeSize() const { return _size; }
    float LineHeight() const { return _lineHeight; }
    float Base() const { return _base; }
    bool Tinted() const { return _tint; }
    const std::map<char32_t, Char>& Chars() const { return _chars; }
    int GlyphCount() const { return static_cast<int>(_chars.size()); }

    bool IsAlive() const override;
    FontMetrics Metrics(int size) const override;
    float Advance(char32_t character, int size) const override;
    bool HasCharacter(char32_t character) const override { return _chars.count(character) != 0; }
    std::shared_ptr<const Glyph> GetGlyph(char32_t character, int size) const override;
    bool TakesTextColor() const override { return _tint; }

private:
    float scaleFor(int size) const { return static_cast<float>(ClampSize(size)) / static_cast<float>(_size); }

    std::weak_ptr<PackageItem> _item;
    int _size = 1;
    float _lineHeight = 0;
    float _base = 0;
    bool _tint = true;
    std::map<char32_t, Char> _chars;
    mutable std::map<std::pair<char32_t, int>, std::shared_ptr<const Glyph>> _glyphs;
};

}  // namespace ui

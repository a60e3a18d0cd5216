/*
 * Turns a package item's font description into scaled glyph pictures. The constructor reads the
 * measures and the character table once; metrics and advances are then scaled from them on
 * request. GetGlyph also samples the item's atlas and caches the result by character and size.
 */
#include "runtime/ui/text/bitmap_font.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/ui/package.h"
#include "runtime/ui/package_item.h"

namespace ui {

std::shared_ptr<BitmapFont> BitmapFont::FromItem(const std::shared_ptr<PackageItem>& item) {
    if (!item || item->Type != PackageItemType::Font) return nullptr;
    if (item->Font) return item->Font;
    if (auto package = item->GetPackage()) package->GetItemAsset(*item);
    // The item owns the font while the font holds the item weakly; a strong reference back would
    // keep both alive for good.
    item->Font = std::make_shared<BitmapFont>(item);
    return item->Font;
}

BitmapFont::BitmapFont(const std::shared_ptr<PackageItem>& item) : BaseFont(item ? item->URL() : std::string()), _item(item) {
    if (!item) return;
    // The description was checked when the package was added: every member is of its documented kind.
    const auto& d = item->Desc;
    // At least 1, because scaleFor divides by it.
    _size = std::max(1, d.value("fontSize", 1));
    _lineHeight = d.value("lineHeight", static_cast<float>(_size));
    _base = d.value("base", static_cast<float>(_size));
    _tint = d.value("tint", true);
    if (auto glyphs = d.find("glyphs"); glyphs != d.end() && glyphs->is_array()) {
        for (const auto& g : *glyphs) {
            const auto cs = engine::DecodeUtf8(g.value("char", std::string()));
            // An entry has to name exactly one code point, or it is skipped. When a character is
            // listed twice, the later entry wins.
            if (cs.size() != 1) continue;
            Char c;
            c.Region = {g.value("x", 0), g.value("y", 0), g.value("width", 0), g.value("height", 0)};
            if (auto o = g.find("offset"); o != g.end() && o->is_array() && o->size() == 2) {
                c.OffsetX = (*o)[0].get<float>();
                c.OffsetY = (*o)[1].get<float>();
            }
            c.Advance = g.value("advance", static_cast<float>(c.Region.width));
            _chars[cs[0]] = c;
        }
    }
}

bool BitmapFont::IsAlive() const {
    auto item = _item.lock();
    return item && item->Texture.Alive();
}

FontMetrics BitmapFont::Metrics(int size) const {
    // With size 32, base 26 and line height 40, asking for 16 gives a scale of 0.5: ascent 13,
    // descent 7, line height 20.
    const float s = scaleFor(size);
    return {_base * s, std::max(0.0f, _lineHeight - _base) * s, _lineHeight * s};
}

float BitmapFont::Advance(char32_t character, int size) const {
    auto it = _chars.find(character);
    return it == _chars.end() ? 0 : it->second.Advance * scaleFor(size);
}

std::shared_ptr<const Glyph> BitmapFont::GetGlyph(char32_t character, int size) const {
    auto it = _chars.find(character);
    if (it == _chars.end()) return nullptr;
    // Clamped before the key is made, so that sizes 0 and 1 share one cache entry.
    size = ClampSize(size);
    const auto key = std::make_pair(character, size);
    if (auto g = _glyphs.find(key); g != _glyphs.end()) return g->second;
    // Bounds the cache by emptying it whole; glyphs already handed out live on through their
    // shared pointers.
    if (_glyphs.size() >= 4096) _glyphs.clear();
    const Char& c = it->second;
    const float s = scaleFor(size);
    auto glyph = std::make_shared<Glyph>();
    glyph->Advance = c.Advance * s;
    glyph->Left = c.OffsetX * s;
    // Turns a distance down from the line's top into one up from the baseline: base 26 and offset
    // 4 give 22, or 11 at half scale.
    glyph->Top = (_base - c.OffsetY) * s;
    auto item = _item.lock();
    const auto* texture = item ? item->Texture.Get() : nullptr;
    const auto& r = c.Region;
    // A region that is empty or leaves the atlas yields a glyph with its advance but no picture.
    // The sums are 64-bit so that large coordinates cannot overflow.
    if (texture && item->Texture.Alive() && r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 &&
        static_cast<std::int64_t>(r.x) + r.width <= texture->Width() && static_cast<std::int64_t>(r.y) + r.height <= texture->Height()) {
        glyph->Width = std::max(1, static_cast<int>(std::lround(r.width * s)));
        glyph->Height = std::max(1, static_cast<int>(std::lround(r.height * s)));
        glyph->Pixels.resize(static_cast<std::size_t>(glyph->Width) * glyph->Height);
        for (int y = 0; y < glyph->Height; ++y) {
            // Nearest texel; the atlas keeps its bottom row first.
            const int sy = r.y + std::min(r.height - 1, static_cast<int>(static_cast<float>(y) / s));
            for (int x = 0; x < glyph->Width; ++x) {
                const int sx = r.x + std::min(r.width - 1, static_cast<int>(static_cast<float>(x) / s));
                // Rows are flipped for the bottom-first atlas: in a texture 256 high, row 0 from
                // the top is read at y 255.
                glyph->Pixels[static_cast<std::size_t>(y) * glyph->Width + x] = texture->GetPixel(sx, texture->Height() - 1 - sy);
            }
        }
    }
    _glyphs.emplace(key, glyph);
    return glyph;
}

}  // namespace ui

/*
 * Keeps a process-wide table of fonts by name, and draws glyphs from engine fonts with a cache in
 * each font. GetFont tries the table, then a package URL, then the default font. DynamicFont
 * clamps a size before using it, so sizes that clamp alike share cache entries. Once its engine
 * font is destroyed it gives empty results, even for glyphs already cached.
 */
#include "runtime/ui/render/font_manager.h"

#include "runtime/ui/package.h"
#include "runtime/ui/text/bitmap_font.h"

namespace ui {

namespace {

struct Fonts {
    std::map<std::string, std::shared_ptr<BaseFont>> byName;
    std::string firstName;
    std::string defaultName;
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

}  // namespace

FontMetrics DynamicFont::Metrics(int size) const {
    if (!_font.Alive()) return {};
    size = ClampSize(size);
    return {static_cast<float>(_font->Ascent(size)), static_cast<float>(_font->Descent(size)),
            static_cast<float>(_font->LineHeight(size))};
}

float DynamicFont::Advance(char32_t character, int size) const {
    if (!_font.Alive()) return 0;
    const auto key = std::make_pair(character, ClampSize(size));
    if (auto it = _advances.find(key); it != _advances.end()) return it->second;
    // A full map is emptied before the next insertion, so it holds at most CachedGlyphs entries.
    if (_advances.size() >= CachedGlyphs) _advances.clear();
    return _advances[key] = static_cast<float>(_font->Advance(character, key.second));
}

bool DynamicFont::HasCharacter(char32_t character) const {
    // The font is asked first, then its direct fallback; this method goes no further down a chain
    // of fallbacks.
    return _font.Alive() && (_font->HasCharacter(character) || (_font->Fallback().Alive() && _font->Fallback()->HasCharacter(character)));
}

std::shared_ptr<const Glyph> DynamicFont::GetGlyph(char32_t character, int size) const {
    if (!_font.Alive()) return nullptr;
    const auto key = std::make_pair(character, ClampSize(size));
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    // Whole generations go at once: cheaper than tracking use, and a frame's text fits in one.
    if (_glyphs.size() >= CachedGlyphs) _glyphs.clear();
    const engine::GlyphImage image = _font->RenderGlyph(character, key.second);
    auto glyph = std::make_shared<Glyph>();
    glyph->Advance = static_cast<float>(image.Advance);
    glyph->Width = image.Width;
    glyph->Height = image.Height;
    glyph->Left = static_cast<float>(image.Left);
    glyph->Top = static_cast<float>(image.Top);
    glyph->Alpha = image.Alpha;
    // The map and the callers share the glyph, so one still in use outlives a clearing of the
    // cache.
    _glyphs.emplace(key, glyph);
    return glyph;
}

void FontManager::RegisterFont(std::shared_ptr<BaseFont> font, const std::string& alias) {
    if (!font) return;
    const std::string name = alias.empty() ? font->Name() : alias;
    auto& f = fonts();
    // Set only while the table is empty, so replacing the first font under its own name keeps it
    // first.
    if (f.byName.empty()) f.firstName = name;
    f.byName[name] = std::move(font);
}

void FontManager::UnregisterFont(const std::string& name) {
    auto& f = fonts();
    f.byName.erase(name);
    // The new first font is the lowest name in map order, not the next one registered: after
    // registering b, c and a in that order, removing b makes a the first.
    if (f.firstName == name) f.firstName = f.byName.empty() ? std::string() : f.byName.begin()->first;
}

std::shared_ptr<BaseFont> FontManager::FindFont(const std::string& name) {
    auto& f = fonts();
    if (auto it = f.byName.find(name); it != f.byName.end()) return it->second;
    if (name.rfind("ui://", 0) == 0)
        if (auto item = Package::GetItemByURL(name); item && item->Type == PackageItemType::Font)
            return BitmapFont::FromItem(item);
    return nullptr;
}

std::shared_ptr<BaseFont> FontManager::GetFont(const std::string& name) {
    if (auto font = FindFont(name)) return font;
    return DefaultFont();
}

std::shared_ptr<BaseFont> FontManager::DefaultFont() {
    auto& f = fonts();
    if (auto it = f.byName.find(f.defaultName); it != f.byName.end()) return it->second;
    if (auto it = f.byName.find(f.firstName); it != f.byName.end()) return it->second;
    return nullptr;
}

const std::string& FontManager::DefaultFontName() { return fonts().defaultName; }
void FontManager::SetDefaultFontName(std::string name) { fonts().defaultName = std::move(name); }

void FontManager::Reset() { fonts() = Fonts{}; }

}  // namespace ui

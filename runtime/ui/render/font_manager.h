#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "runtime/engine/font.h"
#include "runtime/ui/text/base_font.h"

namespace ui {

// A font of the UI drawn from an engine font at any size.
class DynamicFont : public BaseFont {
public:
    DynamicFont(std::string name, engine::Ref<engine::Font> font) : BaseFont(std::move(name)), _font(std::move(font)) {}

    const engine::Ref<engine::Font>& Font() const { return _font; }
    // False once the engine font is destroyed: texts in it draw nothing.
    bool IsAlive() const override { return _font.Alive(); }
    FontMetrics Metrics(int size) const override;
    float Advance(char32_t character, int size) const override;
    bool HasCharacter(char32_t character) const override;
    std::shared_ptr<const Glyph> GetGlyph(char32_t character, int size) const override;
    engine::Ref<engine::Font> EngineFont() const override { return _font; }

    // Glyph pictures kept for reuse; the oldest go when there are more.
    static constexpr std::size_t CachedGlyphs = 4096;
    std::size_t CachedGlyphCount() const { return _glyphs.size(); }

private:
    engine::Ref<engine::Font> _font;
    mutable std::map<std::pair<char32_t, int>, std::shared_ptr<const Glyph>> _glyphs;
    mutable std::map<std::pair<char32_t, int>, float> _advances;
};

// The UI's fonts by name. A text asks for a font by name and gets the default font when no font has that
// name: the one named DefaultFontName when it is registered, or else the first font registered. A name
// "ui://<package>/<item>" of a font item of a registered package gives that package's bitmap font.
class FontManager {
public:
    FontManager() = delete;

    // Under `alias`, or under the font's own name when the alias is empty; replaces a font of that name.
    static void RegisterFont(std::shared_ptr<BaseFont> font, const std::string& alias = {});
    static void UnregisterFont(const std::string& name);
    // The font of that name, or the default font; null when there is none.
    static std::shared_ptr<BaseFont> GetFont(const std::string& name);
    // The font of that name only (null when there is none).
    static std::shared_ptr<BaseFont> FindFont(const std::string& name);
    static std::shared_ptr<BaseFont> DefaultFont();
    static const std::string& DefaultFontName();
    static void SetDefaultFontName(std::string name);
    // Forgets every font; for tests.
    static void Reset();
};

}  // namespace ui

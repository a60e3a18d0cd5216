#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/engine/font.h"

namespace ui {

// A font of the UI drawn from an engine font at any size.
class DynamicFont {
public:
    DynamicFont(std::string name, engine::Ref<engine::Font> font) : _name(std::move(name)), _font(std::move(font)) {}

    const std::string& Name() const { return _name; }
    const engine::Ref<engine::Font>& Font() const { return _font; }
    // False once the engine font is destroyed: texts in it draw nothing.
    bool IsAlive() const { return _font.Alive(); }

private:
    std::string _name;
    engine::Ref<engine::Font> _font;
};

// The UI's fonts by name. A text asks for a font by name and gets the default font when no font has that
// name: the one named DefaultFontName when it is registered, or else the first font registered.
class FontManager {
public:
    FontManager() = delete;

    // Under `alias`, or under the font's own name when the alias is empty; replaces a font of that name.
    static void RegisterFont(std::shared_ptr<DynamicFont> font, const std::string& alias = {});
    static void UnregisterFont(const std::string& name);
    // The font of that name, or the default font; null when there is none.
    static std::shared_ptr<DynamicFont> GetFont(const std::string& name);
    static std::shared_ptr<DynamicFont> DefaultFont();
    static const std::string& DefaultFontName();
    static void SetDefaultFontName(std::string name);
    // Forgets every font; for tests.
    static void Reset();
};

}  // namespace ui

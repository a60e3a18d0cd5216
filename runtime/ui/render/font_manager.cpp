#include "runtime/ui/render/font_manager.h"

namespace ui {

namespace {

struct Fonts {
    std::map<std::string, std::shared_ptr<DynamicFont>> byName;
    std::string firstName;
    std::string defaultName;
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

}  // namespace

void FontManager::RegisterFont(std::shared_ptr<DynamicFont> font, const std::string& alias) {
    if (!font) return;
    const std::string name = alias.empty() ? font->Name() : alias;
    auto& f = fonts();
    if (f.byName.empty()) f.firstName = name;
    f.byName[name] = std::move(font);
}

void FontManager::UnregisterFont(const std::string& name) {
    auto& f = fonts();
    f.byName.erase(name);
    if (f.firstName == name) f.firstName = f.byName.empty() ? std::string() : f.byName.begin()->first;
}

std::shared_ptr<DynamicFont> FontManager::GetFont(const std::string& name) {
    auto& f = fonts();
    if (auto it = f.byName.find(name); it != f.byName.end()) return it->second;
    return DefaultFont();
}

std::shared_ptr<DynamicFont> FontManager::DefaultFont() {
    auto& f = fonts();
    if (auto it = f.byName.find(f.defaultName); it != f.byName.end()) return it->second;
    if (auto it = f.byName.find(f.firstName); it != f.byName.end()) return it->second;
    return nullptr;
}

const std::string& FontManager::DefaultFontName() { return fonts().defaultName; }
void FontManager::SetDefaultFontName(std::string name) { fonts().defaultName = std::move(name); }

void FontManager::Reset() { fonts() = Fonts{}; }

}  // namespace ui

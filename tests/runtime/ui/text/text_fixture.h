#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/engine/font.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/package.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/text/keyboard_input.h"
#include "runtime/ui/text/screen_keyboard.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {

// A Latin font ("Latin", the default, with the CJK font behind it) and a package "T": an atlas with a
// red-and-yellow picture "star" (16 x 16 at the left) and the glyphs of a bitmap font "digits" ('1' a
// full 8 x 16 block, '2' its top half), and a component "Form" with a rich text and an input.
inline nlohmann::json TextPackageDescription() {
    return nlohmann::json::parse(R"({
  "format": 1, "name": "T", "id": "tx01",
  "items": [
    {"id": "a0", "name": "atlas0", "type": 2, "file": "atlas0.png"},
    {"id": "i0", "name": "star", "type": 0, "atlas": "a0", "region": {"x": 0, "y": 0, "width": 16, "height": 16}},
    {"id": "f0", "name": "digits", "type": 7, "atlas": "a0", "fontSize": 16, "lineHeight": 20, "base": 16,
     "glyphs": [{"char": "1", "x": 16, "y": 0, "width": 8, "height": 16, "advance": 10},
                {"char": "2", "x": 24, "y": 0, "width": 8, "height": 16, "offset": [1, 0], "advance": 10}]},
    {"id": "c0", "name": "Form", "type": 1, "size": [600, 400],
     "children": [
       {"kind": "richtext", "name": "info", "width": 400, "height": 60, "text": "<b>Hi</b> <color=#ff0000>red</color>",
        "fontSize": 30, "autoSize": "both", "wordWrap": true, "shadowOffset": [2, 2], "shadowColor": [0, 0, 0, 0.5]},
       {"kind": "input", "name": "name", "y": 100, "width": 300, "height": 40, "prompt": "name?", "maxLength": 8,
        "restrict": "a-z", "keyboardType": 1, "fontSize": 24}
     ]}
  ]
})");
}

class TextTest : public UiCaptureTest {
protected:
    void SetUp() override {
        UiCaptureTest::SetUp();
        cjk = engine::Font::Create("CJK", enginetest::TestFontBytes());
        latin = engine::Font::Create("Latin", enginetest::TestLatinFontBytes());
        latin->SetFallback(cjk);
        ui::FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Latin", latin));
        ui::FontManager::SetDefaultFontName("Latin");
        ui::KeyboardInput::Reset();
        keyboard = std::make_shared<ui::DesktopScreenKeyboard>();
        ui::ScreenKeyboard::SetCurrent(keyboard);
    }
    void TearDown() override {
        ui::Package::RemoveAllPackages();
        ui::FontManager::Reset();
        ui::KeyboardInput::Reset();
        ui::ScreenKeyboard::SetCurrent(std::make_shared<ui::DesktopScreenKeyboard>());
        UiCaptureTest::TearDown();
    }

    // The atlas: 64 x 16, "star" red with a yellow top-left quarter, glyph '1' white, '2' white above.
    void addPackage(const nlohmann::json& description = TextPackageDescription()) {
        atlas = engine::Object::Make<engine::Texture2D>(64, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) {
                const int top = 15 - y;  // rows from the top
                engine::Color8 c{0, 0, 0, 0};
                if (x < 16) c = x < 8 && top < 8 ? engine::Color8{255, 220, 0, 255} : engine::Color8{220, 30, 30, 255};
                else if (x < 24) c = {255, 255, 255, 255};
                else if (x < 32 && top < 8) c = {255, 255, 255, 255};
                atlas->SetPixel(x, y, c);
            }
        auto texture = atlas;
        ui::Package::AddPackage(ui::testing::BytesOf(description), "",
                                [texture](const std::string& name, const std::string&, std::type_index, ui::DestroyMethod&) {
                                    return name == "atlas0" ? engine::Ref<engine::Object>(texture) : engine::Ref<engine::Object>();
                                });
    }

    engine::Ref<engine::Font> cjk, latin;
    engine::Ref<engine::Texture2D> atlas;
    std::shared_ptr<ui::DesktopScreenKeyboard> keyboard;
};

}  // namespace uitest

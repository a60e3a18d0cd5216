/*
 * Keeps the settings of a simple text object and hands them to a text renderer on its scene
 * object. Each setter stores its value and then calls updateText, which sends the whole set again,
 * as do the size, alpha and grayed handlers. Once the object is disposed, setters leave both the
 * stored values and the renderer alone.
 */
#include "runtime/ui/text_field.h"

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"

namespace ui {

TextField::TextField() {
    Display().GetSceneObject()->SetName("TextField");
    _renderer = Display().GetSceneObject()->AddComponent<TextRenderer>();
    updateText();
}

void TextField::updateText() {
    // Dispose clears the reference, so a change handler that still runs afterwards ends here.
    if (!_renderer) return;
    applyRendererState(*_renderer);
    _renderer->SetText(_text);
    _renderer->SetColor(_color);
    _renderer->SetFont(_font);
    _renderer->SetFontSize(_fontSize);
    _renderer->SetAlign(_align);
    _renderer->SetVerticalAlign(_verticalAlign);
    _renderer->SetSingleLine(_singleLine);
}

void TextField::Dispose() {
    if (IsDisposed()) return;
    // Cleared before the base class is disposed, so that updateText has no renderer to touch from
    // then on.
    _renderer = {};
    Object::Dispose();
}

void TextField::SetText(std::string text) {
    if (IsDisposed()) return;
    _text = std::move(text);
    updateText();
}

void TextField::SetColor(engine::Color color) {
    if (IsDisposed()) return;
    _color = color;
    updateText();
}

void TextField::SetFont(std::string font) {
    if (IsDisposed()) return;
    _font = std::move(font);
    updateText();
}

void TextField::SetFontSize(int size) {
    if (IsDisposed()) return;
    // Zero and negative sizes become 1.
    _fontSize = size < 1 ? 1 : size;
    updateText();
}

void TextField::SetAlign(TextRenderer::AlignType align) {
    if (IsDisposed()) return;
    _align = align;
    updateText();
}

void TextField::SetVerticalAlign(TextRenderer::VertAlignType align) {
    if (IsDisposed()) return;
    _verticalAlign = align;
    updateText();
}

void TextField::SetSingleLine(bool singleLine) {
    if (IsDisposed()) return;
    _singleLine = singleLine;
    updateText();
}

// Goes through the public setters, so every value given is stored and reaches the renderer at
// once. The current values are passed as fallbacks.
void TextField::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object()) return;
    SetText(json_fields::Text(d, "text", _text));
    SetColor(json_fields::Colour(d, "color", _color));
    SetFont(json_fields::Text(d, "font", _font));
    // Only a whole number from 1 to 1000 is taken; 0, 1001 or 24.5 leave the size as it was.
    // Reading 64 bits keeps a large number from being narrowed before the range check.
    if (auto it = d.find("fontSize"); it != d.end() && it->is_number_integer()) {
        const auto s = it->get<std::int64_t>();
        if (s >= 1 && s <= 1000) SetFontSize(static_cast<int>(s));
    }
    // The checked description holds only the documented words.
    const std::string align = json_fields::Text(d, "align", "");
    // A word that matches none of these keeps the current alignment.
    if (align == "left") SetAlign(TextRenderer::AlignType::Left);
    else if (align == "center") SetAlign(TextRenderer::AlignType::Center);
    else if (align == "right") SetAlign(TextRenderer::AlignType::Right);
    const std::string vertical = json_fields::Text(d, "verticalAlign", "");
    if (vertical == "top") SetVerticalAlign(TextRenderer::VertAlignType::Top);
    else if (vertical == "middle") SetVerticalAlign(TextRenderer::VertAlignType::Middle);
    else if (vertical == "bottom") SetVerticalAlign(TextRenderer::VertAlignType::Bottom);
    SetSingleLine(json_fields::Flag(d, "singleLine", _singleLine));
}

}  // namespace ui

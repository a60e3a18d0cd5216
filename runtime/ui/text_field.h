#pragma once

#include <string>

#include "runtime/engine/color.h"
#include "runtime/ui/object.h"
#include "runtime/ui/render/text_renderer.h"

namespace ui {

// A line or block of text in the object's rectangle, in a font registered by name (empty: the
// default font).
class TextField : public Object {
public:
    TextField();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color);
    const std::string& Font() const { return _font; }
    void SetFont(std::string font);
    // Pixels; at least 1.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);

    TextRenderer::AlignType Align() const { return _align; }
    void SetAlign(TextRenderer::AlignType align);
    TextRenderer::VertAlignType VerticalAlign() const { return _verticalAlign; }
    void SetVerticalAlign(TextRenderer::VertAlignType align);
    bool SingleLine() const { return _singleLine; }
    void SetSingleLine(bool singleLine);

    // Members "text", "color" ([r, g, b, a]), "font", "fontSize", "align", "verticalAlign", "singleLine".
    void SetupBeforeAdd(const nlohmann::json& description) override;
    void Dispose() override;
    const engine::Ref<TextRenderer>& Renderer() const { return _renderer; }

protected:
    void handleSizeChanged() override { updateText(); }
    void handleAlphaChanged() override { updateText(); }
    void handleGrayedChanged() override { updateText(); }
    void updateText();

private:
    engine::Ref<TextRenderer> _renderer;
    std::string _text;
    engine::Color _color = engine::Color::Black();
    std::string _font;
    int _fontSize = 24;
    TextRenderer::AlignType _align = TextRenderer::AlignType::Left;
    TextRenderer::VertAlignType _verticalAlign = TextRenderer::VertAlignType::Top;
    bool _singleLine = false;
};

}  // namespace ui

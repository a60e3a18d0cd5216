#pragma once

#include <memory>
#include <string>

#include "runtime/engine/texture.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/render/ui_renderer.h"

namespace ui {

// A text in a font of the FontManager, placed in the renderer's box by its alignments: on one line, on
// the lines its line breaks make, or wrapped to the box's width. It is drawn at the pixel size it takes
// on the target, so it stays sharp at any content scale; sizes are in the box's units.
class TextRenderer : public UIRenderer {
public:
    enum class AlignType : int { Left = 0, Center = 1, Right = 2 };
    enum class VertAlignType : int { Top = 0, Middle = 1, Bottom = 2 };
    static constexpr int DefaultFontSize = 12;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { changeText(_text, std::move(text)); }
    // A font name of the FontManager; a name it lacks gives its default font.
    const std::string& Font() const { return _font; }
    void SetFont(std::string name) { changeText(_font, std::move(name)); }
    // 0 or less takes the default.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { changeText(_fontSize, size); }
    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }
    AlignType Align() const { return _align; }
    void SetAlign(AlignType align) { changeText(_align, align); }
    VertAlignType VerticalAlign() const { return _verticalAlign; }
    void SetVerticalAlign(VertAlignType align) { change(_verticalAlign, align); }
    // One line: line breaks show as spaces and nothing wraps.
    bool SingleLine() const { return _singleLine; }
    void SetSingleLine(bool singleLine) { changeText(_singleLine, singleLine); }
    // Lines wider than the box break onto the next.
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) { changeText(_wordWrap, wrap); }

    // The size of the laid-out text at the font size, in the box's units; 0 without a font.
    float TextWidth() const;
    float TextHeight() const;

    void Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const override;

protected:
    void populate(VertexBuffer& vb) const override;
    const engine::Texture* texture() const override { return _texture.Get(); }
    engine::Color color() const override { return _color; }
    void handleSizeChanged() override;
    void destroyNow() override;

private:
    template <class V>
    void changeText(V& field, V value) {
        if (field == value) return;
        field = std::move(value);
        _textDirty = _measureDirty = true;
        markDirty();
    }
    int fontSize() const { return _fontSize > 0 ? _fontSize : DefaultFontSize; }
    std::string laidOutText() const;
    engine::Ref<engine::Font> engineFont() const;
    void measure() const;
    // Draws the text into the texture at the pixel size; false when there is nothing to draw.
    bool renderAt(int pixelSize, float scale) const;

    std::string _text;
    std::string _font;
    int _fontSize = 0;
    engine::Color _color = engine::Color::Black();
    AlignType _align = AlignType::Left;
    VertAlignType _verticalAlign = VertAlignType::Top;
    bool _singleLine = false;
    bool _wordWrap = false;

    mutable const engine::Font* _measuredFont = nullptr;
    mutable const engine::Font* _renderedFont = nullptr;
    mutable bool _measureDirty = true;
    mutable float _textWidth = 0, _textHeight = 0;
    mutable bool _textDirty = true;
    mutable int _renderedSize = 0;
    mutable float _imageWidth = 0, _imageHeight = 0;  // in the box's units
    mutable engine::Ref<engine::Texture2D> _texture;
    mutable bool _warned = false;
};

}  // namespace ui

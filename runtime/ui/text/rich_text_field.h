#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/engine/texture.h"
#include "runtime/ui/render/ui_renderer.h"
#include "runtime/ui/text/emoji.h"
#include "runtime/ui/text/rich_text_markup.h"
#include "runtime/ui/text/text_layout.h"

namespace ui {

// Draws a text in the renderer's box: markup (RichTextMarkup) in a base format, laid out in lines with
// inline pictures and links, drawn at the pixel size it takes on the target so that it stays sharp.
// Markup that cannot be read is logged once and shown as it is written. Fewer characters than the text
// has can be shown (a typing effect does).
class RichTextField : public UIRenderer {
public:
    enum class VertAlignType : int { Top = 0, Middle = 1, Bottom = 2 };

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { changeText(_text, std::move(text)); }
    // Read as markup (the default), or shown as written.
    bool Markup() const { return _markup; }
    void SetMarkup(bool markup) { changeText(_markup, markup); }
    const TextFormat& GetTextFormat() const { return _format; }
    void SetTextFormat(TextFormat format);
    VertAlignType VerticalAlign() const { return _verticalAlign; }
    void SetVerticalAlign(VertAlignType align) { changeText(_verticalAlign, align); }
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap) { changeText(_wordWrap, wrap); }
    bool SingleLine() const { return _singleLine; }
    void SetSingleLine(bool singleLine) { changeText(_singleLine, singleLine); }
    // Runs of right-to-left script shown in display order (on by default).
    bool RightToLeft() const { return _rightToLeft; }
    void SetRightToLeft(bool on) { changeText(_rightToLeft, on); }

    // Codes in the text drawn as pictures.
    const std::map<std::string, Emoji>& Emojies() const { return _emojies; }
    void SetEmojies(std::map<std::string, Emoji> emojies);

    // How many characters show (negative: all).
    int VisibleCharacters() const { return _visible; }
    void SetVisibleCharacters(int count);

    // The laid-out text in box units, built again after a change.
    const TextLayout& Layout() const;
    // The characters of the text as laid out (a picture is one), and their count.
    int CharacterCount() const { return static_cast<int>(Layout().Chars().size()); }
    float TextWidth() const { return Layout().TextWidth(); }
    float TextHeight() const { return Layout().TextHeight(); }
    // The hrefs of the links, and the link under a box point ("" for none).
    const std::vector<std::string>& Links() const;
    int LinkCount() const { return static_cast<int>(Links().size()); }
    std::string LinkAt(engine::Vector2 point) const;
    // What went wrong reading the markup ("" when nothing).
    const std::string& MarkupError() const;

    void Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const override;

protected:
    // The elements to lay out; rich texts read their markup.
    virtual std::vector<TextElement> buildElements(std::vector<std::string>& links, std::string& error) const;
    void populate(VertexBuffer& vb) const override;
    const engine::Texture* texture() const override { return _texture.Get(); }
    void handleSizeChanged() override { invalidate(); }
    void destroyNow() override;
    // The text must be laid out and drawn again.
    void invalidate() const;
    const std::vector<TextElement>& elements() const;

    template <class V>
    void changeText(V& field, V value) {
        if (field == value) return;
        field = std::move(value);
        invalidate();
    }

private:
    LayoutOptions options(float scale) const;
    void render(float scale) const;

    std::string _text;
    bool _markup = true;
    TextFormat _format;
    VertAlignType _verticalAlign = VertAlignType::Top;
    bool _wordWrap = false;
    bool _singleLine = false;
    bool _rightToLeft = true;
    std::map<std::string, Emoji> _emojies;
    int _visible = -1;

    mutable bool _elementsDirty = true;
    mutable std::vector<TextElement> _elements;
    mutable std::vector<std::string> _links;
    mutable std::string _error;
    mutable std::string _loggedError;
    mutable bool _layoutDirty = true;
    mutable TextLayout _layout;
    mutable bool _renderDirty = true;
    mutable float _renderedScale = 0;
    mutable engine::Rect _imageRect;  // box units
    mutable engine::Ref<engine::Texture2D> _texture;
};

}  // namespace ui

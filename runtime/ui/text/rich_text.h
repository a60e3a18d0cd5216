#pragma once

#include <string>

#include "runtime/ui/object.h"
#include "runtime/ui/text/rich_text_field.h"
#include "runtime/ui/text/selection_shape.h"

namespace ui {

// A text of markup in the object's rectangle, with inline pictures, emoji and links; clicking a link
// raises onClickLink with its href as the event's data.
class RichText : public Object {
public:
    enum class AutoSizeType : int { None = 0, Both = 1, Height = 2 };

    RichText();

    const std::string& Text() const { return _field.Get()->Text(); }
    void SetText(std::string text);
    TextFormat GetTextFormat() const { return _format; }
    void SetTextFormat(const TextFormat& format);
    engine::Color Color() const { return _format.Color; }
    void SetColor(engine::Color color);
    const std::string& Font() const { return _format.Font; }
    void SetFont(std::string font);
    int FontSize() const { return _format.Size; }
    void SetFontSize(int size);
    TextFormat::AlignType Align() const { return _format.Align; }
    void SetAlign(TextFormat::AlignType align);
    RichTextField::VertAlignType VerticalAlign() const { return _field.Get()->VerticalAlign(); }
    void SetVerticalAlign(RichTextField::VertAlignType align);
    bool SingleLine() const { return _field.Get()->SingleLine(); }
    void SetSingleLine(bool singleLine);
    bool WordWrap() const { return _field.Get()->WordWrap(); }
    void SetWordWrap(bool wrap);
    AutoSizeType AutoSize() const { return _autoSize; }
    void SetAutoSize(AutoSizeType type);
    float TextWidth() const { return _field.Get()->TextWidth(); }
    float TextHeight() const { return _field.Get()->TextHeight(); }

    // Codes drawn as the picture at an image url (0 sizes: the text's size).
    void SetEmoji(const std::string& code, const std::string& url, float width = 0, float height = 0);
    void RemoveEmoji(const std::string& code);
    void ClearEmojies();

    // How many characters show (negative: all); typing effects reveal texts by it.
    int VisibleCharacters() const { return _field.Get()->VisibleCharacters(); }
    void SetVisibleCharacters(int count);
    int CharacterCount() const { return _field.Get()->CharacterCount(); }
    // The href of the link under a local point ("" for none).
    std::string LinkAt(engine::Vector2 local) const { return _field.Get()->LinkAt(local); }

    EventListener& OnClickLink() { return Listener(EventTextTypes::ClickLink); }
    const engine::Ref<RichTextField>& Field() const { return _field; }

    // Members "text", the text format's ("font", "fontSize", "color", "align", "leading", "letterSpacing",
    // "bold", "italic", "underline", "strokeColor", "stroke", "shadowColor", "shadowOffset"),
    // "verticalAlign", "singleLine", "wordWrap", "autoSize" ("none", "both", "height").
    void SetupBeforeAdd(const nlohmann::json& description) override;
    void Dispose() override;

protected:
    struct AsInput {};
    explicit RichText(AsInput);

    void handleSizeChanged() override;
    void handleAlphaChanged() override { refresh(); }
    void handleGrayedChanged() override { refresh(); }
    // The renderers take the object's state; sizes follow the text when it sizes itself.
    virtual void refresh();
    void autoSize();

    engine::Ref<RichTextField> _field;
    engine::Ref<SelectionShape> _underlay;  // inputs: the selection, drawn under the text
    TextFormat _format;

private:
    void setup(const char* name);
    void applyFormat();

    AutoSizeType _autoSize = AutoSizeType::None;
    bool _sizing = false;
};

}  // namespace ui

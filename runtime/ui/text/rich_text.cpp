/*
 * Shows a text of markup in a UI object by keeping a text field component on the display and
 * passing changes on to it. The setters do nothing on a disposed object; those that can alter the
 * measured size end in autoSize, which may resize the object to its text. Format changes go
 * through applyFormat, which keeps _format and the field's copy in step. A click is turned into a
 * local point, looked up among the field's links and raised again as ClickLink with the href.
 */
#include "runtime/ui/text/rich_text.h"

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"
#include "runtime/ui/text/input_text_field.h"
#include "runtime/ui/text/selection_shape.h"

namespace ui {

RichText::RichText() {
    _field = Display().GetSceneObject()->AddComponent<RichTextField>();
    setup("RichText");
}

RichText::RichText(AsInput) {
    // The selection goes under the text: it is added before it.
    _underlay = Display().GetSceneObject()->AddComponent<SelectionShape>();
    _field = Display().GetSceneObject()->AddComponent<InputTextField>();
    setup("TextInput");
}

void RichText::setup(const char* name) {
    Display().GetSceneObject()->SetName(name);
    _field.Get()->SetTextFormat(_format);
    // A click beside the links gives an empty href and raises nothing. The handler captures this,
    // so it checks IsDisposed before it touches the field.
    OnClick().Add([this](EventContext& c) {
        const auto* input = c.GetInputEvent();
        if (!input || IsDisposed()) return;
        const std::string href = LinkAt(GlobalToLocal(input->Position()));
        if (!href.empty()) DispatchEvent(EventTextTypes::ClickLink, std::make_shared<std::string>(href));
    });
    // Runs during construction, so this virtual call reaches RichText::refresh even when a derived
    // class overrides it.
    refresh();
}

void RichText::Dispose() {
    // The field stays readable (its getters keep answering); the display's end destroys it.
    Object::Dispose();
}

void RichText::refresh() {
    if (!_field) return;
    applyRendererState(*_field);
}

void RichText::handleSizeChanged() {
    refresh();
    // A new width can wrap the text differently, so the height is measured again. A resize that
    // autoSize itself makes is left alone.
    if (!_sizing) autoSize();
}

// _sizing breaks the loop in which SetSize calls handleSizeChanged, which would call autoSize
// again. With Height the width stays as it is: a box 200 wide whose text is 48 high becomes 200 by
// 48.
void RichText::autoSize() {
    if (_autoSize == AutoSizeType::None || !_field || _sizing) return;
    _sizing = true;
    if (_autoSize == AutoSizeType::Both) SetSize(_field.Get()->TextWidth(), _field.Get()->TextHeight());
    else SetSize(Width(), _field.Get()->TextHeight());
    _sizing = false;
}

void RichText::applyFormat() {
    if (!_field) return;
    // The kept format is clamped as well as the field's own copy, so that the getters here report
    // the values that are drawn.
    _format.Clamp();
    _field.Get()->SetTextFormat(_format);
    autoSize();
}

void RichText::SetText(std::string text) {
    if (IsDisposed()) return;
    _field.Get()->SetText(std::move(text));
    autoSize();
}

void RichText::SetTextFormat(const TextFormat& format) {
    if (IsDisposed()) return;
    _format = format;
    applyFormat();
}

void RichText::SetColor(engine::Color color) {
    if (IsDisposed()) return;
    _format.Color = color;
    applyFormat();
}

void RichText::SetFont(std::string font) {
    if (IsDisposed()) return;
    _format.Font = std::move(font);
    applyFormat();
}

void RichText::SetFontSize(int size) {
    if (IsDisposed()) return;
    _format.Size = size;
    applyFormat();
}

void RichText::SetAlign(TextFormat::AlignType align) {
    if (IsDisposed()) return;
    _format.Align = align;
    applyFormat();
}

void RichText::SetVerticalAlign(RichTextField::VertAlignType align) {
    if (IsDisposed()) return;
    _field.Get()->SetVerticalAlign(align);
}

void RichText::SetSingleLine(bool singleLine) {
    if (IsDisposed()) return;
    _field.Get()->SetSingleLine(singleLine);
    autoSize();
}

void RichText::SetWordWrap(bool wrap) {
    if (IsDisposed()) return;
    _field.Get()->SetWordWrap(wrap);
    autoSize();
}

void RichText::SetAutoSize(AutoSizeType type) {
    if (IsDisposed()) return;
    // A number cast to the enum that names no mode counts as None. None leaves the object at its
    // present size.
    if (type != AutoSizeType::Both && type != AutoSizeType::Height) type = AutoSizeType::None;
    _autoSize = type;
    autoSize();
}

void RichText::SetEmoji(const std::string& code, const std::string& url, float width, float height) {
    if (IsDisposed() || code.empty()) return;
    // The field takes a whole map, so a copy is changed and handed back. A code that is already
    // there gets the new picture.
    auto emojies = _field.Get()->Emojies();
    emojies[code] = Emoji(url, width, height);
    _field.Get()->SetEmojies(std::move(emojies));
    autoSize();
}

void RichText::RemoveEmoji(const std::string& code) {
    if (IsDisposed()) return;
    auto emojies = _field.Get()->Emojies();
    // An unknown code returns here, which spares the field from parsing and laying out the text
    // again.
    if (emojies.erase(code) == 0) return;
    _field.Get()->SetEmojies(std::move(emojies));
    autoSize();
}

void RichText::ClearEmojies() {
    if (IsDisposed()) return;
    _field.Get()->SetEmojies({});
    autoSize();
}

void RichText::SetVisibleCharacters(int count) {
    if (IsDisposed()) return;
    // No autoSize follows: the size is measured on the whole text, so the box stays still while a
    // typing effect reveals it.
    _field.Get()->SetVisibleCharacters(count);
}

void RichText::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    // Reads over the present format. The settings below likewise keep their present value when the
    // member is absent or names no known choice.
    _format.ReadFrom(d);
    applyFormat();
    const std::string vertical = json_fields::Text(d, "verticalAlign", "");
    if (vertical == "top") SetVerticalAlign(RichTextField::VertAlignType::Top);
    else if (vertical == "middle") SetVerticalAlign(RichTextField::VertAlignType::Middle);
    else if (vertical == "bottom") SetVerticalAlign(RichTextField::VertAlignType::Bottom);
    SetSingleLine(json_fields::Flag(d, "singleLine", SingleLine()));
    SetWordWrap(json_fields::Flag(d, "wordWrap", WordWrap()));
    const std::string size = json_fields::Text(d, "autoSize", "");
    if (size == "none") SetAutoSize(AutoSizeType::None);
    else if (size == "both") SetAutoSize(AutoSizeType::Both);
    else if (size == "height") SetAutoSize(AutoSizeType::Height);
    // The text comes last, so the autoSize at the end of SetText measures it with the settings
    // above in place.
    if (auto it = d.find("text"); it != d.end() && it->is_string()) SetText(it->get<std::string>());
}

}  // namespace ui

/*
 * Keeps a title and an icon as strings and passes them on to two child parts, which are found by
 * name and held weakly. Attach binds the parts and shows the stored strings on them, so values set
 * before binding are not lost. Title colour and font size are not stored here: they are read from
 * and written to the text field that GetTextField reaches by following "title" children.
 */
#include "runtime/ui/label.h"

#include <algorithm>

#include "runtime/ui/button.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/plain_item.h"
#include "runtime/ui/text_field.h"

namespace ui {

void Label::Attach() {
    _titleObject = GetChild("title");
    _iconObject = GetChild("icon");
    _attached = true;
    ShowTitleOn(_titleObject.lock().get(), _title);
    ShowIconOn(_iconObject.lock().get(), _icon);
}

void Label::ConstructFromResource() {
    Component::ConstructFromResource();
    Attach();
}

void Label::SetTitle(std::string title) {
    if (IsDisposed()) return;
    _title = std::move(title);
    ShowTitleOn(_titleObject.lock().get(), _title);
}

void Label::SetIcon(std::string icon) {
    if (IsDisposed()) return;
    _icon = std::move(icon);
    ShowIconOn(_iconObject.lock().get(), _icon);
}

TextField* Label::GetTextField() const {
    auto part = _titleObject.lock();
    // A part of a part leads to the text field in the end; the chain is short and cannot loop
    // (a component cannot hold itself).
    for (Object* o = part.get(); o;) {
        if (auto* text = dynamic_cast<TextField*>(o)) return text;
        auto* owner = dynamic_cast<Component*>(o);
        if (!owner) return nullptr;
        auto next = owner->GetChild("title");
        o = next.get();
    }
    return nullptr;
}

engine::Color Label::TitleColor() const {
    auto* text = GetTextField();
    return text ? text->Color() : engine::Color::Black();
}

void Label::SetTitleColor(engine::Color color) {
    if (IsDisposed()) return;
    if (auto* text = GetTextField()) text->SetColor(color);
}

int Label::TitleFontSize() const {
    auto* text = GetTextField();
    return text ? text->FontSize() : 24;
}

void Label::SetTitleFontSize(int size) {
    if (IsDisposed()) return;
    // Sizes below 1 are raised to 1, so 0 or -5 gives 1.
    if (auto* text = GetTextField()) text->SetFontSize(std::max(1, size));
}

// The instance's own title, icon and title look, over what its item says.
void Label::SetupAfterAdd(const nlohmann::json& d) {
    Component::SetupAfterAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    // Parts put together by hand may not be bound yet; the colour and size below need them to find
    // the text field.
    if (!_attached) Attach();
    // A "title" that is not a string falls back to the current one, so the call merely shows it
    // again.
    if (d.contains("title")) SetTitle(json_fields::Text(d, "title", _title));
    if (d.contains("icon")) SetIcon(json_fields::Text(d, "icon", _icon));
    if (d.contains("titleColor")) SetTitleColor(json_fields::Colour(d, "titleColor", TitleColor()));
    // Clamped as a 64-bit value before narrowing, so 5000000000 gives 1000 and not a wrapped int.
    // A fraction such as 12.5 is not an integer and is skipped.
    if (auto it = d.find("titleFontSize"); it != d.end() && it->is_number_integer())
        SetTitleFontSize(static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 1, 1000)));
}

}  // namespace ui

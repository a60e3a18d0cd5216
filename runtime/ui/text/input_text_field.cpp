/*
 * Holds an input's value as code points, with a caret and an anchor indexing into it, and applies
 * typing and keys to them. Typed text is filtered, cut to the room left and put in place of the
 * selection. Edits end in valueChanged, which refreshes the UTF-8 copy and invalidates the field;
 * caret moves skip it and use the layout to go between points and indexes.
 */
#include "runtime/ui/text/input_text_field.h"

#include <algorithm>

#include "runtime/ui/text/utf8.h"

namespace ui {

namespace {
constexpr char32_t PasswordChar = U'*';
// Zero or less means no limit of its own: 0 gives 16384, 10 gives 10, 20000 gives 16384.
int clampLength(int length) { return length <= 0 ? InputTextField::MaxCharacters : std::min(length, InputTextField::MaxCharacters); }
}  // namespace

InputTextField::InputTextField() {
    SetMarkup(false);
    SetRightToLeft(false);
}

// Has to follow any change to _value, or Value() would go on returning the old text.
void InputTextField::valueChanged() {
    _valueText = utf8::Encode(_value);
    invalidate();
}

// Only the length limit applies here; the restrict class and the single-line rule filter typed
// text in InsertText.
void InputTextField::SetValue(const std::string& value) {
    _value = utf8::Decode(value);
    if (static_cast<int>(_value.size()) > clampLength(_maxLength)) _value.resize(static_cast<std::size_t>(clampLength(_maxLength)));
    _caret = _anchor = static_cast<int>(_value.size());
    valueChanged();
}

void InputTextField::SetMaxLength(int length) {
    _maxLength = std::max(0, length);
    if (static_cast<int>(_value.size()) > clampLength(_maxLength)) {
        _value.resize(static_cast<std::size_t>(clampLength(_maxLength)));
        // The cut may have taken the text under the caret or the anchor, so both are pulled back
        // to the new end.
        _caret = std::min(_caret, Length());
        _anchor = std::min(_anchor, Length());
        valueChanged();
    }
}

void InputTextField::SetDisplayAsPassword(bool on) {
    if (on == _password) return;
    _password = on;
    invalidate();
}

void InputTextField::SetPromptText(std::string prompt) {
    if (prompt == _prompt) return;
    _prompt = std::move(prompt);
    invalidate();
}

std::vector<TextElement> InputTextField::buildElements(std::vector<std::string>& links, std::string& error) const {
    if (_value.empty()) {
        if (_prompt.empty()) return {};
        auto result = RichTextMarkup::Parse(_prompt, GetTextFormat());
        if (!result.Error.empty()) {
            error = std::move(result.Error);
            // A prompt with broken markup is shown as plain text, and the error is handed to the
            // caller.
            return RichTextMarkup::Plain(_prompt, GetTextFormat());
        }
        links = std::move(result.Links);
        return std::move(result.Elements);
    }
    TextElement e;
    e.Format = GetTextFormat();
    // One star for each code point, so that layout indexes and caret indexes stay the same in
    // password mode.
    e.Text = _password ? std::u32string(_value.size(), PasswordChar) : _value;
    return {std::move(e)};
}

void InputTextField::SetCaretPosition(int index) {
    _caret = _anchor = std::clamp(index, 0, Length());
}

void InputTextField::SetSelection(int start, int length) {
    start = std::clamp(start, 0, Length());
    // The length is capped before it is added, so a huge one cannot overflow. With 5 characters,
    // start 3 and length 10, the sum is 3 + 5 = 8 and the end becomes 5.
    const int end = length < 0 ? Length() : std::clamp(start + std::min(length, Length()), start, Length());
    _anchor = start;
    _caret = end;
}

std::string InputTextField::SelectedText() const {
    return utf8::Encode(std::u32string_view(_value).substr(static_cast<std::size_t>(SelectionStart()),
                                                           static_cast<std::size_t>(SelectionEnd() - SelectionStart())));
}

// Leaves valueChanged to the caller, so that a replacement refreshes the field once.
bool InputTextField::deleteSelection() {
    if (!HasSelection()) return false;
    const int a = SelectionStart(), b = SelectionEnd();
    _value.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    _caret = _anchor = a;
    return true;
}

InputTextField::EditResult InputTextField::InsertText(std::string_view text) {
    if (!_editable) return EditResult::None;
    std::u32string typed;
    for (char32_t c : utf8::Decode(text)) {
        // Dropping the carriage return turns a CR LF pair into a single line break.
        if (c == U'\r') continue;
        if (c == U'\n' && SingleLine()) continue;
        if (c != U'\n' && c < 0x20) continue;  // other control characters are not text
        if (!_restrict.Matches(c)) continue;
        typed += c;
    }
    // The selection goes if some typed text passed the filters or if the given text was empty,
    // which is a plain deletion. Text that was refused entirely leaves the selection alone.
    const bool removed = HasSelection() && (!typed.empty() || text.empty());
    // The selected characters count as free room: with a limit of 5, a full value and 2 selected,
    // room is 5 - (5 - 2) = 2, so "xyz" is cut to "xy".
    const int room = clampLength(_maxLength) - (Length() - (SelectionEnd() - SelectionStart()));
    if (static_cast<int>(typed.size()) > room) typed.resize(static_cast<std::size_t>(std::max(0, room)));
    if (typed.empty() && !removed) return EditResult::None;
    deleteSelection();
    // deleteSelection has put the caret at the selection's start, so the new text lands where the
    // old one was.
    _value.insert(static_cast<std::size_t>(_caret), typed);
    _caret = _anchor = _caret + static_cast<int>(typed.size());
    valueChanged();
    return EditResult::Changed;
}

void InputTextField::moveCaret(int to, bool shift) {
    _caret = std::clamp(to, 0, Length());
    // Without shift the anchor follows and the selection collapses; with shift it stays behind as
    // the selection's other end.
    if (!shift) _anchor = _caret;
}

InputTextField::EditResult InputTextField::HandleKey(TextKey key, bool shift) {
    switch (key) {
        case TextKey::Backspace:
        case TextKey::Delete: {
            if (!_editable) return EditResult::None;
            if (!deleteSelection()) {
                // In "abc" with the caret at 1, Backspace removes index 0 and Delete removes index
                // 1. At the value's edge there is nothing to remove.
                const int at = key == TextKey::Backspace ? _caret - 1 : _caret;
                if (at < 0 || at >= Length()) return EditResult::None;
                _value.erase(static_cast<std::size_t>(at), 1);
                _caret = _anchor = at;
            }
            valueChanged();
            return EditResult::Changed;
        }
        case TextKey::Left:
            // A plain arrow key on a selection goes to that edge of it rather than one character
            // on.
            moveCaret(HasSelection() && !shift ? SelectionStart() : _caret - 1, shift);
            return EditResult::None;
        case TextKey::Right:
            moveCaret(HasSelection() && !shift ? SelectionEnd() : _caret + 1, shift);
            return EditResult::None;
        case TextKey::Up:
        case TextKey::Down: {
            const auto caret = Layout().CaretAt(_caret);
            // Aims just past the caret's line, above its top or below its bottom plus the line
            // spacing, at the same x. IndexAt then finds the character there, and a target above
            // the box goes to the start.
            const float y = key == TextKey::Up ? caret.y - 1 : caret.y + caret.height + GetTextFormat().LineSpacing + 1;
            moveCaret(y < 0 ? 0 : Layout().IndexAt({caret.x, y}), shift);
            return EditResult::None;
        }
        case TextKey::Home: moveCaret(0, shift); return EditResult::None;
        case TextKey::End: moveCaret(Length(), shift); return EditResult::None;
        case TextKey::SelectAll: SelectAll(); return EditResult::None;
        case TextKey::Enter:
            if (SingleLine()) return EditResult::Submit;
            // Goes through InsertText so that the editable flag, the restrict class and the
            // maximum length hold for line breaks too.
            return InsertText("\n");
    }
    return EditResult::None;
}

void InputTextField::PlaceCaretAt(engine::Vector2 point, bool extendSelection) {
    // While the prompt shows, layout indexes would count the prompt's characters and not the
    // value's.
    moveCaret(ShowingPrompt() ? 0 : Layout().IndexAt(point), extendSelection);
}

engine::Rect InputTextField::CaretRect() const {
    if (ShowingPrompt()) {
        // At the start of the line the prompt stands on.
        const auto& lines = Layout().Lines();
        const float x = lines.empty() ? 0 : lines.front().X, y = lines.empty() ? 0 : lines.front().Y;
        const float h = lines.empty() ? static_cast<float>(GetTextFormat().Size) : lines.front().Height;
        return {x, y, std::max(1.0f, GetTextFormat().Size / 16.0f), h};
    }
    auto r = Layout().CaretAt(_caret);
    if (_value.empty()) r.height = std::max(r.height, static_cast<float>(GetTextFormat().Size));
    // A sixteenth of the text size but at least 1: size 32 gives 2, size 12 gives 1.
    r.width = std::max(1.0f, GetTextFormat().Size / 16.0f);
    return r;
}

std::vector<engine::Rect> InputTextField::SelectionRects() const {
    if (ShowingPrompt()) return {};
    return Layout().SelectionRects(SelectionStart(), SelectionEnd());
}

}  // namespace ui

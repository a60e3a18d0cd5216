#pragma once

#include <string>
#include <string_view>

#include "runtime/ui/text/char_class.h"
#include "runtime/ui/text/rich_text_field.h"

namespace ui {

// Keys an input understands, as the host injects them.
enum class TextKey : int { Backspace = 0, Delete, Left, Right, Up, Down, Home, End, Enter, SelectAll };

// An editable text: the value with a caret and a selection (character indexes), edited by typed text and
// keys. It shows the value in its format (as dots in password mode), or the prompt (markup) while the
// value is empty. Typed text loses the characters the restrict class refuses, line breaks in a
// single-line input, and whatever passes the maximum length.
class InputTextField : public RichTextField {
public:
    enum class EditResult : int { None = 0, Changed = 1, Submit = 2 };
    // Keyboard kinds an on-screen keyboard can offer.
    enum class KeyboardKind : int { Default = 0, Ascii = 1, Numbers = 2, Url = 3, NumberPad = 4, Phone = 5, Email = 6 };
    static constexpr int MaxCharacters = 16384;

    InputTextField();

    const std::string& Value() const { return _valueText; }
    // Cut to the maximum length; the caret goes to the end, the selection is dropped.
    void SetValue(const std::string& value);
    int Length() const { return static_cast<int>(_value.size()); }

    // 0: no limit other than MaxCharacters.
    int MaxLength() const { return _maxLength; }
    void SetMaxLength(int length);
    const std::string& Restrict() const { return _restrict.Pattern(); }
    // Throws std::invalid_argument for a pattern that is not a character class.
    void SetRestrict(std::string_view pattern) { _restrict = CharClass::Parse(pattern); }
    bool DisplayAsPassword() const { return _password; }
    void SetDisplayAsPassword(bool on);
    const std::string& PromptText() const { return _prompt; }
    void SetPromptText(std::string prompt);
    KeyboardKind KeyboardType() const { return _keyboardType; }
    void SetKeyboardType(KeyboardKind kind) { _keyboardType = kind; }
    bool Editable() const { return _editable; }
    void SetEditable(bool editable) { _editable = editable; }
    // Showing the prompt rather than the value.
    bool ShowingPrompt() const { return _value.empty() && !_prompt.empty(); }

    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int index);
    int SelectionStart() const { return std::min(_anchor, _caret); }
    int SelectionEnd() const { return std::max(_anchor, _caret); }
    bool HasSelection() const { return _anchor != _caret; }
    // From `start`, `length` characters (negative: to the end); the caret ends the selection.
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, -1); }
    void ClearSelection() { _anchor = _caret; }
    std::string SelectedText() const;

    // Replaces the selection with the text, as if typed.
    EditResult InsertText(std::string_view text);
    // Moves or deletes; shift extends the selection. Enter submits a single-line input and breaks the
    // line of a multi-line one.
    EditResult HandleKey(TextKey key, bool shift = false);
    // The caret moved to the character nearest a box point.
    void PlaceCaretAt(engine::Vector2 point, bool extendSelection = false);

    // Where the caret and the selection are drawn, in box units.
    engine::Rect CaretRect() const;
    std::vector<engine::Rect> SelectionRects() const;

protected:
    std::vector<TextElement> buildElements(std::vector<std::string>& links, std::string& error) const override;

private:
    void valueChanged();
    void moveCaret(int to, bool shift);
    bool deleteSelection();

    std::u32string _value;
    std::string _valueText;
    int _caret = 0;
    int _anchor = 0;
    int _maxLength = 0;
    CharClass _restrict;
    bool _password = false;
    std::string _prompt;
    KeyboardKind _keyboardType = KeyboardKind::Default;
    bool _editable = true;
};

}  // namespace ui

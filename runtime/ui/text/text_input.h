#pragma once

#include <memory>
#include <string>

#include "runtime/ui/text/input_text_field.h"
#include "runtime/ui/text/rich_text.h"
#include "runtime/ui/text/selection_shape.h"

namespace ui {

// An editable text object. A touch on it gives it the focus (raising onFocusIn, opening the on-screen
// keyboard, placing the caret under the finger); a touch anywhere else takes the focus away (onFocusOut).
// Keys typed while it has the focus edit it (onChanged after each edit; Enter in a single-line input,
// or done on the keyboard, raises onSubmit). Changes a script makes raise nothing.
class TextInput : public RichText {
public:
    static constexpr char ChangedEvent[] = "onChanged";
    static constexpr char SubmitEvent[] = "onSubmit";
    static constexpr char FocusInEvent[] = "onFocusIn";
    static constexpr char FocusOutEvent[] = "onFocusOut";

    TextInput();
    ~TextInput() override;

    InputTextField& Input() const { return static_cast<InputTextField&>(*_field.Get()); }

    const std::string& Text() const { return Input().Value(); }
    void SetText(const std::string& text);
    const std::string& PromptText() const { return Input().PromptText(); }
    void SetPromptText(std::string prompt);
    int MaxLength() const { return Input().MaxLength(); }
    void SetMaxLength(int length);
    const std::string& Restrict() const { return Input().Restrict(); }
    // Throws for a pattern that is not a character class.
    void SetRestrict(const std::string& pattern);
    bool DisplayAsPassword() const { return Input().DisplayAsPassword(); }
    void SetDisplayAsPassword(bool on);
    int KeyboardType() const { return static_cast<int>(Input().KeyboardType()); }
    void SetKeyboardType(int type);
    bool Editable() const { return Input().Editable(); }
    void SetEditable(bool editable);

    int CaretPosition() const { return Input().CaretPosition(); }
    void SetCaretPosition(int index);
    int SelectionStart() const { return Input().SelectionStart(); }
    int SelectionEnd() const { return Input().SelectionEnd(); }
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, -1); }
    void ClearSelection();
    // Replaces the selection as typing would, without raising onChanged.
    void ReplaceSelection(const std::string& text);

    bool Focused() const;
    void RequestFocus();
    void ClearFocus();
    static std::shared_ptr<TextInput> FocusedInput();

    // What the host's keyboard delivers to the input with the focus (KeyboardInput); raises the events.
    void Type(const std::string& text);
    void PressKey(TextKey key, bool shift = false);

    EventListener& OnChanged() { return Listener(ChangedEvent); }
    EventListener& OnSubmit() { return Listener(SubmitEvent); }
    EventListener& OnFocusIn() { return Listener(FocusInEvent); }
    EventListener& OnFocusOut() { return Listener(FocusOutEvent); }
    const engine::Ref<SelectionShape>& Caret() const { return _caret; }
    const engine::Ref<SelectionShape>& Selection() const { return _underlay; }

    // The rich text's members and "text" (the value), "prompt", "maxLength", "restrict", "password",
    // "keyboardType", "editable".
    void SetupBeforeAdd(const nlohmann::json& description) override;
    void Dispose() override;

protected:
    void refresh() override;

private:
    void edited(InputTextField::EditResult result);
    void keyboardFrame();
    void stopWatching();

    engine::Ref<SelectionShape> _caret;
    int _frameToken = 0;
    unsigned _frameResetCount = 0;
    std::string _keyboardText;
};

}  // namespace ui

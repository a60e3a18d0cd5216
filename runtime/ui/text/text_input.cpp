/*
 * Turns a rich text into an editable field with a caret, a selection and the keyboard focus. Edits
 * go to the underlying input field, after which refresh redraws the selection and caret from its
 * state. One process-wide weak pointer names the focused input. Gaining focus installs a stage
 * touch watcher, opens the screen keyboard and starts a per-frame poll that copies the keyboard's
 * text back; losing it undoes all three. Typed text and keys also arrive directly through Type and
 * PressKey.
 */
#include "runtime/ui/text/text_input.h"

#include <nlohmann/json.hpp>

#include "runtime/engine/player.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/text/screen_keyboard.h"

namespace ui {

namespace {

// Weak, so having the focus does not keep an input alive; an expired pointer simply reads as no
// focus.
std::weak_ptr<TextInput>& focused() {
    static std::weak_ptr<TextInput> input;
    return input;
}

// On the stage while an input has the focus: a touch that began anywhere else takes it away.
struct FocusWatcher {
    void operator()(EventContext& c) const {
        auto input = focused().lock();
        if (input && c.Initiator() != static_cast<EventDispatcher*>(input.get())) input->ClearFocus();
    }
};

void removeWatcher() {
    if (!Stage::HasInstance()) return;
    // The watcher is found by its type, which is why it is a named struct and not a lambda.
    if (auto* l = Stage::Instance().FindListener(EventType::TouchBegin))
        l->RemoveIf([](const EventCallback& cb) { return cb.target<FocusWatcher>() != nullptr; });
}

}  // namespace

TextInput::TextInput() : RichText(AsInput{}) {
    _caret = Display().GetSceneObject()->AddComponent<SelectionShape>();
    Input().SetSingleLine(true);
    OnTouchBegin().Add([this](EventContext& c) {
        if (IsDisposed()) return;
        // Focus comes first, then the caret. On an input that already has the focus the request
        // does nothing and the touch just moves the caret.
        RequestFocus();
        if (const auto* e = c.GetInputEvent()) Input().PlaceCaretAt(GlobalToLocal(e->Position()));
        refresh();
    });
    refresh();
}

// The frame callback holds a raw this, so it must not outlive the object.
TextInput::~TextInput() { stopWatching(); }

void TextInput::Dispose() {
    if (IsDisposed()) return;
    if (Focused()) {
        // Gone without a word: nobody listens to a disposed object.
        if (auto keyboard = ScreenKeyboard::Current()) keyboard->Close();
        focused().reset();
        removeWatcher();
    }
    stopWatching();
    RichText::Dispose();
}

void TextInput::refresh() {
    RichText::refresh();
    if (!_field) return;
    const bool focus = Focused();
    for (auto* shape : {&_underlay, &_caret}) {
        if (!*shape) continue;
        applyRendererState(**shape);
    }
    // The selection and the caret exclude each other, and without focus both are emptied.
    if (_underlay) _underlay->SetRects(focus ? Input().SelectionRects() : std::vector<engine::Rect>{});
    if (_caret) {
        _caret->SetColor(_format.Color);
        _caret->SetRects(focus && !Input().HasSelection() ? std::vector<engine::Rect>{Input().CaretRect()} : std::vector<engine::Rect>{});
    }
}

void TextInput::SetText(const std::string& text) {
    if (IsDisposed()) return;
    Input().SetValue(text);
    autoSize();
    refresh();
}

void TextInput::SetPromptText(std::string prompt) {
    if (IsDisposed()) return;
    Input().SetPromptText(std::move(prompt));
    autoSize();
    refresh();
}

void TextInput::SetMaxLength(int length) {
    if (IsDisposed()) return;
    Input().SetMaxLength(length);
    refresh();
}

void TextInput::SetRestrict(const std::string& pattern) {
    if (IsDisposed()) return;
    Input().SetRestrict(pattern);
}

void TextInput::SetDisplayAsPassword(bool on) {
    if (IsDisposed()) return;
    Input().SetDisplayAsPassword(on);
    refresh();
}

void TextInput::SetKeyboardType(int type) {
    if (IsDisposed()) return;
    // The range is checked before the cast; an unknown kind falls back to 0.
    if (type < 0 || type > static_cast<int>(InputTextField::KeyboardKind::Email)) type = 0;
    Input().SetKeyboardType(static_cast<InputTextField::KeyboardKind>(type));
}

void TextInput::SetEditable(bool editable) {
    if (IsDisposed()) return;
    Input().SetEditable(editable);
}

void TextInput::SetCaretPosition(int index) {
    if (IsDisposed()) return;
    Input().SetCaretPosition(index);
    refresh();
}

void TextInput::SetSelection(int start, int length) {
    if (IsDisposed()) return;
    Input().SetSelection(start, length);
    refresh();
}

void TextInput::ClearSelection() {
    if (IsDisposed()) return;
    Input().ClearSelection();
    refresh();
}

void TextInput::ReplaceSelection(const std::string& text) {
    if (IsDisposed()) return;
    // Unlike Type, this inserts without dispatching a changed event.
    Input().InsertText(text);
    autoSize();
    refresh();
}

bool TextInput::Focused() const {
    auto f = focused().lock();
    return f && f.get() == this;
}

std::shared_ptr<TextInput> TextInput::FocusedInput() {
    auto f = focused().lock();
    return f && !f->IsDisposed() ? f : nullptr;
}

void TextInput::RequestFocus() {
    if (IsDisposed() || Focused()) return;
    // The other input must let go before the keyboard is opened below: its ClearFocus closes the
    // same shared keyboard and would end the new session.
    if (auto other = FocusedInput()) other->ClearFocus();
    // Needs the input to be owned by a shared_ptr already, so focus cannot be requested from a
    // constructor.
    focused() = std::static_pointer_cast<TextInput>(shared_from_this());
    // Removing first keeps at most one watcher on the stage.
    removeWatcher();
    Stage::Instance().Listener(EventType::TouchBegin).Add(FocusWatcher{});
    if (auto keyboard = ScreenKeyboard::Current()) {
        ScreenKeyboard::Request r;
        r.Text = Text();
        r.Multiline = !SingleLine();
        r.Secure = DisplayAsPassword();
        r.Placeholder = PromptText();
        r.KeyboardType = KeyboardType();
        keyboard->Open(r);
        // Remembered so that the first poll does not take the opening text for an edit.
        _keyboardText = r.Text;
    }
    stopWatching();
    // The token is kept together with the reset count it was taken under; stopWatching uses it
    // only while that count still holds.
    _frameResetCount = engine::Player::ResetCount();
    _frameToken = engine::Player::AddFrameUpdate([this] { keyboardFrame(); });
    refresh();
    DispatchEvent(FocusInEvent);
}

void TextInput::ClearFocus() {
    if (!Focused()) return;
    // Cleared before anything else, so refresh hides the caret and a ClearFocus called from a
    // handler returns at once.
    focused().reset();
    removeWatcher();
    stopWatching();
    if (auto keyboard = ScreenKeyboard::Current()) keyboard->Close();
    Input().ClearSelection();
    refresh();
    DispatchEvent(FocusOutEvent);
}

void TextInput::stopWatching() {
    if (_frameToken && _frameResetCount == engine::Player::ResetCount()) engine::Player::RemoveFrameUpdate(_frameToken);
    _frameToken = 0;
}

void TextInput::keyboardFrame() {
    if (IsDisposed() || !Focused()) return;
    auto keyboard = ScreenKeyboard::Current();
    if (!keyboard || !keyboard->IsOpen()) return;
    // Keep alive through the handlers, which may dispose it.
    auto self = shared_from_this();
    // Only a change on the keyboard's side counts. If it holds "ab" and code sets the text to "x",
    // "x" stays until the player types; "abc" then replaces it.
    if (std::string text = keyboard->Text(); text != _keyboardText) {
        // Recorded before it is applied, so a text the field stores differently is not applied
        // again every frame.
        _keyboardText = text;
        if (text != Text()) {
            Input().SetValue(text);
            edited(InputTextField::EditResult::Changed);
        }
    }
    // Focus is tested again because a handler of the changed event may have taken it away. Submit
    // is dispatched before the focus-out event.
    if (keyboard->Done() && Focused()) {
        edited(InputTextField::EditResult::Submit);
        ClearFocus();
    }
}

void TextInput::edited(InputTextField::EditResult result) {
    if (result == InputTextField::EditResult::None) {
        // The caret or selection may have moved without an edit, so it redraws but sends no event.
        refresh();
        return;
    }
    autoSize();
    refresh();
    DispatchEvent(result == InputTextField::EditResult::Submit ? SubmitEvent : ChangedEvent);
}

void TextInput::Type(const std::string& text) {
    if (IsDisposed()) return;
    edited(Input().InsertText(text));
}

void TextInput::PressKey(TextKey key, bool shift) {
    if (IsDisposed()) return;
    edited(Input().HandleKey(key, shift));
}

void TextInput::SetupBeforeAdd(const nlohmann::json& d) {
    RichText::SetupBeforeAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    // The current value is the fallback, so a missing member changes nothing.
    SetPromptText(json_fields::Text(d, "prompt", PromptText()));
    if (auto it = d.find("maxLength"); it != d.end() && it->is_number_integer()) SetMaxLength(static_cast<int>(it->get<std::int64_t>()));
    // The checked description holds a pattern that parses.
    if (auto it = d.find("restrict"); it != d.end() && it->is_string()) {
        try {
            SetRestrict(it->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    SetDisplayAsPassword(json_fields::Flag(d, "password", DisplayAsPassword()));
    if (auto it = d.find("keyboardType"); it != d.end() && it->is_number_integer()) SetKeyboardType(static_cast<int>(it->get<std::int64_t>()));
    SetEditable(json_fields::Flag(d, "editable", Editable()));
    // Set last, so the text meets the length limit, restriction and password mode already in
    // place.
    if (auto it = d.find("text"); it != d.end() && it->is_string()) SetText(it->get<std::string>());
}

}  // namespace ui

/*
 * Exposes fonts, text display and text input to scripts, using the same pattern of Ops adapters
 * and Wrap tables as the service bindings. UiTextOps turns script arguments into what the C++
 * classes take: a string into its first character, a key name into a key, loose arguments into an
 * options value. The display fields and the selection shape have no script constructor and are
 * mostly readable, while the text objects that scripts create carry the setters. Base aliases tie
 * a type to its parent, so members of UI.BaseFont, UI.RichTextField and UI.RichText are not
 * repeated in full by the types derived from them.
 */
#pragma once

// Bindings of the UI toolkit's text kinds: fonts and the font manager, emoji, the text fields (plain,
// rich, input) drawn on display objects, text formats, selection shapes, typing effects, right-to-left
// support, the on-screen keyboard, and the rich text and text input objects. Setters on a disposed
// object do nothing.

#include <memory>
#include <string>

#include "bindings/runtime/ui/ui_event_wraps.h"
#include "bindings/runtime/ui/ui_object_wraps.h"
#include "runtime/script/binding.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/render/text_renderer.h"
#include "runtime/ui/text/bitmap_font.h"
#include "runtime/ui/text/emoji.h"
#include "runtime/ui/text/input_text_field.h"
#include "runtime/ui/text/keyboard_input.h"
#include "runtime/ui/text/rich_text.h"
#include "runtime/ui/text/right_to_left.h"
#include "runtime/ui/text/screen_keyboard.h"
#include "runtime/ui/text/selection_shape.h"
#include "runtime/ui/text/text_format.h"
#include "runtime/ui/text/text_input.h"
#include "runtime/ui/text/typing_effect.h"

namespace ScriptBindings {

// What the classes do not offer in a script's terms.
struct UiTextOps {
    // Metrics depend on the size, so this is a method with an argument and not a getter.
    // UI.BitmapFont has a lineHeight getter of its own besides, which takes no size.
    static float LineHeight(ui::BaseFont& f, int size) { return f.Metrics(size).LineHeight; }
    // Scripts have no character type, so the character comes as a string and only its first code
    // point is measured: "AB" gives the advance of A alone.
    static float Advance(ui::BaseFont& f, const std::string& character, int size) {
        // Decoded first because a character may take several bytes in UTF-8; "é" is two bytes but
        // one element here, and indexing the raw string would pick up half of it.
        const auto c = engine::DecodeUtf8(character);
        // The test for an empty string protects c[0]; an empty string has an advance of 0.
        return c.empty() ? 0 : f.Advance(c[0], size);
    }
    // Follows the rule of Advance: the first code point decides, the rest of the string is
    // ignored, and an empty string gives false.
    static bool HasCharacter(ui::BaseFont& f, const std::string& character) {
        const auto c = engine::DecodeUtf8(character);
        return !c.empty() && f.HasCharacter(c[0]);
    }
    static std::shared_ptr<ui::DynamicFont> NewDynamicFont(std::string name, engine::Ref<engine::Font> font) {
        // Raised at construction, where the script can see the cause, instead of later when the
        // font is first measured or drawn. The check has to stay ahead of the move below, which
        // empties the reference.
        if (!font) throw engine::NullReferenceException("a dynamic font needs an engine font");
        return std::make_shared<ui::DynamicFont>(std::move(name), std::move(font));
    }
    // The alias is optional for scripts, as the binding supplies an empty string for it. The font
    // is shared, so the script's own reference and the manager's can exist side by side.
    static void RegisterFont(std::shared_ptr<ui::BaseFont> font, std::string alias) {
        ui::FontManager::RegisterFont(std::move(font), alias);
    }
    // Reading half of the defaultFontName property; the writing half is the class's own
    // SetDefaultFontName.
    static std::string DefaultFontName() { return ui::FontManager::DefaultFontName(); }

    // The constructor binding fills in 0 for a width or height that is left out, so a script can
    // create an emoji from its URL alone.
    static std::shared_ptr<ui::Emoji> NewEmoji(std::string url, float width, float height) {
        return std::make_shared<ui::Emoji>(std::move(url), width, height);
    }
    // Gives the script a shared format with the class's default values; the script then sets the
    // fields it needs.
    static std::shared_ptr<ui::TextFormat> NewTextFormat() { return std::make_shared<ui::TextFormat>(); }
    // The first format is the script object the method is called on, the second its argument.
    static bool EqualStyle(ui::TextFormat& a, const ui::TextFormat& b) { return a.EqualStyle(b); }

    // Reads one rectangle by position, with rectCount giving the upper bound.
    static engine::Rect GetRect(ui::SelectionShape& s, int i) {
        // With two rectangles, index 1 gives the second, while 2 and -1 give a default Rect. That
        // result looks the same as a stored rectangle with default values, so scripts should rely
        // on rectCount rather than on the result to find the end.
        return i >= 0 && i < static_cast<int>(s.Rects().size()) ? s.Rects()[static_cast<std::size_t>(i)] : engine::Rect{};
    }
    // Adds one rectangle to the shape by replacing its whole list.
    static void AddRect(ui::SelectionShape& s, engine::Rect r) {
        // Plain auto makes a copy, so push_back does not touch the shape's own list. The copy
        // grows with the list, so adding many rectangles one by one costs more with each call.
        auto rects = s.Rects();
        rects.push_back(r);
        // Handing the list back through SetRects lets the shape take in the change by its normal
        // route; editing its list in place would bypass that function.
        s.SetRects(std::move(rects));
    }

    // Bound as the constructor of UI.TypingEffect. The text is taken as a plain ui::Object, so
    // this function does not itself check that the object is one that shows text.
    static std::shared_ptr<ui::TypingEffect> NewTypingEffect(std::shared_ptr<ui::Object> text) {
        // A null object is refused here, before the effect exists, so Start and Print are never
        // reached on an effect made by a script without a target.
        if (!text) throw engine::NullReferenceException("a typing effect needs a text object");
        return std::make_shared<ui::TypingEffect>(std::move(text));
    }

    // The view borrows the argument's characters without copying them, which holds because the
    // string outlives the call.
    static bool ContainsRightToLeft(const std::string& text) { return ui::RightToLeft::ContainsRightToLeft(std::string_view(text)); }
    // Returns a new string and leaves the argument as it was, so a script can keep the text in its
    // original order next to the display form.
    static std::string ToDisplay(const std::string& text) { return ui::RightToLeft::ToDisplay(std::string_view(text)); }

    // Takes no keyboard argument although it is bound as a getter on UI.ScreenKeyboard: scripts
    // read it from the type to get at the host's keyboard.
    static std::shared_ptr<ui::ScreenKeyboard> CurrentKeyboard() { return ui::ScreenKeyboard::Current(); }
    static void Open(ui::ScreenKeyboard& k, std::string text, bool multiline, bool secure, std::string placeholder, int type) {
        // The braces fill the options by position. The two flags are both bool, so swapping them,
        // here or in the options type, would still compile and would silently exchange multiline
        // and secure.
        k.Open({std::move(text), multiline, secure, std::move(placeholder), type});
    }
    // The desktop keyboard's host side; other keyboards take their text from the player.
    static void TypeOnKeyboard(ui::ScreenKeyboard& k, std::string text) {
        // For a keyboard of another kind the cast gives null and the call does nothing, so a
        // script can run unchanged on hosts where the player does the typing.
        if (auto* d = dynamic_cast<ui::DesktopScreenKeyboard*>(&k)) d->SetText(std::move(text));
    }
    // Counterpart of TypeOnKeyboard with the same rule: it acts on a desktop keyboard and is
    // ignored on others. A script would type first and then press done.
    static void PressDone(ui::ScreenKeyboard& k) {
        if (auto* d = dynamic_cast<ui::DesktopScreenKeyboard*>(&k)) d->PressDone();
    }

    // The point is passed on as it comes, with no conversion, so it has to be in the coordinates
    // the field itself expects.
    static std::string LinkAt(ui::RichTextField& f, engine::Vector2 p) { return f.LinkAt(p); }
    static void SetRestrict(ui::InputTextField& f, const std::string& pattern) { f.SetRestrict(pattern); }
    // Reduces the edit result to a yes or no for scripts.
    static bool InsertText(ui::InputTextField& f, const std::string& text) {
        // Any result other than None counts as true, so a further value added to EditResult would
        // also read as a successful insert.
        return f.InsertText(text) != ui::InputTextField::EditResult::None;
    }

    // Lets a script send an editing key by name. Text goes through the separate Type method; this
    // one is for keys such as Left or Enter.
    static void PressKey(ui::TextInput& t, const std::string& key, bool shift) {
        // Value-initialised because KeyByName fills it through a reference; it is used only after
        // that call has reported success.
        ui::TextKey k{};
        // An unknown name throws instead of being ignored, so a typing mistake such as "Backspce"
        // shows at once. The names in the message are written out by hand and need updating along
        // with the keys KeyByName accepts.
        if (!ui::KeyboardInput::KeyByName(key, k)) throw engine::Exception("no key \"" + key + "\" (Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, SelectAll)");
        t.PressKey(k, shift);
    }
    // Adds an emoji to one text object under a code. The binding supplies 0 for a width and height
    // that are left out, as it does for the UI.Emoji constructor.
    static void SetEmoji(ui::RichText& t, const std::string& code, const std::string& url, float w, float h) {
        t.SetEmoji(code, url, w, h);
    }
    // Takes no input as argument, so focusedInput is read from the type and not from an instance;
    // the focused getter is the one that asks about a particular input.
    static std::shared_ptr<ui::TextInput> FocusedInput() { return ui::TextInput::FocusedInput(); }
};

// Common part of the font types. The adapters take a ui::BaseFont&, so the three methods serve
// bitmap and dynamic fonts alike and are listed here once.
struct UI_BaseFont_Wrap {
    using Class = ui::BaseFont;
    static constexpr script::FixedString FullName = "UI.BaseFont";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // abstract
    using G_name = script::Getter<"name", &Class::Name>;
    using G_isAlive = script::Getter<"isAlive", &Class::IsAlive>;
    using M_GetLineHeight = script::Method<"GetLineHeight", script::Fn<&Ops::LineHeight>>;
    using M_GetAdvance = script::Method<"GetAdvance", script::Fn<&Ops::Advance>>;
    using M_HasCharacter = script::Method<"HasCharacter", script::Fn<&Ops::HasCharacter>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_BaseFont_Wrap, Constructor, G_name, G_isAlive, M_GetLineHeight, M_GetAdvance,
                                        M_HasCharacter>();
    }
};

// Adds what a bitmap font has beyond UI.BaseFont, all of it read-only. Base has to name the C++
// parent, as that is what links the inherited members to this type.
struct UI_BitmapFont_Wrap {
    using Class = ui::BitmapFont;
    using Base = ui::BaseFont;
    static constexpr script::FixedString FullName = "UI.BitmapFont";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // a package's font item
    using G_nativeSize = script::Getter<"nativeSize", &Class::NativeSize>;
    using G_lineHeight = script::Getter<"lineHeight", &Class::LineHeight>;
    using G_base = script::Getter<"base", &Class::Base>;
    using G_tinted = script::Getter<"tinted", &Class::Tinted>;
    using G_glyphCount = script::Getter<"glyphCount", &Class::GlyphCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_BitmapFont_Wrap, Constructor, G_nativeSize, G_lineHeight, G_base, G_tinted,
                                        G_glyphCount>();
    }
};

// The one font type here that scripts can construct. Construction goes through NewDynamicFont, so
// a missing engine font is refused; afterwards the font can be read but not replaced.
struct UI_DynamicFont_Wrap {
    using Class = ui::DynamicFont;
    using Base = ui::BaseFont;
    static constexpr script::FixedString FullName = "UI.DynamicFont";
    using Ops = UiTextOps;
    using Constructor = script::Constructor<UI_DynamicFont_Wrap, script::Fn<&Ops::NewDynamicFont>>;
    using G_font = script::Getter<"font", &Class::Font>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_DynamicFont_Wrap, Constructor, G_font>();
    }
};

// Manager entries are static. The defaultFontName property pairs a getter from UiTextOps with the
// class's own setter, and the defaultFont getter gives the font itself instead of its name.
struct UI_FontManager_Wrap {
    using Class = ui::FontManager;
    static constexpr script::FixedString FullName = "UI.FontManager";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // static
    using F_RegisterFont = script::Static<"RegisterFont", script::Fn<&Ops::RegisterFont, script::FixedString("")>>;
    using F_UnregisterFont = script::Static<"UnregisterFont", script::Fn<&Class::UnregisterFont>>;
    using F_GetFont = script::Static<"GetFont", script::Fn<&Class::GetFont>>;
    using F_FindFont = script::Static<"FindFont", script::Fn<&Class::FindFont>>;
    using G_defaultFont = script::Getter<"defaultFont", &Class::DefaultFont>;
    using P_defaultFontName = script::Property<"defaultFontName", &Ops::DefaultFontName, &Class::SetDefaultFontName>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_FontManager_Wrap, Constructor, F_RegisterFont, F_UnregisterFont, F_GetFont,
                                        F_FindFont, G_defaultFont, P_defaultFontName>();
    }
};

// The three values are plain Fields, so a script can change them after construction, and no setter
// runs when it does.
struct UI_Emoji_Wrap {
    using Class = ui::Emoji;
    static constexpr script::FixedString FullName = "UI.Emoji";
    using Ops = UiTextOps;
    using Constructor = script::Constructor<UI_Emoji_Wrap, script::Fn<&Ops::NewEmoji, 0.0f, 0.0f>>;
    using P_url = script::Field<"url", &Class::Url>;
    using P_width = script::Field<"width", &Class::Width>;
    using P_height = script::Field<"height", &Class::Height>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Emoji_Wrap, Constructor, P_url, P_width, P_height>();
    }
};

// The plain text field: what draws a UI text field's text.
struct UI_TextRenderer_Wrap {
    using Class = ui::TextRenderer;
    using Base = engine::Renderer;
    // Among these entries wordWrap is the only one that can be written; the others, such as text
    // and color, are for reading the state of the drawn text.
    static constexpr script::FixedString FullName = "UI.TextRenderer";
    using Constructor = script::NoConstructor;  // a text field's own
    using G_text = script::Getter<"text", &Class::Text>;
    using G_font = script::Getter<"font", &Class::Font>;
    using G_fontSize = script::Getter<"fontSize", &Class::FontSize>;
    using G_color = script::Getter<"color", &Class::GetColor>;
    using G_align = script::Getter<"align", &Class::Align>;
    using G_verticalAlign = script::Getter<"verticalAlign", &Class::VerticalAlign>;
    using G_singleLine = script::Getter<"singleLine", &Class::SingleLine>;
    using P_wordWrap = script::Property<"wordWrap", &Class::WordWrap, &Class::SetWordWrap>;
    using G_textWidth = script::Getter<"textWidth", &Class::TextWidth>;
    using G_textHeight = script::Getter<"textHeight", &Class::TextHeight>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TextRenderer_Wrap, Constructor, G_text, G_font, G_fontSize, G_color, G_align,
                                        G_verticalAlign, G_singleLine, P_wordWrap, G_textWidth, G_textHeight>();
    }
};

// Shows scripts the laid-out result of rich text: sizes, character and link counts, and
// markupError for text that could not be read as intended. Only rightToLeft can be set here; text
// and format are changed on the UI.RichText object.
struct UI_RichTextField_Wrap {
    using Class = ui::RichTextField;
    using Base = engine::Renderer;
    static constexpr script::FixedString FullName = "UI.RichTextField";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // a rich text's own
    using G_text = script::Getter<"text", &Class::Text>;
    using G_markup = script::Getter<"markup", &Class::Markup>;
    using G_textFormat = script::Getter<"textFormat", &Class::GetTextFormat>;
    using G_verticalAlign = script::Getter<"verticalAlign", &Class::VerticalAlign>;
    using G_wordWrap = script::Getter<"wordWrap", &Class::WordWrap>;
    using G_singleLine = script::Getter<"singleLine", &Class::SingleLine>;
    using P_rightToLeft = script::Property<"rightToLeft", &Class::RightToLeft, &Class::SetRightToLeft>;
    using G_visibleCharacters = script::Getter<"visibleCharacters", &Class::VisibleCharacters>;
    using G_characterCount = script::Getter<"characterCount", &Class::CharacterCount>;
    using G_textWidth = script::Getter<"textWidth", &Class::TextWidth>;
    using G_textHeight = script::Getter<"textHeight", &Class::TextHeight>;
    using G_linkCount = script::Getter<"linkCount", &Class::LinkCount>;
    using G_markupError = script::Getter<"markupError", &Class::MarkupError>;
    using M_LinkAt = script::Method<"LinkAt", script::Fn<&Ops::LinkAt>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_RichTextField_Wrap, Constructor, G_text, G_markup, G_textFormat,
                                        G_verticalAlign, G_wordWrap, G_singleLine, P_rightToLeft, G_visibleCharacters,
                                        G_characterCount, G_textWidth, G_textHeight, G_linkCount, G_markupError,
                                        M_LinkAt>();
    }
};

// Derives from the rich text field, so its getters apply here too. Scripts can change the content
// in two ways, by setting value as a whole or by InsertText, which also tells whether the edit had
// an effect; caret and selection can be read here and are set on UI.TextInput.
struct UI_InputTextField_Wrap {
    using Class = ui::InputTextField;
    using Base = ui::RichTextField;
    static constexpr script::FixedString FullName = "UI.InputTextField";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // a text input's own
    using P_value = script::Property<"value", &Class::Value, &Class::SetValue>;
    using G_length = script::Getter<"length", &Class::Length>;
    using G_maxLength = script::Getter<"maxLength", &Class::MaxLength>;
    using G_restrict = script::Getter<"restrict", &Class::Restrict>;
    using G_displayAsPassword = script::Getter<"displayAsPassword", &Class::DisplayAsPassword>;
    using G_promptText = script::Getter<"promptText", &Class::PromptText>;
    using G_showingPrompt = script::Getter<"showingPrompt", &Class::ShowingPrompt>;
    using G_caretPosition = script::Getter<"caretPosition", &Class::CaretPosition>;
    using G_selectionStart = script::Getter<"selectionStart", &Class::SelectionStart>;
    using G_selectionEnd = script::Getter<"selectionEnd", &Class::SelectionEnd>;
    using G_selectedText = script::Getter<"selectedText", &Class::SelectedText>;
    using G_caretRect = script::Getter<"caretRect", &Class::CaretRect>;
    using M_InsertText = script::Method<"InsertText", script::Fn<&Ops::InsertText>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_InputTextField_Wrap, Constructor, P_value, G_length, G_maxLength, G_restrict,
                                        G_displayAsPassword, G_promptText, G_showingPrompt, G_caretPosition,
                                        G_selectionStart, G_selectionEnd, G_selectedText, G_caretRect, M_InsertText>();
    }
};

// Style values are Fields, written directly without a setter. SetColor and EqualStyle are methods,
// the latter through an adapter that takes the other format as its argument.
struct UI_TextFormat_Wrap {
    using Class = ui::TextFormat;
    static constexpr script::FixedString FullName = "UI.TextFormat";
    using Ops = UiTextOps;
    using Constructor = script::Constructor<UI_TextFormat_Wrap, script::Fn<&Ops::NewTextFormat>>;
    using P_font = script::Field<"font", &Class::Font>;
    using P_size = script::Field<"size", &Class::Size>;
    using P_color = script::Field<"color", &Class::Color>;
    using P_lineSpacing = script::Field<"lineSpacing", &Class::LineSpacing>;
    using P_letterSpacing = script::Field<"letterSpacing", &Class::LetterSpacing>;
    using P_bold = script::Field<"bold", &Class::Bold>;
    using P_italic = script::Field<"italic", &Class::Italic>;
    using P_underline = script::Field<"underline", &Class::Underline>;
    using P_align = script::Field<"align", &Class::Align>;
    using P_outline = script::Field<"outline", &Class::Outline>;
    using P_outlineColor = script::Field<"outlineColor", &Class::OutlineColor>;
    using P_shadowOffset = script::Field<"shadowOffset", &Class::ShadowOffset>;
    using P_shadowColor = script::Field<"shadowColor", &Class::ShadowColor>;
    using M_SetColor = script::Method<"SetColor", script::Fn<&Class::SetColor>>;
    using M_EqualStyle = script::Method<"EqualStyle", script::Fn<&Ops::EqualStyle>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TextFormat_Wrap, Constructor, P_font, P_size, P_color, P_lineSpacing,
                                        P_letterSpacing, P_bold, P_italic, P_underline, P_align, P_outline,
                                        P_outlineColor, P_shadowOffset, P_shadowColor, M_SetColor, M_EqualStyle>();
    }
};

// The rectangles are not exposed as a list: scripts use rectCount with GetRect to read them,
// AddRect to append and Clear to start again. To replace a selection, call Clear before the first
// AddRect, since AddRect keeps what is there.
struct UI_SelectionShape_Wrap {
    using Class = ui::SelectionShape;
    using Base = engine::Renderer;
    static constexpr script::FixedString FullName = "UI.SelectionShape";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // a text input's own
    using P_color = script::Property<"color", &Class::Color, &Class::SetColor>;
    using G_rectCount = script::Getter<"rectCount", &Class::RectCount>;
    using M_GetRect = script::Method<"GetRect", script::Fn<&Ops::GetRect>>;
    using M_AddRect = script::Method<"AddRect", script::Fn<&Ops::AddRect>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&Class::HitTest>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_SelectionShape_Wrap, Constructor, P_color, G_rectCount, M_GetRect, M_AddRect,
                                        M_Clear, M_HitTest>();
    }
};

// Construction goes through NewTypingEffect and so needs a text object. The methods drive the
// effect and the four getters report on it, so a script can compare shown with total to follow
// progress.
struct UI_TypingEffect_Wrap {
    using Class = ui::TypingEffect;
    static constexpr script::FixedString FullName = "UI.TypingEffect";
    using Ops = UiTextOps;
    using Constructor = script::Constructor<UI_TypingEffect_Wrap, script::Fn<&Ops::NewTypingEffect>>;
    using M_Start = script::Method<"Start", script::Fn<&Class::Start>>;
    using M_Print = script::Method<"Print", script::Fn<&Class::Print>>;
    using M_PrintAll = script::Method<"PrintAll", script::Fn<&Class::PrintAll>>;
    using M_Cancel = script::Method<"Cancel", script::Fn<&Class::Cancel>>;
    using G_started = script::Getter<"started", &Class::Started>;
    using G_printing = script::Getter<"printing", &Class::Printing>;
    using G_shown = script::Getter<"shown", &Class::Shown>;
    using G_total = script::Getter<"total", &Class::Total>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TypingEffect_Wrap, Constructor, M_Start, M_Print, M_PrintAll, M_Cancel,
                                        G_started, G_printing, G_shown, G_total>();
    }
};

// Stateless helpers that work on strings alone, so a script can test or convert text without
// having a text object.
struct UI_RightToLeft_Wrap {
    using Class = ui::RightToLeft;
    static constexpr script::FixedString FullName = "UI.RightToLeft";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // static
    using F_ContainsRightToLeft = script::Static<"ContainsRightToLeft", script::Fn<&Ops::ContainsRightToLeft>>;
    using F_ToDisplay = script::Static<"ToDisplay", script::Fn<&Ops::ToDisplay>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_RightToLeft_Wrap, Constructor, F_ContainsRightToLeft, F_ToDisplay>();
    }
};

// A script gets the keyboard through current, as it cannot construct one. Open supplies defaults
// for its last four parameters, so Open("abc") is the same as Open("abc", false, false, "", 0);
// the defaults belong to the trailing parameters, so their number and order have to follow the
// signature of the adapter.
struct UI_ScreenKeyboard_Wrap {
    using Class = ui::ScreenKeyboard;
    static constexpr script::FixedString FullName = "UI.ScreenKeyboard";
    using Ops = UiTextOps;
    using Constructor = script::NoConstructor;  // the host's
    using G_current = script::Getter<"current", &Ops::CurrentKeyboard>;
    using G_isOpen = script::Getter<"isOpen", &Class::IsOpen>;
    using G_text = script::Getter<"text", &Class::Text>;
    using G_done = script::Getter<"done", &Class::Done>;
    using M_Open = script::Method<"Open", script::Fn<&Ops::Open, false, false, script::FixedString(""), 0>>;
    using M_Close = script::Method<"Close", script::Fn<&Class::Close>>;
    using M_Type = script::Method<"Type", script::Fn<&Ops::TypeOnKeyboard>>;
    using M_PressDone = script::Method<"PressDone", script::Fn<&Ops::PressDone>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ScreenKeyboard_Wrap, Constructor, G_current, G_isOpen, G_text, G_done, M_Open,
                                        M_Close, M_Type, M_PressDone>();
    }
};

// The object scripts create to show rich text; its textField getter leads to the field that draws
// it. Construction uses the shared New template for UI objects, with the class as its argument.
// The onClickLink getter picks its listener by event type, so a script adds handlers to the
// listener it receives instead of assigning a function.
struct UI_RichText_Wrap {
    using Class = ui::RichText;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.RichText";
    using Ops = UiTextOps;
    using Constructor = script::Constructor<UI_RichText_Wrap, script::Fn<&UiObjectBindingOps::New<ui::RichText>>>;
    using P_text = script::Property<"text", &Class::Text, &Class::SetText>;
    using P_textFormat = script::Property<"textFormat", &Class::GetTextFormat, &Class::SetTextFormat>;
    using P_color = script::Property<"color", &Class::Color, &Class::SetColor>;
    using P_font = script::Property<"font", &Class::Font, &Class::SetFont>;
    using P_fontSize = script::Property<"fontSize", &Class::FontSize, &Class::SetFontSize>;
    using P_align = script::Property<"align", &Class::Align, &Class::SetAlign>;
    using P_verticalAlign = script::Property<"verticalAlign", &Class::VerticalAlign, &Class::SetVerticalAlign>;
    using P_singleLine = script::Property<"singleLine", &Class::SingleLine, &Class::SetSingleLine>;
    using P_wordWrap = script::Property<"wordWrap", &Class::WordWrap, &Class::SetWordWrap>;
    using P_autoSize = script::Property<"autoSize", &Class::AutoSize, &Class::SetAutoSize>;
    using G_textWidth = script::Getter<"textWidth", &Class::TextWidth>;
    using G_textHeight = script::Getter<"textHeight", &Class::TextHeight>;
    using P_visibleCharacters = script::Property<"visibleCharacters", &Class::VisibleCharacters, &Class::SetVisibleCharacters>;
    using G_characterCount = script::Getter<"characterCount", &Class::CharacterCount>;
    using G_textField = script::Getter<"textField", &Class::Field>;
    using G_onClickLink = script::Getter<"onClickLink", &Class::SharedListener<ui::EventTextTypes::ClickLink>>;
    using M_SetEmoji = script::Method<"SetEmoji", script::Fn<&Ops::SetEmoji, 0.0f, 0.0f>>;
    using M_RemoveEmoji = script::Method<"RemoveEmoji", script::Fn<&Class::RemoveEmoji>>;
    using M_ClearEmojies = script::Method<"ClearEmojies", script::Fn<&Class::ClearEmojies>>;
    // Lists the entries special to rich text; what UI objects have in common comes through Base
    // and is not repeated.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_RichText_Wrap, Constructor, P_text, P_textFormat, P_color, P_font, P_fontSize,
                                        P_align, P_verticalAlign, P_singleLine, P_wordWrap, P_autoSize, G_textWidth,
                                        G_textHeight, P_visibleCharacters, G_characterCount, G_textField, G_onClickLink,
                                        M_SetEmoji, M_RemoveEmoji, M_ClearEmojies>();
    }
};

// Extends UI.RichText with editing. The text property is declared again although the base has one:
// the member pointers are looked up in ui::TextInput, so its own versions are used where it has
// them. Removing the entry would leave scripts with the base binding.
struct UI_TextInput_Wrap {
    using Class = ui::TextInput;
    using Base = ui::RichText;
    static constexpr script::FixedString FullName = "UI.TextInput";
    using Ops = UiTextOps;
    using Constructor = script::Constructor<UI_TextInput_Wrap, script::Fn<&UiObjectBindingOps::New<ui::TextInput>>>;
    using P_text = script::Property<"text", &Class::Text, &Class::SetText>;
    using P_promptText = script::Property<"promptText", &Class::PromptText, &Class::SetPromptText>;
    using P_maxLength = script::Property<"maxLength", &Class::MaxLength, &Class::SetMaxLength>;
    using P_restrict = script::Property<"restrict", &Class::Restrict, &Class::SetRestrict>;
    using P_displayAsPassword = script::Property<"displayAsPassword", &Class::DisplayAsPassword, &Class::SetDisplayAsPassword>;
    using P_keyboardType = script::Property<"keyboardType", &Class::KeyboardType, &Class::SetKeyboardType>;
    using P_editable = script::Property<"editable", &Class::Editable, &Class::SetEditable>;
    using P_caretPosition = script::Property<"caretPosition", &Class::CaretPosition, &Class::SetCaretPosition>;
    using G_selectionStart = script::Getter<"selectionStart", &Class::SelectionStart>;
    using G_selectionEnd = script::Getter<"selectionEnd", &Class::SelectionEnd>;
    using M_SetSelection = script::Method<"SetSelection", script::Fn<&Class::SetSelection>>;
    using M_SelectAll = script::Method<"SelectAll", script::Fn<&Class::SelectAll>>;
    using M_ClearSelection = script::Method<"ClearSelection", script::Fn<&Class::ClearSelection>>;
    using M_ReplaceSelection = script::Method<"ReplaceSelection", script::Fn<&Class::ReplaceSelection>>;
    using G_focused = script::Getter<"focused", &Class::Focused>;
    using M_RequestFocus = script::Method<"RequestFocus", script::Fn<&Class::RequestFocus>>;
    using M_ClearFocus = script::Method<"ClearFocus", script::Fn<&Class::ClearFocus>>;
    using G_focusedInput = script::Getter<"focusedInput", &Ops::FocusedInput>;
    using M_Type = script::Method<"Type", script::Fn<&Class::Type>>;
    using M_PressKey = script::Method<"PressKey", script::Fn<&Ops::PressKey, false>>;
    using G_onChanged = script::Getter<"onChanged", &Class::SharedListener<ui::TextInput::ChangedEvent>>;
    using G_onSubmit = script::Getter<"onSubmit", &Class::SharedListener<ui::TextInput::SubmitEvent>>;
    using G_onFocusIn = script::Getter<"onFocusIn", &Class::SharedListener<ui::TextInput::FocusInEvent>>;
    using G_onFocusOut = script::Getter<"onFocusOut", &Class::SharedListener<ui::TextInput::FocusOutEvent>>;
    // Members of UI.RichText such as color and font are absent on purpose, as they arrive through
    // Base. The four listeners at the end follow the pattern of onClickLink, one event type per
    // entry.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TextInput_Wrap, Constructor, P_text, P_promptText, P_maxLength, P_restrict,
                                        P_displayAsPassword, P_keyboardType, P_editable, P_caretPosition,
                                        G_selectionStart, G_selectionEnd, M_SetSelection, M_SelectAll, M_ClearSelection,
                                        M_ReplaceSelection, G_focused, M_RequestFocus, M_ClearFocus, G_focusedInput,
                                        M_Type, M_PressKey, G_onChanged, G_onSubmit, G_onFocusIn, G_onFocusOut>();
    }
};

}  // namespace ScriptBindings

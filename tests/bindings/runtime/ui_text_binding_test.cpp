/*
 * Drives rich texts, text inputs, typing effects and fonts through their script bindings: a script
 * sets a property or calls a method, and Check reads the result back as joined text. The fixture
 * puts a desktop keyboard and a Latin font in place before a test builds its objects, and clears
 * both once the scripts' handles are gone. Touches and keys are injected from C++, and a frame has
 * to run before their effect is read. Steps within a test build on earlier ones through script
 * globals such as `r`, `t`, `u` and `log`.
 */
#include <gtest/gtest.h>

#include "bindings/runtime/ui/ui_text_wraps.h"
#include "tests/bindings/runtime/ui_script_fixture.h"
#include "tests/runtime/engine/font_fixture.h"

namespace {

// Scripts build rich texts and inputs on a 1000 x 1000 screen at content scale 1, tap them, and type
// into them through the host's keyboard, frame by frame.
class UiTextBindingTest : public uiscripttest::UiScriptTest {
protected:
    void SetUp() override {
        StartUi(1000, 1000);
        ui::KeyboardInput::Reset();
        // The fixture holds the same keyboard object that the UI uses, so a test can read from C++
        // the request an input sent on opening it.
        keyboard = std::make_shared<ui::DesktopScreenKeyboard>();
        ui::ScreenKeyboard::SetCurrent(keyboard);
        latin = engine::Font::Create("Latin", enginetest::TestLatinFontBytes());
        // GetFont falls back to this font for a name it does not know: 'nothing' gives Latin in
        // the last test, while FindFont gives null there.
        ui::FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Latin", latin));
        // `err` gives 'none' or the exception's message, cut at ',stack:' so that expected texts
        // do not depend on a stack trace.
        Run("globalThis.err = f => { try { f(); return 'none'; } catch (e) { return e.message.split(',stack:')[0]; } };");
    }
    // Runs after the script globals are nulled and before the root and stage are reset. Fonts,
    // queued keys and the current keyboard are static state that would otherwise carry over into
    // the next test.
    void ResetKinds() override {
        ui::FontManager::Reset();
        ui::KeyboardInput::Reset();
        ui::ScreenKeyboard::SetCurrent(std::make_shared<ui::DesktopScreenKeyboard>());
    }
    engine::Ref<engine::Font> latin;
    std::shared_ptr<ui::DesktopScreenKeyboard> keyboard;
};

TEST_F(UiTextBindingTest, RichTextsRaiseTheirLinksAndTakeFormats) {
    Run("globalThis.r = new U.RichText(); r.SetXY(100, 100); r.SetSize(600, 100); root.AddChild(r);"
        "r.fontSize = 40; r.text = '<a href=\"menu\">MENU</a> then <a href=\"shop\">SHOP</a>';"
        "r.onClickLink.Add(c => log.push(c.data + ':' + (c.sender === r)));"
        "const f = new U.TextFormat(); f.size = 40; f.bold = true; f.color = new Host.Engine.Color(1, 0, 0, 1);"
        "globalThis.e = f;");
    // Tags do not count as characters: "MENU then SHOP" is 4 + 1 + 4 + 1 + 4 = 14.
    Check({{"[r.textField.linkCount, r.characterCount, r.textField.markupError].join()", "2,14,"},
           {"r.textWidth > 200 && r.textHeight > 30", "true"}});
    Tap(110, 120);   // on MENU
    // x = 690 still lies inside the 600 wide box, which ends at 700, so a miss here shows that a
    // link covers its glyphs and not the whole line.
    Tap(690, 120);   // past the text: no link
    // LinkAt takes a point in the text's own coordinates, not the stage's: 5 left of the text's
    // right edge falls on SHOP.
    Run("globalThis.x = r.textField.LinkAt(new Host.Engine.Vector2(r.textWidth - 5, 20));");
    Check({{"log.join()", "menu:true"}, {"x", "shop"}});
    // Broken markup is kept as plain text: 3 characters of "<b>" and 6 of "broken" make 9, and the
    // error names byte 9, the end of the text.
    Run("r.textFormat = e; r.text = '<b>broken';");
    Check({{"[r.textFormat.bold, r.textFormat.size, r.color.r, r.fontSize].join()", "true,40,1,40"},
           {"r.textField.markupError", "<b> is never closed (at byte 9)"},
           {"r.characterCount", "9"},  // shown as written
           {"e.EqualStyle(r.textFormat)", "true"}});
    // A disposed text ignores its setters, so the text and size from before the Dispose are read
    // back.
    Run("r.Dispose(); r.text = 'after'; r.fontSize = 3;");
    Check({{"[r.isDisposed, r.text, r.fontSize].join()", "true,<b>broken,40"}});
}

TEST_F(UiTextBindingTest, InputsTakeTheFocusTypedKeysAndTheKeyboardsText) {
    Run("globalThis.t = new U.TextInput(); t.SetXY(100, 100); t.SetSize(400, 50); root.AddChild(t);"
        "t.promptText = 'name'; t.maxLength = 6; t.restrict = 'a-zA-Z'; t.keyboardType = 4;"
        "for (const n of ['onFocusIn', 'onFocusOut', 'onChanged', 'onSubmit'])"
        "  t[n].Add(() => log.push(n.substring(2) + ':' + t.text));");
    Tap(120, 120);
    Check({{"[t.focused, U.TextInput.focusedInput === t, log.join()].join()", "true,true,FocusIn:"},
           {"[U.ScreenKeyboard.current.isOpen, U.ScreenKeyboard.current.text].join()", "true,"}});
    // The tap opened the keyboard with the input's own settings, so type 4 and the prompt set by
    // the script arrive in the request.
    EXPECT_EQ(keyboard->LastRequest().KeyboardType, 4);
    EXPECT_EQ(keyboard->LastRequest().Placeholder, "name");
    EXPECT_FALSE(keyboard->LastRequest().Multiline);

    ui::KeyboardInput::TypeText("Ab1cd");
    ui::KeyboardInput::PressKey(ui::TextKey::Backspace);
    // The queue counts entries, not letters: one typed text and one key press make 2.
    EXPECT_EQ(ui::KeyboardInput::Pending(), 2);
    Check({{"t.text", ""}});  // nothing before the frame
    Frames(1);
    // The restrict pattern drops the '1', so "Ab1cd" becomes "Abcd"; the Backspace then leaves
    // "Abc". The two entries raise a change of their own although one frame handles both.
    Check({{"[t.text, t.caretPosition, log.join()].join()", "Abc,3,FocusIn:,Changed:Abcd,Changed:Abc"}});
    // With true as second argument the key extends the selection: Home moves from caret 3 to 0 and
    // selects 0 to 3, which the next typing replaces.
    Run("t.PressKey('Home', true); log.length = 0;");
    Check({{"[t.selectionStart, t.selectionEnd].join()", "0,3"},
           {"err(() => t.PressKey('Escape'))", "c# exception:no key \"Escape\" (Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, SelectAll)"}});
    // Seven letters replace the selected "Abc" and are cut to maxLength 6, so the 'w' is lost.
    // Called on the input itself, Type and PressKey act at once, without a frame.
    Run("t.Type('XYZxyzw'); t.PressKey('Enter');");
    Check({{"[t.text, log.join()].join()", "XYZxyz,Changed:XYZxyz,Submit:XYZxyz"}});
    // The keyboard's own text, then done: the input follows it, submits and gives the focus up.
    Run("log.length = 0; U.ScreenKeyboard.current.Type('Done'); ");
    // The input picks up the keyboard's text when a frame runs, so the text and the done key get a
    // frame apart and their events can be told in order.
    Frames(1);
    Run("U.ScreenKeyboard.current.PressDone();");
    Frames(1);
    Check({{"[t.text, t.focused, U.ScreenKeyboard.current.isOpen, log.join()].join()",
            "Done,false,false,Changed:Done,Submit:Done,FocusOut:Done"}});
    // A touch elsewhere takes the focus; keys then reach nobody.
    Tap(120, 120);
    Tap(800, 800);
    ui::KeyboardInput::TypeText("zz");
    Frames(1);
    Check({{"[t.text, t.focused, log.slice(-2).join()].join()", "Done,false,FocusIn:Done,FocusOut:Done"},
           {"err(() => { t.restrict = '[a-'; })", "c# exception:the restrict pattern \"[a-\" opens [ without closing it"},
           {"t.restrict", "a-zA-Z"}});
    // Text set by a script is cut to 6 characters but not held to the restrict pattern, as the
    // space in "set by" shows. It raises no onChanged: the log stays at 5 entries. Password
    // display leaves the value readable.
    Run("t.text = 'set by script'; t.displayAsPassword = true;");
    Check({{"[t.text, t.textField.value, t.textField.showingPrompt, log.length].join()", "set by,set by,false,5"}});
}

TEST_F(UiTextBindingTest, TypingEffectsRevealByFramesAndTheToolsAnswer) {
    Run("globalThis.r = new U.RichText(); r.SetSize(600, 100); root.AddChild(r); r.text = 'ab cd';"
        "globalThis.u = new U.TypingEffect(r);");
    Check({{"[u.Start(), r.visibleCharacters, u.total].join()", "true,0,5"},
           {"[u.Print(), r.visibleCharacters].join()", "true,1"},
           {"[u.Print(), r.visibleCharacters].join()", "true,2"},
           {"[u.Print(), r.visibleCharacters].join()", "true,4"}});  // the space comes with the c
    // Starting again hides the four characters printed so far. Two frames are 0.033 s, short of
    // the 0.04 s step, so nothing shows yet.
    Run("u.Start(); u.PrintAll(0.04);");
    Frames(2);
    Check({{"[r.visibleCharacters, u.printing].join()", "0,true"}});
    Frames(4);  // 0.1 s: one character each 0.04 s
    Check({{"r.visibleCharacters", "2"}});
    Frames(20);
    // -1 means that no limit applies and the whole text shows; a finished effect also clears
    // `started`.
    Check({{"[r.visibleCharacters, u.printing, u.started].join()", "-1,false,false"}});
    Run("u.Start(); u.Print(); u.Cancel();");
    // Cancel shows the full text at once and leaves nothing for Print to do. An empty text has
    // nothing to reveal, so Start refuses it.
    Check({{"[r.visibleCharacters, u.Print()].join()", "-1,false"},
           {"new U.TypingEffect(new U.RichText()).Start()", "false"},
           // Plain text fields show growing beginnings of their text.
           {"(() => { const tf = new U.TextField(); tf.text = 'xy z'; const te = new U.TypingEffect(tf);"
            " const a = [te.Start(), tf.text]; te.Print(); a.push(tf.text); te.Print(); te.Print(); a.push(tf.text);"
            " te.Cancel(); a.push(tf.text); return a.join('|'); })()", "true||x|xy z|xy z"},
           {"err(() => new U.TypingEffect(null))", "c# exception:a typing effect needs a text object"}});
    // Fonts, formats, emoji and right-to-left text.
    Check({{"[U.FontManager.GetFont('nothing').name, U.FontManager.FindFont('nothing')].join()", "Latin,"},
           {"U.FontManager.defaultFont.GetLineHeight(20) > 20", "true"},
           {"U.FontManager.GetFont('Latin').HasCharacter('A')", "true"},
           {"U.FontManager.GetFont('Latin') instanceof U.DynamicFont", "true"},
           {"(U.FontManager.RegisterFont(new U.DynamicFont('Second', U.FontManager.GetFont('Latin').font), 'Alias'),"
            " U.FontManager.FindFont('Alias').name)", "Second"},
           {"(() => { const e = new U.Emoji('ui://P/smile', 20); return [e.url, e.width, e.height].join(); })()", "ui://P/smile,20,0"},
           {"(r.SetEmoji(':)', 'ui://P/smile'), r.text = 'a:)', r.characterCount)", "2"},
           {"U.RightToLeft.ToDisplay('abc שלום')", "abc םולש"},
           {"U.RightToLeft.ContainsRightToLeft('abc')", "false"}});
}

}  // namespace

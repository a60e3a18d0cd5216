/*
 * Tests an editable text field by calling its edit methods directly, without a stage or injected
 * input. Each edit reports whether it changed the value, did nothing or submitted, and the tests
 * then read the value, caret and selection back. The value and the laid-out characters are checked
 * separately, because a prompt or password stars make them differ.
 */
#include <gtest/gtest.h>

#include "runtime/ui/text/input_text_field.h"
#include "runtime/ui/text/utf8.h"
#include "tests/runtime/ui/text/text_fixture.h"

namespace uitest {
namespace {

using Edit = ui::InputTextField::EditResult;
using ui::TextKey;

class InputTextFieldTest : public TextTest {
protected:
    // The base set-up runs first, then each test gets a fresh field 300 wide on its own scene
    // object.
    void SetUp() override {
        TextTest::SetUp();
        holder = engine::SceneObject::Create("input");
        field = holder->AddComponent<ui::InputTextField>();
        field->SetSize(300, 40);
    }
    // Rebuilds the text from the laid-out characters rather than the value, so it gives what the
    // user would see.
    std::string shown() const {
        std::string s;
        for (const auto& c : field->Layout().Chars()) ui::utf8::Append(s, c.Code);
        return s;
    }
    engine::Ref<engine::SceneObject> holder;
    engine::Ref<ui::InputTextField> field;
};

TEST_F(InputTextFieldTest, TypingAndKeysEditAroundTheCaretAndSelection) {
    EXPECT_EQ(field->InsertText("hello"), Edit::Changed);
    EXPECT_EQ(field->CaretPosition(), 5);
    // Each row starts from the state the row before left. From hello with the caret at 5, Left
    // gives 4, Backspace removes the second l to leave helo at 3, and Delete then takes the o.
    // Reordering rows changes what the later ones should expect.
    const struct {
        TextKey key;
        bool shift;
        Edit result;
        const char* value;
        // With Shift the caret is the moving end: Home from 3 puts it at 0 with 0 to 3 selected.
        int caret, start, end;
    } steps[] = {
        {TextKey::Left, false, Edit::None, "hello", 4, 4, 4},
        {TextKey::Backspace, false, Edit::Changed, "helo", 3, 3, 3},
        {TextKey::Delete, false, Edit::Changed, "hel", 3, 3, 3},
        {TextKey::Delete, false, Edit::None, "hel", 3, 3, 3},  // nothing after the caret
        {TextKey::Home, true, Edit::None, "hel", 0, 0, 3},
        {TextKey::Right, false, Edit::None, "hel", 3, 3, 3},  // collapses to the selection's end
        {TextKey::Left, true, Edit::None, "hel", 2, 2, 3},
        {TextKey::Backspace, false, Edit::Changed, "he", 2, 2, 2},  // the selection goes
        {TextKey::Home, false, Edit::None, "he", 0, 0, 0},
        {TextKey::Backspace, false, Edit::None, "he", 0, 0, 0},
        {TextKey::SelectAll, false, Edit::None, "he", 2, 0, 2},
        {TextKey::Enter, false, Edit::Submit, "he", 2, 0, 2},  // single-line
    };
    field->SetSingleLine(true);
    for (const auto& s : steps) {
        EXPECT_EQ(field->HandleKey(s.key, s.shift), s.result) << static_cast<int>(s.key);
        EXPECT_EQ(field->Value(), s.value) << static_cast<int>(s.key);
        EXPECT_EQ(field->CaretPosition(), s.caret) << static_cast<int>(s.key);
        EXPECT_EQ(field->SelectionStart(), s.start) << static_cast<int>(s.key);
        EXPECT_EQ(field->SelectionEnd(), s.end) << static_cast<int>(s.key);
    }
    // Submitting left the selection alone, so the next insert has something to replace.
    EXPECT_EQ(field->SelectedText(), "he");
    EXPECT_EQ(field->InsertText("中文"), Edit::Changed);  // replaces the selection
    EXPECT_EQ(field->Value(), "中文");
    // Positions count characters, not bytes: these two take six bytes in UTF-8.
    EXPECT_EQ(field->CaretPosition(), 2);

    // Multi-line: Enter breaks the line; up and down move between lines.
    field->SetSingleLine(false);
    field->SetValue("ab");
    EXPECT_EQ(field->HandleKey(TextKey::Enter), Edit::Changed);
    EXPECT_EQ(field->InsertText("cd"), Edit::Changed);
    EXPECT_EQ(field->Value(), "ab\ncd");
    // The caret goes from 5, the end of the second line, to 2, just before the break, and Down
    // brings it back.
    field->HandleKey(TextKey::Up);
    EXPECT_EQ(field->CaretPosition(), 2);
    field->HandleKey(TextKey::Down);
    EXPECT_EQ(field->CaretPosition(), 5);
}

TEST_F(InputTextFieldTest, RestrictMaxLengthAndLineBreaksFilterWhatIsTyped) {
    field->SetSingleLine(true);
    field->SetRestrict("0-9");
    field->SetMaxLength(4);
    // Filtering comes before the length cut. Cutting to four first would keep a1b2 and leave just
    // 12.
    EXPECT_EQ(field->InsertText("a1b2\n3c45"), Edit::Changed);
    EXPECT_EQ(field->Value(), "1234");  // letters and the break refused, the 5 past the length
    EXPECT_EQ(field->InsertText("6"), Edit::None);
    // The arguments are a start and a length: the two characters from index 1 are selected, so
    // typing 9 turns 1234 into 194.
    field->SetSelection(1, 2);
    EXPECT_EQ(field->InsertText("x"), Edit::None);  // refused text keeps the selection
    EXPECT_EQ(field->Value(), "1234");
    EXPECT_EQ(field->InsertText("9"), Edit::Changed);
    EXPECT_EQ(field->Value(), "194");
    EXPECT_THROW(field->SetRestrict("[0-9"), std::invalid_argument);
    EXPECT_EQ(field->Restrict(), "0-9");  // a bad pattern leaves the old one
    // Lowering the limit trims the value already held, not just later typing.
    field->SetMaxLength(2);
    EXPECT_EQ(field->Value(), "19");
    field->SetEditable(false);
    EXPECT_EQ(field->InsertText("1"), Edit::None);
    EXPECT_EQ(field->HandleKey(TextKey::Backspace), Edit::None);
    EXPECT_EQ(field->Value(), "19");
    // A field that is not editable refuses typing and keys, but code can still set its value.
    field->SetValue("123456789");
    EXPECT_EQ(field->Value(), "12");  // values are cut to the length too
}

TEST_F(InputTextFieldTest, PasswordsShowStarsAndEmptyInputsTheirPrompt) {
    field->SetPromptText("<color=#888888>your name</color>");
    EXPECT_TRUE(field->ShowingPrompt());
    // The prompt is parsed as markup, so its colour tags do not show.
    EXPECT_EQ(shown(), "your name");
    EXPECT_TRUE(field->SelectionRects().empty());
    EXPECT_EQ(field->CaretRect().x, 0);
    field->SetDisplayAsPassword(true);
    field->InsertText("abc");
    EXPECT_FALSE(field->ShowingPrompt());
    EXPECT_EQ(shown(), "***");
    // Stars replace the characters in the layout alone; the value keeps the real text.
    EXPECT_EQ(field->Value(), "abc");
    field->SetDisplayAsPassword(false);
    EXPECT_EQ(shown(), "abc");
    field->SetSelection(0, 2);
    const auto rects = field->SelectionRects();
    // Both selected characters share a line, hence a single rectangle as wide as their two
    // advances.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0].width, field->Layout().Chars()[0].Advance + field->Layout().Chars()[1].Advance, 1e-3);
    field->SetCaretPosition(3);
    EXPECT_NEAR(field->CaretRect().x, field->Layout().CaretAt(3).x, 1e-3);
    // Half a pixel in is nearer the left edge of the first character than its right, so the caret
    // lands before it.
    field->PlaceCaretAt({0.5f, 5});
    EXPECT_EQ(field->CaretPosition(), 0);
}

}  // namespace
}  // namespace uitest

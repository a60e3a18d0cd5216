/*
 * Runs tables of cases through two text helpers: a parser for character-class patterns, which
 * throws on a bad pattern, and a converter that puts right-to-left text into drawing order. Each
 * row holds an input and what must come out.
 */
#include <gtest/gtest.h>

#include "runtime/ui/text/char_class.h"
#include "runtime/ui/text/right_to_left.h"

namespace {

TEST(CharClassTest, ClassesTakeTheirCharactersAndBadPatternsAreNamed) {
    // Patterns are UTF-8 with or without brackets, while the characters tried are whole code
    // points. A leading caret negates, and a backslash makes the next character literal: with the
    // dash escaped, a, dash and z are three single characters, so b is refused.
    const struct {
        const char* pattern;
        const char32_t* taken;
        const char32_t* refused;
    } cases[] = {
        {"", U"a1 中", U""},
        {"0-9", U"059", U"a -"},
        {"[a-fA-F0-9]", U"aF9", U"gG-"},
        {"^<>", U"a中 ", U"<>"},
        {"a\\-z", U"a-z", U"b"},
        {"\\^\\]\\\\", U"^]\\", U"a"},
        {"一-龥", U"中文", U"a"},
    };
    for (const auto& c : cases) {
        const auto cc = ui::CharClass::Parse(c.pattern);
        for (const char32_t* p = c.taken; *p; ++p) EXPECT_TRUE(cc.Matches(*p)) << c.pattern << " " << static_cast<int>(*p);
        for (const char32_t* p = c.refused; *p; ++p) EXPECT_FALSE(cc.Matches(*p)) << c.pattern << " " << static_cast<int>(*p);
    }
    // In order: an unclosed bracket, a reversed range, a backslash with nothing after it, a stray
    // closing bracket and an unescaped opening one inside a class.
    for (const char* bad : {"[a-z", "z-a", "a\\", "a]b", "[[]"}) EXPECT_THROW(ui::CharClass::Parse(bad), std::invalid_argument) << bad;
    try {
        // Caught by hand because the message is checked too; reaching the next line means nothing
        // was thrown.
        ui::CharClass::Parse(std::string(2000, 'a'));
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("longer than 1024"), std::string::npos);
    }
}

TEST(RightToLeftTest, RunsOfHebrewAndArabicAreShownInDrawingOrder) {
    // A line that starts in Hebrew is laid out from the right, so its pieces swap places while
    // Latin words and digits keep their own order. One that starts in Latin has just the Hebrew
    // run reversed. Line breaks stay where they are.
    const struct {
        const char* text;
        const char* shown;
        bool rightToLeft;
    } cases[] = {
        {"hello", "hello", false},
        {"שלום", "םולש", true},
        {"abc שלום def", "abc םולש def", true},
        {"שלום abc עולם", "םלוע abc םולש", true},
        {"שלום 123", "123 םולש", true},
        {"(שלום)", "(םולש)", true},  // brackets mirror with their run
        {"مرحبا\nabc", "ابحرم\nabc", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::RightToLeft::ToDisplay(std::string_view(c.text)), c.shown) << c.text;
        EXPECT_EQ(ui::RightToLeft::ContainsRightToLeft(std::string_view(c.text)), c.rightToLeft) << c.text;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/engine/font.h"
#include "tests/runtime/engine/engine_fixture.h"
#include "tests/runtime/engine/font_fixture.h"

namespace {

using engine::Font;

class FontTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        font = Font::Create("DroidSansFallbackFull", enginetest::TestFontBytes());
    }
    // Covered pixels in the columns [x0, x1).
    static int covered(const engine::TextImage& image, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < image.Height; ++y)
            for (int x = x0; x < std::min(x1, image.Width); ++x) n += image.Alpha[static_cast<std::size_t>(y) * image.Width + x] > 128;
        return n;
    }
    engine::Ref<Font> font;
};

TEST_F(FontTest, ChineseTextIsMeasuredAndDrawnLineByLine) {
    EXPECT_TRUE(font->HasCharacter(U'中'));
    EXPECT_TRUE(font->HasCharacter(U'格'));
    EXPECT_FALSE(font->HasCharacter(0x10FFFD));
    EXPECT_FALSE(font->FamilyName().empty());

    const auto one = font->Measure("再按", 32);
    const auto two = font->Measure("再按一次", 32);
    EXPECT_GT(one.Width, 50);
    EXPECT_NEAR(two.Width, 2 * one.Width, 2);
    EXPECT_EQ(two.Height, one.Height);
    // A second line adds one line height; wider lines set the width.
    const auto lines = font->Measure("格子\n二三", 32);
    EXPECT_EQ(lines.Height, one.Height + font->LineHeight(32));
    EXPECT_EQ(lines.Width, font->Measure("格子", 32).Width);
    EXPECT_EQ(font->Measure("格子\n二三", 32, 2).Height, one.Height + 2 * font->LineHeight(32));

    const auto image = font->Render("再按", 32);
    EXPECT_EQ(image.Width, one.Width);
    EXPECT_EQ(image.Height, one.Height);
    ASSERT_EQ(image.Alpha.size(), static_cast<std::size_t>(image.Width * image.Height));
    // Both characters leave ink in their half.
    EXPECT_GT(covered(image, 0, image.Width / 2), 40);
    EXPECT_GT(covered(image, image.Width / 2, image.Width), 40);
    // Right alignment moves a short line to the right edge.
    const auto right = font->Render("一\n一二三四", 32, 1, engine::TextAlignment::Right);
    const auto left = font->Render("一\n一二三四", 32, 1, engine::TextAlignment::Left);
    auto topLineInk = [](const engine::TextImage& im, int x0, int x1) {
        int n = 0;
        for (int y = im.Height / 2; y < im.Height; ++y)  // the top line: rows are bottom first
            for (int x = x0; x < x1; ++x) n += im.Alpha[static_cast<std::size_t>(y) * im.Width + x] > 128;
        return n;
    };
    EXPECT_EQ(topLineInk(right, 0, right.Width / 2), 0);
    EXPECT_GT(topLineInk(right, right.Width / 2, right.Width), 0);
    EXPECT_GT(topLineInk(left, 0, left.Width / 2), 0);
    // An empty text is an empty picture of one pixel across.
    EXPECT_EQ(font->Render("", 16).Width, 1);
}

TEST_F(FontTest, AWrapWidthBreaksLinesAtSpacesAroundCjkAndInsideLongWords) {
    auto width = [&](const char* text) { return font->Measure(text, 20).Width; };
    struct Case {
        const char* text;
        int wrap;
        const char* lines;  // the same text broken by hand
    } cases[] = {
        {"hello world", width("hello wo"), "hello\nworld"},
        {"hello world", width("hello world"), "hello world"},
        {"hello  big world", width("hello big"), "hello\nbig world"},
        {"abcdefghij", width("abcd") + 1, "abcd\nefgh\nij"},
        {"再按一次", width("再按") + 1, "再按\n一次"},
        {"OK再见", width("OK再") + 1, "OK再\n见"},
        // Closing punctuation does not start a line: it takes the character before it along.
        {"你好，世界", width("你好") + 1, "你\n好，\n世界"},
        {"第一行\n第二行很长", width("第二行") + 1, "第一行\n第二行\n很长"},
        {"a", 1, "a"},
    };
    for (const Case& c : cases) {
        const auto wrapped = font->Measure(c.text, 20, 1, c.wrap);
        const auto expected = font->Measure(c.lines, 20);
        EXPECT_EQ(wrapped.Width, expected.Width) << c.text;
        EXPECT_EQ(wrapped.Height, expected.Height) << c.text;
        const auto image = font->Render(c.text, 20, 1, engine::TextAlignment::Left, c.wrap);
        EXPECT_EQ(image.Height, expected.Height) << c.text;
    }
    EXPECT_EQ(font->Measure("hello world", 20, 1, 0).Height, font->Measure("hello", 20).Height);
}

TEST_F(FontTest, CharactersTheFontLacksComeFromItsFallbackAtTheSameSize) {
    auto latin = Font::Create("DejaVuSans", enginetest::TestLatinFontBytes());
    EXPECT_FALSE(font->HasCharacter(U'A'));
    const int boxes = font->Measure("A1", 20).Width;
    font->SetFallback(latin);
    EXPECT_EQ(font->Measure("A1", 20).Width, latin->Measure("A1", 20).Width);
    EXPECT_NE(font->Measure("A1", 20).Width, boxes);
    EXPECT_EQ(font->Measure("中A", 20).Width, font->Measure("中", 20).Width + latin->Measure("A", 20).Width);
    // The lines keep the font's own height, and the letters leave ink.
    EXPECT_EQ(font->Measure("中A", 20).Height, font->Measure("中", 20).Height);
    EXPECT_GT(covered(font->Render("AB", 20), 0, 40), 30);
    EXPECT_FALSE(font->HasCharacter(U'A'));
    // A character neither has stays the font's box; a destroyed fallback, or the font itself, is no fallback.
    EXPECT_EQ(font->Measure("\U0010FFFD", 20).Width, Font::Create("Again", enginetest::TestFontBytes())->Measure("\U0010FFFD", 20).Width);
    engine::Object::DestroyImmediate(latin);
    EXPECT_EQ(font->Measure("A1", 20).Width, boxes);
    font->SetFallback(font);
    EXPECT_TRUE(font->Fallback().IsNull());
}

TEST_F(FontTest, BadFontsSizesAndTextsAreRefused) {
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_THROW(Font::Create("junk", junk), engine::Exception);
    EXPECT_THROW(Font::Create("empty", {}), engine::Exception);
    EXPECT_THROW(font->Measure("a", 0), engine::Exception);
    EXPECT_THROW(font->Measure("a", Font::MaxPixelSize + 1), engine::Exception);
    EXPECT_THROW(font->Measure("a", 16, -1), engine::Exception);
    // A picture larger than a texture may be is refused before it is allocated.
    EXPECT_THROW(font->Render(std::string(5000, '8'), 256), engine::Exception);
    EXPECT_THROW(font->Render(std::string(300, '\n'), 256), engine::Exception);
    engine::Object::DestroyImmediate(font);
    EXPECT_THROW(font.Get()->Measure("a", 16), engine::ObjectDestroyedException);
}

TEST(Utf8Test, BrokenSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"a中😀", U"a中😀"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},           // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFFz", U"\uFFFDz"},
        {"", U""},
    };
    for (const auto& c : cases) {
        const auto decoded = engine::DecodeUtf8(c.text);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.text;
    }
}

}  // namespace

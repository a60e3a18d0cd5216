/*
 * Checks text layout by its numbers rather than by pixels. Markup is parsed into elements, laid
 * out in a box, and the resulting lines, characters, carets, hits and selection rectangles are
 * compared with each other. Most expected positions are built from widths and heights the layout
 * itself reports, so they hold without knowing the font's metrics. The inherited setup registers
 * the default font before each test, and the last test takes it away again to lay out without one.
 */
#include <gtest/gtest.h>

#include "runtime/ui/text/rich_text_markup.h"
#include "runtime/ui/text/text_layout.h"
#include "tests/runtime/ui/text/text_fixture.h"

namespace uitest {
namespace {

class TextLayoutTest : public TextTest {
protected:
    // The options are taken by value so the spacing can be overwritten: format and options both
    // get 4, whatever the caller put in LineSpacing. A markup error fails the test but still lets
    // the layout run.
    ui::TextLayout lay(const std::string& markup, ui::LayoutOptions o = {}) {
        ui::TextFormat f;
        f.Size = 20;
        f.LineSpacing = 4;
        o.LineSpacing = 4;
        auto r = ui::RichTextMarkup::Parse(markup, f);
        EXPECT_EQ(r.Error, "");
        return ui::TextLayout::Build(r.Elements, o);
    }
    // Writes a layout as one string: '|' between lines, '~' for a break character. "ab\ncd\n"
    // becomes "ab~|cd~|", where the last bar stands for the empty line after the final break. The
    // cast to char keeps this to ASCII text.
    static std::string lines(const ui::TextLayout& l) {
        std::string out;
        for (const auto& line : l.Lines()) {
            if (!out.empty()) out += "|";
            for (int k = line.First; k < line.First + line.Count; ++k) {
                const char32_t c = l.Chars()[k].Code;
                out += c == U'\n' ? '~' : static_cast<char>(c);
            }
        }
        return out;
    }
};

TEST_F(TextLayoutTest, LinesBreakAtBreaksAndWrapBetweenWords) {
    ui::LayoutOptions wrap;
    wrap.WordWrap = true;
    wrap.BoxWidth = 80;
    const auto one = lay("hello");
    const float hello = one.TextWidth();
    // The upper bound makes sure one word fits the 80-wide box, which the wrapping expectations
    // below rely on.
    ASSERT_GT(hello, 30);
    ASSERT_LT(hello, 80);
    EXPECT_EQ(lines(lay("ab\ncd\n")), "ab~|cd~|");
    EXPECT_EQ(lines(lay("hello hello hello", wrap)), "hello |hello |hello");
    ui::LayoutOptions single = wrap;
    // SingleLine wins over WordWrap and over the break: the '\n' stays as a character but starts
    // no new line.
    single.SingleLine = true;
    EXPECT_EQ(lines(lay("hello hello\nhello", single)), "hello hello~hello");
    // A word longer than the box breaks inside itself.
    ui::LayoutOptions narrow = wrap;
    // Half the word's own width cannot hold the word, so at least two lines must come out.
    narrow.BoxWidth = hello / 2;
    const auto broken = lay("hello", narrow);
    EXPECT_GE(broken.Lines().size(), 2u);
    for (const auto& line : broken.Lines()) EXPECT_LE(line.Width, narrow.BoxWidth + 1e-3f);
    // Lines stack with the spacing between them; the trailing space takes no width.
    const auto three = lay("hello hello hello", wrap);
    ASSERT_EQ(three.Lines().size(), 3u);
    EXPECT_NEAR(three.Lines()[1].Y, three.Lines()[0].Height + 4, 1e-3);
    EXPECT_NEAR(three.Lines()[0].Width, hello, 1e-3);
    // Three lines have two gaps between them: 2 * 4 = 8.
    EXPECT_NEAR(three.TextHeight(), 3 * three.Lines()[0].Height + 8, 1e-3);
}

TEST_F(TextLayoutTest, AlignmentsPlaceLinesInTheBox) {
    // The second value is both the vertical alignment and a factor for the expected place: 0, 1 or
    // 2 times half the free room puts the line at the start, the middle or the end. One number
    // serves both axes because each case uses matching alignments.
    for (auto [align, vertical] : {std::pair{ui::TextFormat::AlignType::Left, 0}, std::pair{ui::TextFormat::AlignType::Center, 1},
                                   std::pair{ui::TextFormat::AlignType::Right, 2}}) {
        ui::LayoutOptions o;
        o.BoxWidth = 300;
        o.BoxHeight = 100;
        o.Align = align;
        o.VerticalAlign = vertical;
        const auto l = lay("hello", o);
        const float room = 300 - l.TextWidth(), down = 100 - l.TextHeight();
        EXPECT_NEAR(l.Lines()[0].X, vertical * room / 2, 1e-3);
        EXPECT_NEAR(l.Lines()[0].Y, vertical * down / 2, 1e-3);
        // Character positions include the line's own offset, so the first character starts where
        // the line does.
        EXPECT_NEAR(l.Chars()[0].X, l.Lines()[0].X, 1e-3);
    }
}

// "ab\ncd" has five characters with the break at index 2, and so six caret places, 0 to 5. Caret 2
// stands before the break and caret 3 at the start of the second line.
TEST_F(TextLayoutTest, CaretsHitsAndSelectionsFollowTheCharacters) {
    ui::LayoutOptions o;
    const auto l = lay("ab\ncd", o);
    ASSERT_EQ(l.Chars().size(), 5u);
    const auto& line0 = l.Lines()[0];
    const auto& line1 = l.Lines()[1];
    EXPECT_EQ(l.CaretAt(0).x, 0);
    EXPECT_NEAR(l.CaretAt(1).x, l.Chars()[0].Advance, 1e-3);
    EXPECT_EQ(l.CaretAt(3).y, line1.Y);  // after the break: the next line
    EXPECT_NEAR(l.CaretAt(5).x, l.Chars()[3].Advance + l.Chars()[4].Advance, 1e-3);
    // An index past the end is held to the last caret place.
    EXPECT_NEAR(l.CaretAt(99).x, l.CaretAt(5).x, 1e-3);
    EXPECT_EQ(l.CaretAt(0).height, line0.Height);

    const float a = l.Chars()[0].Advance;
    // A hit goes to the nearer edge of the character: at 0.4 of its advance the caret lands before
    // it, at 0.6 after it.
    EXPECT_EQ(l.IndexAt({a * 0.4f, 1}), 0);
    EXPECT_EQ(l.IndexAt({a * 0.6f, 1}), 1);
    EXPECT_EQ(l.IndexAt({500, 1}), 2);  // before the break, not after it
    EXPECT_EQ(l.IndexAt({500, line1.Y + 1}), 5);
    // Points above or below the text are held to the first or last line, and x then picks the
    // place within it.
    EXPECT_EQ(l.IndexAt({-5, -50}), 0);
    EXPECT_EQ(l.IndexAt({1, 5000}), 3);
    EXPECT_EQ(l.CharAt({a * 0.5f, 1}), 0);
    // Unlike IndexAt, CharAt does not move to the nearest character: a point beside the text gives
    // -1.
    EXPECT_EQ(l.CharAt({500, 1}), -1);

    // The range 1 to 4 takes in 'b', the break and 'c', and gives one rectangle per line. Its ends
    // may come in either order, and an empty range gives no rectangle.
    const auto rects = l.SelectionRects(1, 4);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[0].x, a, 1e-3);
    EXPECT_NEAR(rects[0].width, l.Chars()[1].Advance, 1e-3);  // the break itself takes no room
    EXPECT_EQ(rects[1].x, 0);
    EXPECT_NEAR(rects[1].width, l.Chars()[3].Advance, 1e-3);
    EXPECT_EQ(rects[1].y, line1.Y);
    EXPECT_EQ(l.SelectionRects(4, 1).size(), 2u);
    EXPECT_TRUE(l.SelectionRects(2, 2).empty());
}

TEST_F(TextLayoutTest, PicturesSitOnTheBaselineAndSizesScale) {
    // A picture counts as one character, U+FFFC, whose advance is its width and whose height all
    // goes above the baseline.
    const auto l = lay("a<img src='ui://T/star' width='30' height='50'/>b");
    ASSERT_EQ(l.Chars().size(), 3u);
    EXPECT_EQ(l.Chars()[1].Code, U'\uFFFC');
    EXPECT_NEAR(l.Chars()[1].Advance, 30, 1e-3);
    EXPECT_NEAR(l.Lines()[0].Ascent, 50, 1e-3);  // the picture is the tallest thing on the line
    // At twice the pixels a line measures the same in box units (within the rounding of glyph advances).
    ui::LayoutOptions twice;
    twice.Scale = 2;
    const auto plain = lay("hello"), doubled = lay("hello", twice);
    EXPECT_NEAR(doubled.TextWidth(), plain.TextWidth(), 3);
    // The format's size 20 times the scale 2: glyphs are taken at 40 while widths stay in box
    // units.
    EXPECT_EQ(doubled.Chars()[0].Size, 40);
    // No font at all still lays out (with nothing to draw).
    ui::FontManager::Reset();
    const auto bare = lay("ab");
    EXPECT_EQ(bare.Chars().size(), 2u);
    EXPECT_EQ(bare.TextWidth(), 0);
}

}  // namespace
}  // namespace uitest

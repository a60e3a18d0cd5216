/*
 * Checks the rich text parser from both sides. One long string covers nesting, links, entities,
 * pictures and emoji, and is compared element by element; a table of bad strings then checks that
 * parsing reports an error and returns no partial result. Errors come back in the result rather
 * than as exceptions.
 */
#include <gtest/gtest.h>

#include "runtime/ui/text/rich_text_markup.h"
#include "runtime/ui/text/utf8.h"

namespace {

using ui::RichTextMarkup;
using ui::TextElement;

// Elements hold decoded text, so it is encoded to UTF-8 to compare with the plain literals.
std::string textOf(const TextElement& e) { return ui::utf8::Encode(e.Text); }

TEST(RichTextMarkupTest, TagsNestIntoRunsWithTheirFormatsLinksAndPictures) {
    ui::TextFormat base;
    // Runs outside a size tag inherit this 20, and so does an emoji that has no size of its own.
    base.Size = 20;
    // The shorter code is a prefix of the longer one, so the parser has to try the longer first;
    // otherwise a stray bracket would be left as text.
    const std::map<std::string, ui::Emoji> emojies{{":)", ui::Emoji("ui://T/star")}, {":))", ui::Emoji("ui://T/big", 40, 30)}};
    auto r = RichTextMarkup::Parse(
        "a<b>b<i>c</i></b><color=#00ff0080><size=30>d</size></color><font=Other>e</font>"
        "<a href=\"go:1\">f<u>g</u></a>&lt;&amp;&#x4E2D;<img src='ui://T/star' width=\"12\" height=\"8\"/>:)):)<br/>h",
        base, &emojies);
    ASSERT_EQ(r.Error, "");
    struct Run {
        std::string text;
        bool bold, italic, underline;
        int size;
        std::string font;
        // An index into the list of links, or -1 for text outside a link.
        int link;
    };
    // The f has no underline tag of its own: being in a link underlines it. The three entities
    // join into one run instead of making three.
    const std::vector<Run> runs{{"a", false, false, false, 20, "", -1}, {"b", true, false, false, 20, "", -1},
                                {"c", true, true, false, 20, "", -1},   {"d", false, false, false, 30, "", -1},
                                {"e", false, false, false, 20, "Other", -1}, {"f", false, false, true, 20, "", 0},
                                {"g", false, false, true, 20, "", 0},   {"<&中", false, false, false, 20, "", -1}};
    // Four more elements follow the eight runs, and the checks index up to 11, so the test must
    // stop here if there are fewer.
    ASSERT_GE(r.Elements.size(), runs.size() + 4);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& e = r.Elements[i];
        EXPECT_EQ(textOf(e), runs[i].text) << i;
        EXPECT_EQ(e.Format.Bold, runs[i].bold) << i;
        EXPECT_EQ(e.Format.Italic, runs[i].italic) << i;
        EXPECT_EQ(e.Format.Underline, runs[i].underline) << i;
        EXPECT_EQ(e.Format.Size, runs[i].size) << i;
        EXPECT_EQ(e.Format.Font, runs[i].font) << i;
        EXPECT_EQ(e.Link, runs[i].link) << i;
    }
    EXPECT_NEAR(r.Elements[3].Format.Color.g, 1, 1e-6);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(r.Elements[3].Format.Color.a, 128 / 255.0, 1e-6);
    // The picture, then the longest emoji code first, then the shorter one, then the line break.
    const auto& img = r.Elements[8];
    EXPECT_EQ(img.Type, TextElement::Kind::Image);
    EXPECT_EQ(img.Url, "ui://T/star");
    EXPECT_EQ(img.Width, 12);
    EXPECT_EQ(img.Height, 8);
    EXPECT_EQ(r.Elements[9].Url, "ui://T/big");
    EXPECT_EQ(r.Elements[9].Width, 40);
    EXPECT_EQ(r.Elements[10].Url, "ui://T/star");
    EXPECT_EQ(r.Elements[10].Width, 20);  // the text's size
    // The line break makes no element of its own but becomes a newline at the head of the text
    // after it.
    EXPECT_EQ(textOf(r.Elements[11]), "\nh");
    EXPECT_EQ(r.Links, std::vector<std::string>{"go:1"});
}

TEST(RichTextMarkupTest, BadMarkupIsRefusedWithWhatAndWhere) {
    // Forty open tags pass the limit of 32. They are also never closed, so the depth error has to
    // be raised while reading, before the end of the text is reached.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "<b>";
        return s;
    }();
    const struct {
        std::string markup;
        // Just a part of the message is matched. The limits are spelled out as numbers in these
        // texts, so changing one in the parser means changing its row here.
        std::string error;
    } cases[] = {
        {"a<b>b", "<b> is never closed"},
        {"a</b>", "</b> closes no open <b>"},
        {"<b><i>x</b></i>", "</b> closes no open <b>"},
        {"<blink>x</blink>", "unknown tag <blink>"},
        {"x < y >", "a tag without a name"},
        {"x <b", "starts no tag"},
        {"a & b", "starts no entity"},
        {"&nbsp;", "unknown entity &nbsp;"},
        {"&#xD800;", "is no character"},
        {"<color=red>x</color>", "<color> takes #rrggbb"},
        {"<size=0>x</size>", "<size> takes a size of 1 to 512"},
        {"<size=99999999999>x</size>", "<size> takes a size"},
        {"<font=>x</font>", "<font> takes a font name"},
        {"<a>x</a>", "<a> needs an href"},
        {"<a src='x'>x</a>", "<a> has no attribute src"},
        {"<img/>", "<img> needs a src"},
        {"<img src=x width=-1/>", "the width of <img> must be 0 to 4096"},
        {"<img src=\"x/>", "is not closed"},
        {"<b=1>x</b>", "<b> takes no value"},
        {"<b/>", "<b/> holds no text"},
        {"<br>", "write <br/>"},
        {deep + "x", "tags nest deeper than 32"},
        {std::string(RichTextMarkup::MaxBytes + 1, 'x'), "longer than 65536 bytes"},
    };
    // Some rows, such as the unclosed bold tag after an a, have good text before the fault; that
    // text must be dropped as well. The markup is cut to 60 characters so a failure on the
    // oversized row stays readable.
    for (const auto& c : cases) {
        const auto r = RichTextMarkup::Parse(c.markup, {});
        EXPECT_NE(r.Error.find(c.error), std::string::npos) << c.markup.substr(0, 60) << " -> " << r.Error;
        EXPECT_TRUE(r.Elements.empty());
        EXPECT_TRUE(r.Links.empty());
    }
}

}  // namespace

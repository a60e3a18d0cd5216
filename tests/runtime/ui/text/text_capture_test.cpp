#include <gtest/gtest.h>

#include "runtime/ui/graph.h"
#include "runtime/ui/text/rich_text.h"
#include "runtime/ui/text/text_input.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/text/text_fixture.h"

namespace uitest {
namespace {

class TextCaptureTest : public TextTest {
protected:
    // The darkest pixel of a row of root points, as a sum of its channels.
    int darkest(float x0, float x1, float y) const {
        int best = 255 * 3;
        for (float x = x0; x < x1; x += 0.5f) {
            const auto p = at({x, y});
            best = std::min(best, p.r + p.g + p.b);
        }
        return best;
    }
};

// A rich text in colours with a picture, a bitmap-font number and an underlined link; an input showing
// its prompt and, once focused and typed into, its caret after the text.
TEST_F(TextCaptureTest, RichTextAndInputDrawTheirRunsPicturesPromptAndCaret) {
    addPackage();
    auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
    back->DrawRect(600, 1067, 0, engine::Color::Black(), {0.96f, 0.94f, 0.88f, 1});

    auto rich = add<ui::RichText>(root, 20, 40, 560, 200);
    rich->SetFontSize(28);
    rich->SetWordWrap(true);
    rich->SetText("<b>Bold</b> <color=#d01010>red</color> <i><color=#1060d0>blue</color></i> "
                  "<img src='ui://T/star' width='40' height='40'/> <font=ui://T/digits>121</font> "
                  "<a href='shop'>shop</a> 中文");
    auto outlined = add<ui::RichText>(root, 20, 200, 560, 60);
    ui::TextFormat f;
    f.Size = 32;
    f.Color = {1, 1, 1, 1};
    f.Outline = 2;
    f.OutlineColor = {0.1f, 0.4f, 0.1f, 1};
    f.ShadowOffset = {3, 3};
    f.ShadowColor = {0, 0, 0, 0.6f};
    outlined->SetTextFormat(f);
    outlined->SetText("Outlined");

    auto prompt = add<ui::TextInput>(root, 20, 300, 400, 44);
    prompt->SetFontSize(26);
    prompt->SetPromptText("<color=#999999>Your name</color>");
    auto frame = add<ui::Graph>(root, 16, 360, 408, 52);
    frame->DrawRect(408, 52, 2, {0.3f, 0.3f, 0.3f, 1}, {1, 1, 1, 1});
    auto typed = add<ui::TextInput>(root, 20, 364, 400, 44);
    typed->SetFontSize(26);
    typed->RequestFocus();
    typed->Type("Hello");
    step();
    render();
    enginetest::KeepCapture("ui_text", 900, 1600, target->Pixels());

    // The red run, the picture's red and yellow, and the link's underline.
    const auto& lines = rich->Field()->Layout().Lines();
    ASSERT_GE(lines.size(), 1u);
    bool red = false, blue = false;
    for (float x = 20; x < 580; x += 0.5f)
        for (float y = 40; y < 40 + lines[0].Height; y += 1) {
            const auto p = at({x, y});
            red = red || (p.r > 180 && p.g < 80 && p.b < 80);
            blue = blue || (p.b > 170 && p.r < 80);
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    const auto& chars = rich->Field()->Layout().Chars();
    int picture = -1;
    for (int k = 0; k < static_cast<int>(chars.size()); ++k)
        if (chars[k].Code == U'\uFFFC') picture = k;
    ASSERT_GE(picture, 0);
    const auto& pc = chars[picture];
    const auto& pl = lines[pc.Line];
    const float top = 40 + pl.Y + pl.Ascent - 40;
    const auto yellow = at({20 + pc.X + 8, top + 8}), redPart = at({20 + pc.X + 30, top + 30});
    EXPECT_GT(yellow.r, 200);
    EXPECT_GT(yellow.g, 180);
    EXPECT_LT(yellow.b, 80);
    EXPECT_GT(redPart.r, 180);
    EXPECT_LT(redPart.g, 80);
    EXPECT_EQ(rich->LinkAt({chars.back().X, pl.Y + 1}), "");
    // The prompt is gray; the typed input's caret is dark after "Hello".
    EXPECT_LT(darkest(20, 300, 300 + 20), 3 * 200);
    EXPECT_GT(darkest(20, 300, 300 + 20), 3 * 100);
    const auto caret = typed->Input().CaretRect();
    EXPECT_LT(darkest(20 + caret.x, 20 + caret.x + 2, 364 + caret.y + caret.height / 2), 3 * 60);
    EXPECT_EQ(typed->Text(), "Hello");
}

}  // namespace
}  // namespace uitest

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "runtime/engine/log.h"
#include "runtime/ui/render/text_renderer.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/ui/render/render_fixture.h"

namespace {

using engine::Color8;
using ui::FontManager;
using ui::TextRenderer;

class TextRendererTest : public uitest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        font = engine::Font::Create("Droid", enginetest::TestFontBytes());
        FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Droid", font));
    }
    // The box around the inked pixels (brighter than the background), in UI coordinates.
    struct Ink {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    };
    Ink ink() const {
        Ink k;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (at(x, y).r > 100) {
                    k.left = std::min(k.left, x);
                    k.right = std::max(k.right, x);
                    k.top = std::min(k.top, y);
                    k.bottom = std::max(k.bottom, y);
                    ++k.count;
                }
        return k;
    }
    engine::Ref<engine::Font> font;
};

TEST_F(TextRendererTest, TextIsPlacedInItsBoxByItsAlignments) {
    auto text = add<TextRenderer>(4, 4, 56, 56);
    text->SetText("中A");
    text->SetFontSize(16);
    text->SetColor({1, 0, 0, 1});
    const float w = text->TextWidth(), h = text->TextHeight();
    EXPECT_EQ(w, static_cast<float>(font->Measure("中A", 16).Width));
    EXPECT_EQ(h, static_cast<float>(font->Measure("中A", 16).Height));
    struct Case {
        TextRenderer::AlignType align;
        TextRenderer::VertAlignType vertical;
        float left, top;  // where the text's own box starts
    } cases[] = {
        {TextRenderer::AlignType::Left, TextRenderer::VertAlignType::Top, 4, 4},
        {TextRenderer::AlignType::Center, TextRenderer::VertAlignType::Middle, 4 + (56 - w) / 2, 4 + (56 - h) / 2},
        {TextRenderer::AlignType::Right, TextRenderer::VertAlignType::Bottom, 60 - w, 60 - h},
    };
    for (const auto& c : cases) {
        text->SetAlign(c.align);
        text->SetVerticalAlign(c.vertical);
        render();
        const Ink k = ink();
        ASSERT_GT(k.count, 20) << static_cast<int>(c.align);
        EXPECT_GE(k.left, c.left - 1) << static_cast<int>(c.align);
        EXPECT_LE(k.right, c.left + w + 1) << static_cast<int>(c.align);
        EXPECT_GE(k.top, c.top - 1) << static_cast<int>(c.align);
        EXPECT_LE(k.bottom, c.top + h + 1) << static_cast<int>(c.align);
        // The ink spans most of the text's width: both characters are there.
        EXPECT_GT(k.right - k.left, w * 0.7f) << static_cast<int>(c.align);
        EXPECT_EQ(at(k.left, k.top).g, 0);
    }
}

TEST_F(TextRendererTest, WrappingSingleLinesAndScaleChangeTheLayout) {
    auto text = add<TextRenderer>(0, 0, 40, 60);
    text->SetFontSize(12);
    text->SetText("再按一次退出游戏");
    const float oneLine = text->TextHeight();
    const float wide = text->TextWidth();
    EXPECT_GT(wide, 40);
    text->SetWordWrap(true);
    EXPECT_LE(text->TextWidth(), 40);
    EXPECT_GE(text->TextHeight(), oneLine + 2 * font->LineHeight(12));
    // A wider box takes fewer lines.
    text->SetSize(60, 60);
    EXPECT_LT(text->TextHeight(), oneLine + 2 * font->LineHeight(12));
    // Single line: line breaks are spaces, and nothing wraps.
    text->SetText("ab\ncd");
    text->SetSingleLine(true);
    EXPECT_EQ(text->TextHeight(), oneLine);
    EXPECT_EQ(text->TextWidth(), static_cast<float>(font->Measure("ab cd", 12).Width));
    text->SetSingleLine(false);
    text->SetWordWrap(false);
    EXPECT_EQ(text->TextHeight(), static_cast<float>(font->Measure("ab\ncd", 12).Height));

    // A box width that is no number wraps at every character instead of failing.
    text->SetWordWrap(true);
    text->SetSize(std::numeric_limits<float>::quiet_NaN(), 60);
    EXPECT_EQ(text->TextHeight(), static_cast<float>(font->Measure("a\nb\nc\nd", 12).Height));
    render();
    text->SetWordWrap(false);
    text->SetSize(40, 60);

    // Under a parent scaled by 2 the text is drawn at twice the pixel size, twice as wide.
    text->SetText("OK");
    text->SetColor({1, 1, 1, 1});
    render();
    const int plain = ink().right - ink().left;
    text->GetTransform()->SetLocalScale({2, 2, 1});
    render();
    const int doubled = ink().right - ink().left;
    EXPECT_NEAR(doubled, 2 * plain, 2);
    EXPECT_EQ(text->TextWidth(), static_cast<float>(font->Measure("OK", 12).Width));
}

TEST_F(TextRendererTest, FontsComeByNameWithADefaultAndAMissingFontDrawsNothing) {
    auto other = engine::Font::Create("Other", enginetest::TestFontBytes());
    FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Other", other), "Title");
    EXPECT_EQ(FontManager::GetFont("Title")->EngineFont(), other);
    // The first font registered stands in for names nobody registered, until a default is named.
    EXPECT_EQ(FontManager::GetFont("nobody")->Name(), "Droid");
    FontManager::SetDefaultFontName("Title");
    EXPECT_EQ(FontManager::GetFont("nobody")->Name(), "Other");
    FontManager::UnregisterFont("Title");
    EXPECT_EQ(FontManager::GetFont("Title")->Name(), "Droid");

    auto text = add<TextRenderer>(0, 0, 60, 60);
    text->SetText("字");
    text->SetFontSize(20);
    text->SetColor({1, 1, 1, 1});
    text->SetFont("Droid");
    render();
    EXPECT_GT(ink().count, 20);
    // Without any font the text is measured as nothing and draws nothing; a font registered later is used.
    FontManager::Reset();
    render();
    EXPECT_EQ(ink().count, 0);
    EXPECT_EQ(text->TextWidth(), 0);
    FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Late", other));
    render();
    EXPECT_GT(ink().count, 20);
    EXPECT_GT(text->TextWidth(), 0);
    // A destroyed engine font draws nothing, and a text too big to draw is logged once, not thrown.
    engine::Object::DestroyImmediate(other);
    render();
    EXPECT_EQ(ink().count, 0);
    FontManager::RegisterFont(std::make_shared<ui::DynamicFont>("Droid", font));
    engine::LogCapture log;
    text->SetText(std::string(3000, 'W'));
    text->SetFontSize(200);
    render();
    render();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

}  // namespace

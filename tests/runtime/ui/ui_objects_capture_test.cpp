#include "runtime/engine/render_texture.h"
#include "runtime/engine/font.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

class UiObjectsCaptureTest : public UiCaptureTest {
protected:
    void TearDown() override {
        ui::FontManager::Reset();
        UiCaptureTest::TearDown();
    }
};

// Images, graphs and texts drawn by the stage camera in paint order at a content scale of 1.5, with a
// painted copy of one panel shown by an image elsewhere.
TEST_F(UiObjectsCaptureTest, ObjectsDrawInPaintOrderAndAPaintedCopyShowsThePanel) {
    ui::FontManager::RegisterFont(
        std::make_shared<ui::DynamicFont>("Droid", engine::Font::Create("Droid", enginetest::TestFontBytes())));
    auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
    back->DrawRect(600, 1067, 0, engine::Color::Black(), {0.93f, 0.9f, 0.82f, 1});

    auto panel = add(root, 40, 60, 300, 200);
    auto frame = add<ui::Graph>(panel, 0, 0, 300, 200);
    frame->DrawRect(300, 200, 4, {0.2f, 0.2f, 0.4f, 1}, {0.6f, 0.8f, 1, 1});
    auto picture = engine::Object::Make<engine::Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture->SetPixel(x, y, {255, static_cast<std::uint8_t>(x * 17), 40, 255});
    auto icon = add<ui::Image>(panel, 20, 20, 100, 100);
    icon->SetTexture(ui::Texture::Create(picture));
    auto ball = add<ui::Graph>(panel, 90, 90, 60, 60);  // over the icon's corner: drawn after it
    ball->DrawEllipse(60, 60, 3, {0.1f, 0.3f, 0.1f, 1}, {0.3f, 0.8f, 0.3f, 1});
    auto title = add<ui::TextField>(panel, 20, 140, 260, 50);
    title->SetText("再按一次试试");
    title->SetFontSize(32);
    title->SetColor({0.5f, 0.05f, 0.05f, 1});
    auto bar = add<ui::Image>(root, 40, 300, 300, 30);
    bar->SetColor({0.9f, 0.5f, 0.1f, 1});
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    bar->SetFillAmount(0.6f);
    auto faded = add<ui::Graph>(root, 360, 300, 100, 30);
    faded->DrawRect(100, 30, 0, engine::Color::Black(), {0, 0, 1, 1});
    faded->SetAlpha(0.5f);

    // The copy: the panel painted with a margin of 10, shown lower down at its scale.
    panel->Display().EnterPaintingMode(2048, {10, 10, 10, 10});
    auto copy = add<ui::Image>(root, 40 - 10, 420 - 10, 320, 220);
    step();
    copy->SetTexture(panel->Display().PaintingTexture());
    step();
    render();
    enginetest::KeepCapture("ui_objects", 900, 1600, target->Pixels());

    EXPECT_EQ(at({10, 10}).r, 237);  // the background graph
    EXPECT_GT(at({30, 200}).b, 200);  // inside the frame
    const auto iconPixel = at({65, 85});  // the image's left half: red
    EXPECT_GT(iconPixel.r, 240);
    EXPECT_LT(iconPixel.g, 140);
    EXPECT_GT(at({155, 175}).g, 180);  // the ball over the icon's corner
    EXPECT_LT(at({155, 175}).r, 120);
    EXPECT_GT(at({50, 315}).g, 100);  // the filled part of the bar
    EXPECT_EQ(at({300, 315}).r, 237);  // beyond the fill
    const auto half = at({400, 315});
    EXPECT_GT(half.r, 100);  // half blue over the background
    EXPECT_GT(half.b, 200);
    // The copy shows what the panel shows, 360 design pixels lower.
    for (engine::Vector2 p : {engine::Vector2{30, 200}, engine::Vector2{65, 85}, engine::Vector2{155, 175}}) {
        const auto a = at(p), b = at({p.x, p.y + 360});
        EXPECT_NEAR(a.r, b.r, 40) << p.x << "," << p.y;
        EXPECT_NEAR(a.g, b.g, 40) << p.x << "," << p.y;
        EXPECT_NEAR(a.b, b.b, 40) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace uitest

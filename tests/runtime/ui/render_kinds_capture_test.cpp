#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runtime/engine/texture.h"
#include "runtime/ui/blur_filter.h"
#include "runtime/ui/color_filter.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/texture.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Color;
using engine::Color8;

std::string describe(Color8 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// A 16 x 16 picture: red, its green rising to the right, a dark frame of one pixel.
std::shared_ptr<ui::Texture> picture() {
    auto t = engine::Object::Make<engine::Texture2D>(16, 16);
    t->SetFilterMode(engine::FilterMode::Point);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool frame = x == 0 || y == 0 || x == 15 || y == 15;
            t->SetPixel(x, y, frame ? Color8{20, 20, 60, 255} : Color8{255, static_cast<std::uint8_t>(x * 17), 40, 255});
        }
    return ui::Texture::Create(t);
}

class RenderKindsCaptureTest : public UiCaptureTest {};

// Images through colour filters and a scale-9 grid, a shape of each kind, a blurred panel and a
// multiplied square, drawn by the stage camera at a content scale of 1.5.
TEST_F(RenderKindsCaptureTest, FiltersGridAndEveryShapeKindDraw) {
    const Color paper{0.93f, 0.9f, 0.82f, 1};
    auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
    back->DrawRect(600, 1067, 0, Color::Black(), paper);

    auto tex = picture();
    auto plain = add<ui::Image>(root, 20, 40, 150, 150);
    plain->SetTexture(tex);
    auto gray = add<ui::Image>(root, 220, 40, 150, 150);
    gray->SetTexture(tex);
    auto grayFilter = std::make_shared<ui::ColorFilter>();
    grayFilter->AdjustSaturation(-1);
    gray->SetFilter(grayFilter);
    auto inverted = add<ui::Image>(root, 420, 40, 150, 150);
    inverted->SetTexture(tex);
    auto invert = std::make_shared<ui::ColorFilter>();
    invert->Invert();
    inverted->SetFilter(invert);

    const Color ink{0.15f, 0.2f, 0.45f, 1}, fill{0.95f, 0.6f, 0.2f, 1};
    auto rect = add<ui::Graph>(root, 20, 240, 120, 100);
    rect->DrawRect(120, 100, 4, ink, fill);
    auto round = add<ui::Graph>(root, 160, 240, 120, 100);
    round->DrawRoundRect(120, 100, 4, ink, fill, 30, 30, 30, 30);
    auto ellipse = add<ui::Graph>(root, 300, 240, 120, 100);
    ellipse->DrawEllipse(120, 100, 4, ink, fill);
    auto hexagon = add<ui::Graph>(root, 440, 240, 120, 100);
    hexagon->DrawRegularPolygon(120, 100, 3, ink, fill, 6, 0, {});
    // An L: its notch at the upper right stays empty.
    auto ell = add<ui::Graph>(root, 20, 400, 160, 160);
    ell->DrawPolygon(160, 160, {{0, 0}, {60, 0}, {60, 100}, {160, 100}, {160, 160}, {0, 160}}, fill, 3, ink);
    auto line = add<ui::Graph>(root, 220, 400, 160, 160);
    line->Shape().DrawLine({{10, 150}, {80, 20}, {150, 150}}, 12, ink);
    auto grid = add<ui::Image>(root, 420, 400, 160, 100);
    grid->SetTexture(tex);
    grid->SetScale9Grid(engine::Rect{4, 4, 8, 8});

    auto blurred = add(root, 40, 620, 200, 150);
    auto inner = add<ui::Graph>(blurred, 30, 30, 140, 90);
    inner->DrawRect(140, 90, 0, Color::Black(), {0.1f, 0.5f, 0.2f, 1});
    auto blur = std::make_shared<ui::BlurFilter>();
    blur->SetBlurSize(8);
    blurred->SetFilter(blur);
    auto multiplied = add<ui::Graph>(root, 300, 620, 150, 150);
    multiplied->DrawRect(150, 150, 0, Color::Black(), {0.5f, 1, 1, 1});
    multiplied->Shape().GetGraphics()->SetBlendMode(ui::BlendMode::Multiply);

    step(2);
    render();
    const std::string path = enginetest::KeepCapture("ui_render_kinds", 900, 1600, target->Pixels());

    // Colour filters: the same texel plain, gray and inverted.
    const Color8 p = at({20 + 100, 40 + 75}), g = at({220 + 100, 40 + 75}), i = at({420 + 100, 40 + 75});
    EXPECT_EQ(p.r, 255) << describe(p);
    EXPECT_TRUE(g.r == g.g && g.g == g.b) << describe(g);
    EXPECT_NEAR(g.r, 0.299 * p.r + 0.587 * p.g + 0.114 * p.b, 2) << describe(g);
    EXPECT_EQ(i.r, 0) << describe(i);
    EXPECT_NEAR(i.g, 255 - p.g, 1) << describe(i);
    EXPECT_NEAR(i.b, 255 - p.b, 1) << describe(i);

    const Color8 fill8 = Color8::From(fill), ink8 = Color8::From(ink), paper8 = Color8::From(paper);
    // Shapes: filled inside, outlined at the edge, and nothing beyond what each shape covers.
    struct Probe {
        const char* where;
        engine::Vector2 point;
        Color8 expected;
    };
    const Probe probes[] = {
        {"rect inside", {80, 290}, fill8},          {"rect outline", {21.5f, 290}, ink8},
        {"round rect centre", {220, 290}, fill8},   {"round rect cut corner", {162, 242}, paper8},
        {"round rect edge", {220, 241.5f}, ink8},   {"ellipse centre", {360, 290}, fill8},
        {"ellipse corner", {303, 243}, paper8},     {"hexagon centre", {500, 290}, fill8},
        {"hexagon corner", {443, 243}, paper8},     {"L stem", {40, 440}, fill8},
        {"L foot", {140, 530}, fill8},              {"L notch", {130, 440}, paper8},
        {"line at its turn", {300, 422}, ink8},     {"beside the line", {300, 520}, paper8},
    };
    for (const auto& probe : probes) EXPECT_EQ(at(probe.point), probe.expected) << probe.where << " " << describe(at(probe.point));
    // The grid stretches its centre and keeps its frame one texel (1.5 screen pixels) wide at every corner.
    const Color8 centre = at({500, 450});
    EXPECT_TRUE(centre.r == 255 && centre.b == 40) << describe(centre);
    EXPECT_EQ(at({420.3f, 400.3f}), (Color8{20, 20, 60, 255}));
    EXPECT_EQ(at({579.7f, 499.7f}), (Color8{20, 20, 60, 255}));

    // The blurred panel: full colour deep inside, a soft edge where the sharp one was.
    const Color8 green = Color8::From({0.1f, 0.5f, 0.2f, 1});
    EXPECT_EQ(at({140, 695}), green) << describe(at({140, 695}));
    const Color8 edge = at({70, 695});
    EXPECT_GT(edge.r, green.r) << describe(edge);
    EXPECT_LT(edge.r, paper8.r) << describe(edge);
    // Multiply: the paper's red halved, green and blue kept.
    const Color8 m = at({375, 695});
    EXPECT_NEAR(m.r, paper8.r / 2, 2) << describe(m);
    EXPECT_NEAR(m.g, paper8.g, 1) << describe(m);
    SUCCEED() << path;
}

}  // namespace
}  // namespace uitest

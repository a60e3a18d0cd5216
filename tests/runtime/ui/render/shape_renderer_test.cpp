/*
 * Draws rectangles and ellipses into the fixture's render texture and checks pixels on both sides
 * of each border. One shape is reused for the whole table, then redrawn with a single drawing
 * call, faded, and given unusable widths; render repaints the background first, so no frame shows
 * the one before.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/ui/render/shape_renderer.h"
#include "tests/runtime/ui/render/render_fixture.h"

namespace {

using engine::Color8;
using ui::ShapeRenderer;

class ShapeRendererTest : public uitest::RenderTest {};

TEST_F(ShapeRendererTest, RectsAndEllipsesFillTheBoxWithTheirOutlineInside) {
    const Color8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, purple{128, 0, 128, 255};
    struct Point {
        int x, y;
        Color8 color;
    };
    struct Case {
        const char* name;
        ShapeRenderer::ShapeType type;
        // The outline grows inward from the box edge: with 3, columns 0 to 2 and 37 to 39 are blue
        // and 3 to 36 keep the fill. At 50 it exceeds the box, and no fill is left.
        float line;
        engine::Color fill;
        std::vector<Point> points;  // in the 40 x 20 box at (10, 20)
    } cases[] = {
        {"rect", ShapeRenderer::ShapeType::Rect, 0, {1, 0, 0, 1}, {{0, 0, red}, {39, 19, red}, {20, 10, red}, {-1, 10, Background}, {40, 10, Background}}},
        {"rect with a line", ShapeRenderer::ShapeType::Rect, 3, {1, 0, 0, 1},
         {{0, 0, blue}, {2, 10, blue}, {37, 10, blue}, {20, 17, blue}, {3, 3, red}, {36, 16, red}, {20, 20, Background}}},
        {"rect outline only", ShapeRenderer::ShapeType::Rect, 2, {1, 0, 0, 0}, {{1, 1, blue}, {20, 10, Background}}},
        {"half-clear fill", ShapeRenderer::ShapeType::Rect, 0, {1, 0, 1, 0.5f}, {{20, 10, purple}}},
        {"too thick a line fills", ShapeRenderer::ShapeType::Rect, 50, {1, 0, 0, 1}, {{20, 10, blue}, {0, 0, blue}}},
        {"ellipse", ShapeRenderer::ShapeType::Ellipse, 0, {1, 0, 0, 1},
         {{20, 10, red}, {1, 10, red}, {38, 10, red}, {20, 1, red}, {1, 1, Background}, {38, 18, Background}}},
        {"ellipse with a line", ShapeRenderer::ShapeType::Ellipse, 3, {1, 0, 0, 1},
         {{20, 10, red}, {1, 10, blue}, {20, 18, blue}, {20, 0, blue}, {5, 10, red}, {0, 0, Background}}},
        {"nothing", ShapeRenderer::ShapeType::None, 3, {1, 0, 0, 1}, {{20, 10, Background}, {0, 0, Background}}},
    };
    auto shape = add<ShapeRenderer>(10, 20, 40, 20);
    for (const Case& c : cases) {
        shape->SetType(c.type);
        shape->SetLineSize(c.line);
        shape->SetLineColor({0, 0, 1, 1});
        shape->SetFillColor(c.fill);
        render();
        for (const Point& p : c.points)
            EXPECT_EQ(at(10 + p.x, 20 + p.y), p.color) << c.name << " at " << p.x << ", " << p.y << ": "
                                                        << uitest::Describe(at(10 + p.x, 20 + p.y));
    }
    // The drawing calls set everything at once; the object's alpha fades both colours.
    shape->DrawEllipse(2, {0, 1, 0, 1}, {1, 1, 1, 1});
    // The last row left the type at None, so seeing an ellipse here also proves that DrawEllipse
    // set the type.
    shape->SetAlpha(0.5f);
    render();
    // (30, 30) is the middle of the box and shows the white fill at half strength; (10, 30) is the
    // leftmost pixel of the middle row, inside the green outline.
    EXPECT_EQ(at(30, 30), (Color8{128, 128, 128, 255}));
    EXPECT_EQ(at(10, 30), (Color8{0, 128, 0, 255}));
    // A box of no size, or of a size that is no number, draws nothing.
    for (float w : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        shape->SetSize(w, 20);
        render();
        EXPECT_EQ(at(30, 30), Background) << w;
    }
}

}  // namespace

/*
 * Draws coloured and textured quads through the stage camera into a 64 x 64 render texture and
 * compares single pixels with expected colours. The fixture's add puts a renderer on the UI layer,
 * render repaints the target with the background and draws one frame, and at reads a pixel back
 * with y counted down from the top. Tables of cases change the setters of one quad between frames,
 * so the rows depend on what earlier calls left set. Fill shapes, colour and texture sampling,
 * layers and transforms are covered.
 */
#include <gtest/gtest.h>

#include "runtime/ui/render/quad_renderer.h"
#include "tests/runtime/ui/render/render_fixture.h"

namespace {

using engine::Color8;
using ui::FillMethod;
using ui::QuadRenderer;

class QuadRendererTest : public uitest::RenderTest {};

TEST_F(QuadRendererTest, FillsShowThePartOfTheBoxTheirMethodOriginAmountAndDirectionGive) {
    // A red box of 40 x 40 at (10, 10); points are inside the box.
    struct Point {
        int x, y;
    };
    struct Case {
        const char* name;
        FillMethod method;
        // The meaning of the number depends on the method: 0 and 1 are left and right for
        // Horizontal but top and bottom for Vertical, while Radial90 counts corners and the wider
        // radials count sides.
        int origin;
        // A share of the full sweep, so 0.625 of Radial360 is 225 degrees. Clockwise from the top
        // that ends on the lower-left diagonal: (18, 38) lies at about 186 degrees and shows, (2,
        // 22) at about 264 and stays empty. Amounts out of range act like the nearest end, -2 as
        // nothing and 1.7 as the whole box.
        float amount;
        // Flipping this at the same amount can swap the shown and hidden points: half of Radial90
        // from the top-left is the part above the diagonal when clockwise and the part below it
        // when not.
        bool clockwise;
        std::vector<Point> shown, hidden;
    } cases[] = {
        {"none", FillMethod::None, 0, 0.3f, true, {{1, 1}, {38, 38}}, {}},
        {"horizontal left", FillMethod::Horizontal, 0, 0.5f, true, {{2, 20}, {18, 20}}, {{22, 20}, {38, 20}}},
        {"horizontal right", FillMethod::Horizontal, 1, 0.25f, true, {{32, 20}, {38, 5}}, {{28, 20}, {2, 20}}},
        {"vertical top", FillMethod::Vertical, 0, 0.5f, true, {{20, 2}, {20, 18}}, {{20, 22}}},
        {"vertical bottom", FillMethod::Vertical, 1, 0.25f, true, {{20, 38}, {5, 32}}, {{20, 28}}},
        {"radial 90 top-left cw", FillMethod::Radial90, 0, 0.5f, true, {{30, 5}, {38, 30}}, {{5, 30}, {30, 38}}},
        {"radial 90 top-left ccw", FillMethod::Radial90, 0, 0.5f, false, {{5, 30}, {30, 38}}, {{30, 5}, {38, 30}}},
        {"radial 90 bottom-right cw", FillMethod::Radial90, 3, 0.25f, true, {{5, 38}, {30, 37}}, {{38, 5}, {5, 5}}},
        {"radial 90 top-right cw", FillMethod::Radial90, 1, 0.25f, true, {{38, 20}, {35, 38}}, {{5, 5}, {20, 38}}},
        {"radial 180 top cw", FillMethod::Radial180, 0, 0.5f, true, {{35, 10}, {25, 35}}, {{5, 10}, {15, 35}}},
        {"radial 180 top ccw", FillMethod::Radial180, 0, 0.5f, false, {{5, 10}, {15, 35}}, {{35, 10}, {25, 35}}},
        {"radial 180 left cw", FillMethod::Radial180, 2, 0.25f, true, {{5, 2}}, {{30, 18}, {20, 30}}},
        {"radial 180 bottom cw", FillMethod::Radial180, 1, 0.75f, true, {{5, 30}, {10, 5}, {30, 5}}, {{38, 30}}},
        {"radial 360 top cw quarter", FillMethod::Radial360, 0, 0.25f, true, {{30, 10}}, {{10, 10}, {30, 30}, {10, 30}}},
        {"radial 360 top cw 0.625", FillMethod::Radial360, 0, 0.625f, true, {{30, 10}, {30, 30}, {18, 38}}, {{2, 22}, {10, 10}}},
        {"radial 360 top ccw quarter", FillMethod::Radial360, 0, 0.25f, false, {{10, 10}}, {{30, 10}, {30, 30}}},
        {"radial 360 bottom cw half", FillMethod::Radial360, 1, 0.5f, true, {{10, 20}, {10, 5}}, {{30, 20}}},
        {"radial 360 left cw half", FillMethod::Radial360, 2, 0.5f, true, {{20, 5}}, {{20, 35}}},
        {"radial 360 right ccw 3/4", FillMethod::Radial360, 3, 0.75f, false, {{20, 5}, {10, 35}}, {{30, 35}}},
        {"radial 360 nothing", FillMethod::Radial360, 0, 0, true, {}, {{20, 20}, {30, 10}, {1, 1}}},
        {"radial 360 below nothing", FillMethod::Radial360, 0, -2, true, {}, {{20, 20}, {30, 10}}},
        {"radial 360 whole", FillMethod::Radial360, 0, 1.7f, true, {{1, 1}, {38, 1}, {1, 38}, {38, 38}, {20, 20}}, {}},
        {"unknown origin fills all", FillMethod::Radial90, 9, 0.1f, true, {{1, 38}, {38, 1}}, {}},
    };
    auto quad = add<QuadRenderer>(10, 10, 40, 40);
    quad->SetColor({1, 0, 0, 1});
    const Color8 red{255, 0, 0, 255};
    // Each row sets all four fill properties, so no row inherits a value from the one before it.
    for (const Case& c : cases) {
        quad->SetFillMethod(c.method);
        quad->SetFillOrigin(c.origin);
        quad->SetFillAmount(c.amount);
        quad->SetFillClockwise(c.clockwise);
        render();
        for (Point p : c.shown) EXPECT_EQ(at(10 + p.x, 10 + p.y), red) << c.name << " at " << p.x << ", " << p.y;
        for (Point p : c.hidden) EXPECT_EQ(at(10 + p.x, 10 + p.y), Background) << c.name << " at " << p.x << ", " << p.y;
        // Nothing outside the box.
        EXPECT_EQ(at(9, 9), Background) << c.name;
        // The box covers pixels 10 to 49 both ways, so 50 is the first pixel past its far corner.
        EXPECT_EQ(at(50, 50), Background) << c.name;
    }
}

TEST_F(QuadRendererTest, ATextureRegionIsTintedFadedAndGrayed) {
    // Four texels: bottom row blue, green; top row red, white. The uv rect takes the right column.
    auto texture = engine::Object::Make<engine::Texture2D>(2, 2);
    // Texture row 0 is the bottom one, while at counts rows from the top, so texel (1, 1) is seen
    // in the quad's upper half.
    texture->SetPixel(0, 0, {0, 0, 255, 255});
    texture->SetPixel(1, 0, {0, 255, 0, 255});
    texture->SetPixel(0, 1, {255, 0, 0, 255});
    texture->SetPixel(1, 1, {255, 255, 255, 255});
    texture->SetFilterMode(engine::FilterMode::Point);
    auto quad = add<QuadRenderer>(0, 0, 20, 20);
    quad->SetTexture(texture, {0.5f, 0, 0.5f, 1});
    struct Case {
        const char* name;
        engine::Color color;
        float alpha;
        engine::Color tint;
        bool grayed;
        // Colours are blended over the opaque black background, so fading darkens them and alpha
        // stays 255: 255 x 0.5 x 0.5 = 63.75 reads back as 64. Grayed pure green gives 150, not
        // 255 / 3 = 85, so the gray is a weighted sum and not a plain average.
        Color8 top, bottom;
    } cases[] = {
        {"plain", {1, 1, 1, 1}, 1, {1, 1, 1, 1}, false, {255, 255, 255, 255}, {0, 255, 0, 255}},
        {"coloured", {1, 0.5f, 0, 1}, 1, {1, 1, 1, 1}, false, {255, 128, 0, 255}, {0, 128, 0, 255}},
        {"faded over black", {1, 1, 1, 1}, 0.5f, {1, 1, 1, 1}, false, {128, 128, 128, 255}, {0, 128, 0, 255}},
        {"colour alpha and object alpha multiply", {1, 1, 1, 0.5f}, 0.5f, {1, 1, 1, 1}, false, {64, 64, 64, 255}, {0, 64, 0, 255}},
        {"tinted", {1, 1, 1, 1}, 1, {0, 0, 1, 1}, false, {0, 0, 255, 255}, {0, 0, 0, 255}},
        {"grayed", {1, 1, 1, 1}, 1, {1, 1, 1, 1}, true, {255, 255, 255, 255}, {150, 150, 150, 255}},
        {"invisible", {1, 1, 1, 1}, 0, {1, 1, 1, 1}, false, Background, Background},
    };
    for (const Case& c : cases) {
        quad->SetColor(c.color);
        quad->SetAlpha(c.alpha);
        quad->SetTint(c.tint);
        quad->SetGrayed(c.grayed);
        render();
        EXPECT_EQ(at(5, 5), c.top) << c.name << " " << uitest::Describe(at(5, 5));
        EXPECT_EQ(at(15, 15), c.bottom) << c.name << " " << uitest::Describe(at(15, 15));
    }
    // A sprite's region gives its uv rect; a destroyed texture draws nothing.
    auto sprite = engine::Sprite::Create(texture, {0, 1, 1, 1});
    // The sprite's region is in texels and the uv rect in shares of the texture, so one texel at
    // (0, 1) of 2 x 2 becomes 0, 0.5, 0.5, 0.5: the red one.
    const engine::Rect uv = QuadRenderer::UvRectOf(*sprite);
    EXPECT_EQ(uv, (engine::Rect{0, 0.5f, 0.5f, 0.5f}));
    quad->SetTexture(texture, uv);
    // The last row left alpha at 0, which would hide the quad; its colour was already white.
    quad->SetAlpha(1);
    quad->SetTint({1, 1, 1, 1});
    quad->SetGrayed(false);
    render();
    EXPECT_EQ(at(15, 15), (Color8{255, 0, 0, 255}));
    engine::Object::DestroyImmediate(texture);
    render();
    EXPECT_EQ(at(15, 15), Background);
}

TEST_F(QuadRendererTest, ASmoothedAtlasRegionStretchedWideTakesNoColourFromItsNeighbours) {
    // An atlas of four texels in a row: red, red | green, blue. Each half drawn 40 wide must stay its
    // own colour up to its edges, where smoothed sampling used to blend in the neighbour.
    auto texture = engine::Object::Make<engine::Texture2D>(4, 1);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {255, 0, 0, 255});
    texture->SetPixel(2, 0, {0, 255, 0, 255});
    texture->SetPixel(3, 0, {0, 0, 255, 255});
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    auto left = add<QuadRenderer>(0, 0, 40, 10);
    left->SetTexture(texture, {0, 0, 0.5f, 1});
    auto right = add<QuadRenderer>(0, 20, 40, 10);
    right->SetTexture(texture, {0.5f, 0, 0.5f, 1});
    render();
    for (int x : {0, 20, 39}) EXPECT_EQ(at(x, 5), (Color8{255, 0, 0, 255})) << "red half at " << x;
    // Inside a region, texels still blend with each other; the red never reaches the green edge.
    const Color8 edge = at(0, 25), middle = at(20, 25);
    // Each texel is 20 pixels wide, so pixel 0 samples 0.025 texels into the region, left of the
    // first centre at 0.5. Plain bilinear sampling would mix in nearly half of the red neighbour
    // there.
    EXPECT_EQ(edge.r, 0) << uitest::Describe(edge);
    EXPECT_GT(edge.g, 240) << uitest::Describe(edge);
    EXPECT_EQ(at(39, 25), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(middle.r, 0) << uitest::Describe(middle);
    // Pixel 20 samples at 1.025 texels, about midway between the centres at 0.5 and 1.5, so green
    // and blue each come to roughly half.
    EXPECT_GT(middle.g, 30) << uitest::Describe(middle);
    EXPECT_GT(middle.b, 30) << uitest::Describe(middle);
}

TEST_F(QuadRendererTest, OnlyTheUiLayerIsDrawnAndTheTransformPlacesScalesAndTurnsTheBox) {
    auto quad = add<QuadRenderer>(10, 10, 10, 10);
    auto world = add<QuadRenderer>(30, 30, 10, 10);
    world->GetSceneObject()->SetLayer(0);
    render();
    EXPECT_EQ(at(15, 15), (Color8{255, 255, 255, 255}));
    EXPECT_EQ(at(35, 35), Background);
    // Scaled by 2 from its top-left corner, then a quarter turn clockwise on screen about it.
    auto t = quad->GetTransform();
    t->SetLocalScale({2, 2, 1});
    render();
    EXPECT_EQ(at(28, 28), (Color8{255, 255, 255, 255}));
    EXPECT_EQ(at(31, 31), Background);
    // World y points up, so a negative angle about z turns clockwise on screen. The scaled box
    // swings from the right of its corner (10, 10) to the left, covering y 10 to 29 and x below
    // 10.
    t->SetEulerAngles({0, 0, -90});
    render();
    EXPECT_EQ(at(5, 15), (Color8{255, 255, 255, 255}));
    EXPECT_EQ(at(15, 15), Background);
}

}  // namespace

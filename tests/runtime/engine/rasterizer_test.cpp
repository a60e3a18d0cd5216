/*
 * Draws small quads and triangle pairs into a Rasterizer and compares the pixels with colours
 * worked out by hand. Corners are mostly given in pixels: quad derives the clip matrix from the
 * target's own size through pixelSpace, and at reads a single pixel back. Half-transparent draws
 * over black act as a draw counter, since one blend and two blends leave different greys. Row 0 is
 * the bottom row, in the target as in the textures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/rasterizer.h"
#include "runtime/engine/texture.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::Color;
using engine::Color8;
using engine::Matrix4;
using engine::Rasterizer;
using engine::Vector2;
using engine::Vector3;

// Maps x, y in [0, size] straight to pixels: clip = 2 * p / size - 1.
Matrix4 pixelSpace(float width, float height) {
    // For a width of 8, x = 2 becomes 2 * 2 / 8 - 1 = -0.5 and x = 8 becomes 1. The last row stays
    // that of the identity, so w is 1.
    Matrix4 m = Matrix4::Identity();
    m.At(0, 0) = 2 / width;
    m.At(1, 1) = 2 / height;
    m.At(0, 3) = -1;
    m.At(1, 3) = -1;
    return m;
}

void quad(Rasterizer& r, float x0, float y0, float x1, float y1, const engine::Texture2D* texture, Color tint) {
    const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    r.DrawQuad(pixelSpace(static_cast<float>(r.Width()), static_cast<float>(r.Height())), corners, uv, texture, tint);
}

Color8 at(const Rasterizer& r, int x, int y) { return r.Pixels()[static_cast<std::size_t>(y) * r.Width() + x]; }

class RasterizerTest : public enginetest::EngineTest {};

TEST_F(RasterizerTest, QuadCoversExactlyThePixelsWhoseCentresItHolds) {
    Rasterizer r(8, 8);
    r.Clear(Color::Black());
    quad(r, 2, 1, 5, 7, nullptr, {1, 0, 0, 1});
    int covered = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // A pixel counts by its centre: column 2 has it at 2.5 and is in, column 5 has it at
            // 5.5 and is out. That leaves 3 columns times 6 rows, the 18 expected below.
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 7;
            covered += inside;
            EXPECT_EQ(at(r, x, y), (inside ? Color8{255, 0, 0, 255} : Color8{0, 0, 0, 255})) << x << "," << y;
        }
    EXPECT_EQ(covered, 18);
}

TEST_F(RasterizerTest, HalfTransparentQuadBlendsEveryPixelOnce) {
    // The diagonal shared by the quad's two triangles must not be blended twice.
    Rasterizer r(6, 6);
    r.Clear(Color::Black());
    // One blend gives 0.5 * 255 = 127.5, rounded to 128; a second would give about 191. Alpha
    // stays 255 because the black below is opaque.
    quad(r, 0, 0, 6, 6, nullptr, {1, 1, 1, 0.5f});
    for (const Color8& p : r.Pixels()) EXPECT_EQ(p, (Color8{128, 128, 128, 255}));
}

TEST_F(RasterizerTest, TrianglesSharingASlantedEdgeDrawEachPixelOfItOnce) {
    // Fans list a shared edge one way in one triangle and the other way in the next; rounding must
    // not leave a pixel along it to neither (or both) of them, also where pixel centres lie on it.
    struct Box {
        float x0, y0, x1, y1;
    };
    // The first box starts one float step right of 120, so its diagonal passes just beside pixel
    // centres; the second runs exactly through them, as at (8.5, 8.5); the third runs between
    // them.
    std::vector<Box> boxes = {{120.000008f, 48, 152, 80}, {8, 8, 40, 40}, {3.5f, 2, 37.5f, 36}};
    for (int k = 0; k < 40; ++k) boxes.push_back({1.13f + 0.071f * k, 2.07f + 0.053f * k, 150.9f - 0.043f * k, 91.3f + 0.089f * k});
    int wrong = 0;
    for (const Box& b : boxes) {
        constexpr int W = 160, H = 96;
        Rasterizer r(W, H);
        r.Clear(Color::Black());
        // The shared diagonal is walked from 2 to 0 in the first triangle and from 0 to 2 in the
        // second.
        const Vector3 p[4] = {{b.x0, b.y0, 0}, {b.x0, b.y1, 0}, {b.x1, b.y1, 0}, {b.x1, b.y0, 0}};
        const int triangles[6] = {0, 1, 2, 2, 3, 0};
        r.DrawTriangles(pixelSpace(W, H), p, {}, {}, triangles, nullptr, {1, 1, 1, 0.5f});
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Strict comparisons leave out centres on the outer border, so only the interior
                // is judged.
                const bool inside = x + 0.5f > b.x0 && x + 0.5f < b.x1 && y + 0.5f > b.y0 && y + 0.5f < b.y1;
                if (inside && at(r, x, y) != (Color8{128, 128, 128, 255})) ++wrong;
            }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RasterizerTest, LaterQuadsBlendOverEarlierOnes) {
    Rasterizer r(4, 4);
    r.Clear(Color::Transparent());
    quad(r, 0, 0, 4, 4, nullptr, {0, 0, 1, 1});
    // Red takes a quarter and blue keeps the rest: 63.75 rounds to 64 and 191.25 to 191, with
    // alpha 0.25 + 0.75 = 1.
    quad(r, 0, 0, 2, 4, nullptr, {1, 0, 0, 0.25f});
    EXPECT_EQ(at(r, 0, 0), (Color8{64, 0, 191, 255}));
    EXPECT_EQ(at(r, 3, 3), (Color8{0, 0, 255, 255}));
    // Over transparent black, alpha adds up.
    Rasterizer clear(2, 2);
    // Drawn without a Clear: a new target has to start with zero alpha for the result to be 128.
    quad(clear, 0, 0, 2, 2, nullptr, {1, 1, 1, 0.5f});
    EXPECT_EQ(at(clear, 1, 1).a, 128);
}

TEST_F(RasterizerTest, TextureRowsAndColumnsKeepTheirPlaceAndTintMultiplies) {
    auto texture = engine::Object::Make<engine::Texture2D>(2, 2);
    texture->SetPixel(0, 0, {255, 0, 0, 255});    // bottom left
    texture->SetPixel(1, 0, {0, 255, 0, 255});    // bottom right
    texture->SetPixel(0, 1, {0, 0, 255, 255});    // top left
    texture->SetPixel(1, 1, {255, 255, 255, 0});  // top right, transparent
    // Point takes the nearest texel, so each fills a 2 by 2 block of the target: pixel (3, 1)
    // samples at (0.875, 0.375), which is texel (1, 0). Mixing texels would let the row above
    // bleed in.
    texture->SetFilterMode(engine::FilterMode::Point);
    Rasterizer r(4, 4);
    r.Clear(Color::Black());
    quad(r, 0, 0, 4, 4, texture.Get(), {1, 1, 1, 1});
    EXPECT_EQ(at(r, 0, 0), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(at(r, 3, 1), (Color8{0, 255, 0, 255}));
    EXPECT_EQ(at(r, 1, 3), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(at(r, 3, 3), (Color8{0, 0, 0, 255}));
    quad(r, 0, 0, 4, 4, texture.Get(), {0.5f, 1, 1, 1});
    EXPECT_EQ(at(r, 0, 0), (Color8{128, 0, 0, 255}));
}

TEST_F(RasterizerTest, QuadsBehindTheViewOrDegenerateDrawNothing) {
    Rasterizer r(4, 4);
    r.Clear(Color::Black());
    const Vector3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const Vector2 uv[4] = {};
    Matrix4 behind = Matrix4::Identity();
    // Dividing by this w would only mirror the corners back onto the full view, so the sign of w
    // has to rule them out.
    behind.At(3, 3) = -1;  // w < 0 everywhere
    r.DrawQuad(behind, corners, uv, nullptr, Color::White());
    Matrix4 flat;  // all zero
    r.DrawQuad(flat, corners, uv, nullptr, Color::White());
    for (const Color8& p : r.Pixels()) EXPECT_EQ(p, (Color8{0, 0, 0, 255}));
    EXPECT_THROW(Rasterizer(0, 4), engine::Exception);
}

// Coordinates beyond any int (a hostile size on screen) are bounded to the target before they become
// pixel columns and rows.
TEST_F(RasterizerTest, QuadsFarBeyondTheTargetDrawOnlyWhatLiesOnIt) {
    Rasterizer r(4, 4);
    r.Clear(Color::Black());
    quad(r, 1e9f, 1e9f, 3e9f, 3e9f, nullptr, Color::White());
    quad(r, -3e9f, -3e9f, -1e9f, -1e9f, nullptr, Color::White());
    for (const Color8& p : r.Pixels()) EXPECT_EQ(p, (Color8{0, 0, 0, 255}));
    // This quad spans the target with both ends outside the range of a 32-bit int, so bounding
    // must keep the middle, while the two before it must not be dragged onto the border pixels.
    quad(r, -3e9f, -3e9f, 3e9f, 3e9f, nullptr, Color::White());
    for (const Color8& p : r.Pixels()) EXPECT_EQ(p, (Color8{255, 255, 255, 255}));
}

}  // namespace

/*
 * Checks the triangles made for partly filled rectangles and the vertex buffer they are written
 * to. A fill is judged by its covered area, its winding and its vertex count, which stays the same
 * for a method whatever the amount, so parts not needed shrink to a point instead of being left
 * out. The last case covers the buffer itself: uvs taken from the content rectangle, the flipped y
 * and indices counted from the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/engine/exception.h"
#include "runtime/ui/render/fill_mesh.h"

namespace {

using namespace ui;

// The area the triangles cover (they never overlap); -1 when two triangles are wound apart.
float area(const VertexBuffer& vb) {
    // Sums half the cross product of each triangle. Its sign gives the winding and is only
    // compared between triangles, so the flipped y of the stored vertices makes no difference.
    float total = 0;
    int sign = 0;
    for (std::size_t t = 0; t + 2 < vb.Triangles.size(); t += 3) {
        const auto& a = vb.Vertices[static_cast<std::size_t>(vb.Triangles[t])];
        const auto& b = vb.Vertices[static_cast<std::size_t>(vb.Triangles[t + 1])];
        const auto& c = vb.Vertices[static_cast<std::size_t>(vb.Triangles[t + 2])];
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Triangles of no size have no winding. Fills leave such triangles behind to keep their
        // vertex count fixed.
        if (std::abs(twice) < 1e-7f) continue;
        const int s = twice > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return -1;
        sign = s;
        total += std::abs(twice) / 2;
    }
    return total;
}

TEST(FillMeshTest, RadialFillsCoverTheirTrueAngleWithAFixedVertexCountAndOneWinding) {
    // A 3 x 1 bar: the boundary ray stands at the true angle, so corners are not at the eighths.
    const engine::Rect bar{0, 0, 3, 1};
    // Angles are measured from the centre or side the fill turns about. At 0.1 of a turn the ray
    // is 36 degrees from vertical and reaches the top edge after 0.5 * tan(36), giving a triangle
    // of half 0.5 times that. At 0.625 it has passed half the bar (1.5) and a further 45 degrees,
    // a triangle of 0.5 * 0.5 * 0.5 = 0.125, so 1.625.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        float area;
        int vertices;
    } cases[] = {
        {FillMethod::Radial360, 0, 0.1f, true, 0.5f * 0.5f * 0.5f * std::tan(0.2f * 3.1415927f), 12},
        {FillMethod::Radial360, 0, 0.1f, false, 0.5f * 0.5f * 0.5f * std::tan(0.2f * 3.1415927f), 12},
        {FillMethod::Radial360, 0, 0.25f, true, 0.75f, 12},
        {FillMethod::Radial360, 0, 0.5f, true, 1.5f, 12},
        {FillMethod::Radial360, 0, 0.625f, true, 1.625f, 12},
        {FillMethod::Radial360, 2, 0.625f, false, 1.5f + 0.75f - 0.125f, 12},
        {FillMethod::Radial360, 0, 1, true, 3, 12},
        {FillMethod::Radial360, 0, 0, true, 0, 12},
        {FillMethod::Radial180, 2, 0.5f, true, 1.5f, 8},
        {FillMethod::Radial180, 0, 0.25f, false, 1.5f - 0.5f, 8},
        {FillMethod::Radial90, 3, 0.5f, true, 3 - 0.5f, 4},
        {FillMethod::Radial90, 1, 1, false, 3, 4},
        {FillMethod::Horizontal, 1, 0.5f, true, 1.5f, 4},
        {FillMethod::Vertical, 0, 0.2f, true, 0.6f, 4},
    };
    for (const Case& c : cases) {
        VertexBuffer vb;
        vb.ContentRect = bar;
        FillMesh(vb, bar, c.method, c.origin, c.amount, c.clockwise);
        EXPECT_EQ(vb.VertexCount(), c.vertices) << static_cast<int>(c.method) << " " << c.amount;
        // Six indices for each quad of four vertices: 12 vertices give 18, even when the amount is
        // 0.
        EXPECT_EQ(vb.Triangles.size(), static_cast<std::size_t>(c.vertices / 4 * 6));
        EXPECT_NEAR(area(vb), c.area, 1e-4) << static_cast<int>(c.method) << " origin " << c.origin << " at " << c.amount;
    }
}

TEST(FillMeshTest, TheFullTurnFromTheTopPutsTheFanFirstAndQuadsOfNoSizeAtTheCentre) {
    const engine::Rect r{0, 0, 4, 2};
    // At 0.3 one whole quarter lies behind the ray and takes one quad beside the fan. At 0.6 a
    // whole half does, still with one quad, and at 0.9 half and quarter need both.
    struct Case {
        float amount;
        int pointQuads;  // quads with all four vertices at the centre
    } cases[] = {{0.1f, 2}, {0.3f, 1}, {0.6f, 1}, {0.9f, 0}};
    for (const Case& c : cases) {
        VertexBuffer vb;
        vb.ContentRect = r;
        FillRadial360(vb, r, Origin360::Top, c.amount, true);
        ASSERT_EQ(vb.VertexCount(), 12);
        // The fan's pivot is the centre.
        EXPECT_EQ(vb.Position(0), (engine::Vector2{2, 1}));
        int atCentre = 0;
        // Starts at 1 because quad 0 is the fan, checked above by its pivot.
        for (int q = 1; q < 3; ++q) {
            bool all = true;
            for (int i = 0; i < 4; ++i) all = all && vb.Position(q * 4 + i) == engine::Vector2{2, 1};
            atCentre += all;
        }
        EXPECT_EQ(atCentre, c.pointQuads) << c.amount;
    }
}

TEST(FillMeshTest, VerticesTakeTheirUvFromTheContentRectAndStoreYUp) {
    VertexBuffer vb;
    // For (30, 30), halfway across and down, u is 0.5 + 0.5 * 0.5 = 0.75 and v is 0.25 + 0.5 * 0.5
    // = 0.5. The top edge gets the larger v, and (0, 100) outside the rectangle is held to the
    // nearest uv corner.
    vb.ContentRect = {10, 20, 40, 20};
    vb.UvRect = {0.5f, 0.25f, 0.5f, 0.5f};
    vb.VertexColor = {1, 2, 3, 4};
    struct Case {
        engine::Vector2 position, uv;
    } cases[] = {
        {{30, 30}, {0.75f, 0.5f}}, {{10, 20}, {0.5f, 0.75f}}, {{50, 40}, {1, 0.25f}}, {{0, 100}, {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        vb.AddVertex(c.position);
        EXPECT_NEAR(vb.Uvs.back().x, c.uv.x, 1e-6);
        EXPECT_NEAR(vb.Uvs.back().y, c.uv.y, 1e-6);
        EXPECT_EQ(vb.Vertices.back().y, -c.position.y);
        // Negative indices count from the end, and Position undoes the y flip of the stored
        // vertex.
        EXPECT_EQ(vb.Position(-1), c.position);
    }
    EXPECT_EQ(vb.Colors.back(), (engine::Color8{1, 2, 3, 4}));
    // The buffer holds four vertices, so 3 and -4 are the last indices accepted on each side.
    EXPECT_THROW(vb.Position(4), engine::Exception);
    EXPECT_THROW(vb.Position(-5), engine::Exception);
    // A quad runs left-bottom, left-top, right-top, right-bottom, two triangles a quad.
    vb.Clear();
    vb.AddQuad({0, 0, 2, 1});
    vb.AddQuad({5, 5, 1, 1});
    // A negative start counts from the end too: 8 - 4 = 4, so just the second quad gets triangles.
    vb.AddQuadTriangles(-4);
    EXPECT_EQ(vb.Position(0), (engine::Vector2{0, 1}));
    EXPECT_EQ(vb.Position(2), (engine::Vector2{2, 0}));
    EXPECT_EQ(vb.Triangles, (std::vector<int>{4, 5, 6, 6, 7, 4}));
}

}  // namespace

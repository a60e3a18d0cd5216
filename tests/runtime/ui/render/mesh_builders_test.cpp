/*
 * Builds meshes from shape factories and checks them by covered area, vertex count and hit tests.
 * The build helper gives each factory a fresh buffer with a content rectangle, 100 x 50 unless
 * told otherwise, and coveredArea adds up the triangles it gets back. The table cases create their
 * shapes through functions, so no row shares state with another. Later cases look at what an area
 * can't show: line widths and colours, joints, copied paths, scale-9 cells and tiles. Shapes that
 * can't be drawn must give no triangles, and nested composites must stop at a visit limit.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/ui/image_display.h"
#include "runtime/ui/render/mesh/composite_mesh.h"
#include "runtime/ui/render/mesh/ellipse_mesh.h"
#include "runtime/ui/render/mesh/fill_amount_mesh.h"
#include "runtime/ui/path.h"
#include "runtime/ui/render/mesh/line_mesh.h"
#include "runtime/ui/render/mesh/mesh_shapes.h"
#include "runtime/ui/render/mesh/polygon_mesh.h"
#include "runtime/ui/render/mesh/rect_mesh.h"

namespace {

using engine::Vector2;

// The area the triangles cover (content coordinates), after checking every index is a vertex.
float coveredArea(const ui::VertexBuffer& vb) {
    // Each triangle counts with its absolute area, whatever its winding. An overlap therefore adds
    // to the total and a gap lowers it, which is what lets a single number stand for covering the
    // shape once.
    float area = 0;
    for (std::size_t t = 0; t + 2 < vb.Triangles.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const int i = vb.Triangles[t + k];
            EXPECT_TRUE(i >= 0 && i < vb.VertexCount()) << "index " << i << " of " << vb.VertexCount();
            // Returns before the bad index is used to read a vertex. The fatal gtest assertions
            // can't be used here because the function returns a value; -1 also fails the caller's
            // comparison.
            if (i < 0 || i >= vb.VertexCount()) return -1;
        }
        const Vector2 a = vb.Position(vb.Triangles[t]), b = vb.Position(vb.Triangles[t + 1]), c = vb.Position(vb.Triangles[t + 2]);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

// The factory sees a buffer that is empty apart from its content rectangle, so vertex counts in
// the cases start from 0.
ui::VertexBuffer build(ui::IMeshFactory& f, engine::Rect content = {0, 0, 100, 50}) {
    ui::VertexBuffer vb;
    vb.ContentRect = content;
    f.OnPopulateMesh(vb);
    return vb;
}

constexpr float Pi = std::numbers::pi_v<float>;

// Each builder covers the area of its shape once (fill and outline together), whatever way the
// shape is given: a triangle left out or drawn twice shows here.
TEST(MeshBuilders, EachShapeCoversItsAreaOnce) {
    // The tolerance is wide where curves are drawn with straight sides, and close to 0 where the
    // shape has straight edges of its own.
    struct Case {
        std::string name;
        std::function<std::shared_ptr<ui::IMeshFactory>()> make;
        float area;
        float tolerance;
    };
    // Four corners of radius r lose (4 - Pi) * r * r between them; radii of 500 are held to half
    // the shorter side, 25, hence 625. The L is 40 * 30 + 100 * 20 = 3200, and its outline of 5
    // leaves an inner L of 30 * 40 + 60 * 10 = 1800, so 1400 is drawn. The straight line is 50
    // long, by 3-4-5, and 4 wide, so 200.
    const Case cases[] = {
        {"rect with outline", [] { auto m = std::make_shared<ui::RectMesh>(); m->LineWidth = 3; m->FillColor = engine::Color::White(); return m; }, 5000, 0.01f},
        {"rect in a draw rect", [] { auto m = std::make_shared<ui::RectMesh>(); m->DrawRect = engine::Rect{10, 10, 20, 20}; return m; }, 400, 0.01f},
        {"rounded rect", [] { auto m = std::make_shared<ui::RoundedRectMesh>(); m->LineWidth = 2; m->TopLeftRadius = m->TopRightRadius = m->BottomLeftRadius = m->BottomRightRadius = 10; return m; },
         5000 - (4 - Pi) * 100, 4},
        {"rounded rect, radii beyond half the side", [] { auto m = std::make_shared<ui::RoundedRectMesh>(); m->TopLeftRadius = m->TopRightRadius = m->BottomLeftRadius = m->BottomRightRadius = 500; return m; },
         5000 - (4 - Pi) * 625, 16},
                // Forty sides around: a little less than the true ellipse.
        {"ellipse", [] { auto m = std::make_shared<ui::EllipseMesh>(); m->LineWidth = 2; return m; }, Pi * 50 * 25, 20},
        {"quarter slice", [] { auto m = std::make_shared<ui::EllipseMesh>(); m->LineWidth = 0; m->EndDegreee = 90; return m; }, Pi * 50 * 25 / 4, 5},
        {"hexagon", [] { auto m = std::make_shared<ui::RegularPolygonMesh>(); m->Sides = 6; m->LineWidth = 1; return m; },
         // A unit hexagon stretched to 100 x 50.
         3 * std::sqrt(3.0f) / 2 * 50 * 25, 1},
        {"radar corners pulled in", [] { auto m = std::make_shared<ui::RegularPolygonMesh>(); m->Sides = 4; m->LineWidth = 0; m->Distances = {1, 0, 1, 0}; return m; }, 0, 0.01f},
        {"concave L, clockwise", [] { auto m = std::make_shared<ui::PolygonMesh>(); m->Points = {{0, 0}, {40, 0}, {40, 30}, {100, 30}, {100, 50}, {0, 50}}; return m; }, 40 * 30 + 100 * 20, 0.01f},
        {"concave L, the other way", [] { auto m = std::make_shared<ui::PolygonMesh>(); m->Points = {{0, 50}, {100, 50}, {100, 30}, {40, 30}, {40, 0}, {0, 0}}; return m; }, 40 * 30 + 100 * 20, 0.01f},
        // Outline only, 5 wide: the L less the L 5 inside it, concave corner included.
        {"outline of a concave L", [] { auto m = std::make_shared<ui::PolygonMesh>(); m->Points = {{0, 0}, {40, 0}, {40, 30}, {100, 30}, {100, 50}, {0, 50}}; m->LineWidth = 5; m->FillColor = engine::Color{0, 0, 0, 0}; return m; }, 3200 - (30 * 40 + 60 * 10), 0.05f},
        {"plane of 4 x 3 cells", [] { auto m = std::make_shared<ui::PlaneMesh>(); m->GridX = 4; m->GridY = 3; return m; }, 5000, 0.01f},
        {"straight line", [] { auto m = std::make_shared<ui::StraightLineMesh>(); m->Origin = {0, 0}; m->End = {30, 40}; m->LineWidth = 4; return m; }, 200, 0.01f},
        {"polyline", [] { auto m = std::make_shared<ui::LineMesh>(); m->Points = {{0, 10}, {60, 10}}; m->LineWidth = 6; return m; }, 360, 0.01f},
        {"half a traced polyline", [] { auto m = std::make_shared<ui::LineMesh>(); m->Points = {{0, 10}, {30, 10}, {60, 10}}; m->LineWidth = 6; m->FillEnd = 0.5f; return m; }, 180, 0.01f},
        {"fill a third across", [] { auto m = std::make_shared<ui::FillAmountMesh>(); m->Method = ui::FillMethod::Horizontal; m->Amount = 1.0f / 3; return m; }, 5000.0f / 3, 0.1f},
        {"composite of two", [] {
             // The two rectangles lie apart, so the areas add up: 10 * 10 + 10 * 20 = 300. With no
             // outline each is just its fill.
             auto c = std::make_shared<ui::CompositeMesh>();
             auto a = std::make_shared<ui::RectMesh>(); a->LineWidth = 0; a->DrawRect = engine::Rect{0, 0, 10, 10};
             auto b = std::make_shared<ui::RectMesh>(); b->LineWidth = 0; b->DrawRect = engine::Rect{50, 0, 10, 20};
             c->Elements = {a, b};
             return c; }, 300, 0.01f},
    };
    for (const auto& c : cases) {
        auto f = c.make();
        const auto vb = build(*f);
        EXPECT_NEAR(coveredArea(vb), c.area, c.tolerance) << c.name;
    }
}

// Hostile shapes draw nothing rather than something wrong or nothing at all forever.
TEST(MeshBuilders, ShapesThatCannotBeDrawnGiveAnEmptyMesh) {
    // The lambdas that need this value capture it by copy, as they run later, in the loop.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        std::function<std::shared_ptr<ui::IMeshFactory>()> make;
    };
    const Case cases[] = {
        {"polygon of two points", [] { auto m = std::make_shared<ui::PolygonMesh>(); m->Points = {{0, 0}, {5, 5}}; return m; }},
        {"polygon with a point not a number", [nan] { auto m = std::make_shared<ui::PolygonMesh>(); m->Points = {{0, 0}, {nan, 5}, {9, 9}}; return m; }},
        {"polygon of too many points", [] { auto m = std::make_shared<ui::PolygonMesh>(); m->Points.assign(ui::PolygonMesh::MaxPoints + 1, {1, 1}); return m; }},
        {"two sides", [] { auto m = std::make_shared<ui::RegularPolygonMesh>(); m->Sides = 2; return m; }},
        {"a million sides", [] { auto m = std::make_shared<ui::RegularPolygonMesh>(); m->Sides = 1000000; return m; }},
        {"ellipse of no sweep", [] { auto m = std::make_shared<ui::EllipseMesh>(); m->StartDegree = 90; m->EndDegreee = 10; return m; }},
        {"ellipse sweep not a number", [nan] { auto m = std::make_shared<ui::EllipseMesh>(); m->EndDegreee = nan; return m; }},
        {"line of one point", [] { auto m = std::make_shared<ui::LineMesh>(); m->Points = {{1, 1}}; return m; }},
        {"line of width not a number", [nan] { auto m = std::make_shared<ui::LineMesh>(); m->Points = {{1, 1}, {5, 5}}; m->LineWidth = nan; return m; }},
        {"straight line of no length", [] { auto m = std::make_shared<ui::StraightLineMesh>(); m->Origin = m->End = {3, 3}; return m; }},
        {"composite holding itself", [] { auto c = std::make_shared<ui::CompositeMesh>(); c->Elements = {c}; return c; }},
        {"composites holding each other", [] {
             // Each holds the other by shared pointer, so neither would be freed on its own; the
             // loop below empties them after drawing.
             auto a = std::make_shared<ui::CompositeMesh>(), b = std::make_shared<ui::CompositeMesh>();
             a->Elements = {b};
             b->Elements = {a};
             return a; }},
    };
    for (const auto& c : cases) {
        auto f = c.make();
        const auto vb = build(*f);
        // Only the triangles must be missing; the number of vertices is left open.
        EXPECT_TRUE(vb.Triangles.empty()) << c.name;
        // Break the cycles so that the test frees them.
        if (auto composite = std::dynamic_pointer_cast<ui::CompositeMesh>(f)) {
            // The inner composite is taken before the outer list is cleared, because the list may
            // be the last thing that keeps it alive. For the composite holding itself, inner is
            // the same object and the second clear finds an empty list.
            auto inner = composite->Elements.empty() ? nullptr : std::dynamic_pointer_cast<ui::CompositeMesh>(composite->Elements[0]);
            composite->Elements.clear();
            if (inner) inner->Elements.clear();
        }
    }
    // Composites sharing their elements multiply: sixteen levels, each holding the next eight times,
    // would ask for 8^15 rectangles. The drawing and a hit test that misses stop at the visit limit.
    auto rect = std::make_shared<ui::RectMesh>();
    rect->DrawRect = engine::Rect{0, 0, 10, 10};
    rect->LineWidth = 0;
    // Each pass wraps the level before it, starting from the one shared rectangle. The front of
    // the chain therefore holds rectangles directly and the back is the outermost composite.
    std::shared_ptr<ui::IMeshFactory> level = rect;
    std::vector<std::shared_ptr<ui::CompositeMesh>> chain;
    for (int i = 0; i < 16; ++i) {
        auto c = std::make_shared<ui::CompositeMesh>();
        c->Elements.assign(8, level);
        chain.push_back(c);
        level = c;
    }
    const auto many = build(*chain.back());
    // Something is still drawn when the limit stops the walk: the part visited up to then is kept.
    EXPECT_GT(many.VertexCount(), 0);
    // A visit adds at most one rectangle of four vertices, which gives this upper bound.
    EXPECT_LE(many.VertexCount(), ui::CompositeMesh::MaxVisits * 4);
    // The point lies outside the 10 x 10 rectangle, so no hit ends the search early and the limit
    // has to.
    EXPECT_FALSE(chain.back()->HitTest({0, 0, 100, 50}, {50, 40}));
    // Eight rectangles of four vertices. Had the count carried on from the large drawing, this one
    // would come out short.
    EXPECT_EQ(build(*chain.front()).VertexCount(), 8 * 4) << "the count starts afresh for each drawing";

    // A self-crossing polygon ends its ear search rather than loop.
    const std::vector<Vector2> bow{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {5, -5}};
    // Five points make at most 5 - 2 = 3 triangles, so 9 indices; the search may give up with
    // fewer.
    EXPECT_LE(ui::mesh_shapes::Triangulate(bow).size(), 9u);
}

TEST(MeshBuilders, ShapesTestHitsOnWhatTheyDraw) {
    ui::RoundedRectMesh round;
    // At (2, 2) the distance to the corner circle's centre at (20, 20) is about 25.5, more than
    // the radius of 20, so the point is in the part cut away.
    round.TopLeftRadius = round.TopRightRadius = round.BottomLeftRadius = round.BottomRightRadius = 20;
    ui::EllipseMesh slice;
    slice.EndDegreee = 90;  // the lower right quarter on screen
    ui::RegularPolygonMesh triangle;
    triangle.Sides = 3;
    ui::PolygonMesh ell;
    // The notch is the empty area right of x 40 and above y 30, where (70, 10) lies.
    ell.Points = {{0, 0}, {40, 0}, {40, 30}, {100, 30}, {100, 50}, {0, 50}};
    auto a = std::make_shared<ui::RectMesh>(), b = std::make_shared<ui::RectMesh>();
    a->DrawRect = engine::Rect{0, 0, 10, 10};
    b->DrawRect = engine::Rect{90, 40, 10, 10};
    ui::CompositeMesh both;
    // The elements sit in opposite corners of the box, so its centre is inside the composite's
    // bounds and yet hits neither.
    both.Elements = {a, b};
    const engine::Rect box{0, 0, 100, 50};
    struct Case {
        const char* name;
        // A reference, so the rows use the shapes declared above without copying them, and the
        // test goes through the hit-test interface alone.
        const ui::IHitTest& shape;
        Vector2 point;
        bool hit;
    };
    const Case cases[] = {
        {"rounded centre", round, {50, 25}, true},      {"rounded cut corner", round, {2, 2}, false},
        {"slice inside", slice, {70, 35}, true},        {"slice, other quarter", slice, {30, 15}, false},
        {"triangle centre", triangle, {50, 30}, true},  {"beside the apex", triangle, {5, 2}, false},
        {"L stem", ell, {20, 10}, true},                {"L notch", ell, {70, 10}, false},
        {"composite, first", both, {5, 5}, true},       {"composite, second", both, {95, 45}, true},
        {"composite, between", both, {50, 25}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shape.HitTest(box, c.point), c.hit) << c.name;
    // From here a single element is asked: (5, 5) lies in element 0, while 1 is active.
    both.ActiveIndex = 1;
    EXPECT_FALSE(both.HitTest(box, {5, 5})) << "only the active element counts";
    both.ActiveIndex = 7;
    EXPECT_FALSE(both.HitTest(box, {95, 45})) << "an active index beyond the elements hits nothing";
}

TEST(MeshBuilders, LinesFollowTheirWidthCurveAndGradient) {
    ui::LineMesh line;
    line.Points = {{0, 0}, {100, 0}};
    line.LineWidth = 10;
    // The curve runs from 0 at the start of the line to 1 at its end and scales LineWidth.
    line.LineWidthCurve = {{0, 0}, {1, 1}};
    line.GradientStart = engine::Color{1, 0, 0, 1};
    line.GradientEnd = engine::Color{0, 0, 1, 1};
    const auto vb = build(line);
    // Each point of the line gives a pair of vertices, one on either side: 0 and 1 at the start, 2
    // and 3 at the end. The distance within a pair is the width there.
    ASSERT_EQ(vb.VertexCount(), 4);
    EXPECT_NEAR(std::abs(vb.Position(0).y - vb.Position(1).y), 0, 1e-4) << "no width at the start";
    EXPECT_NEAR(std::abs(vb.Position(2).y - vb.Position(3).y), 10, 1e-4) << "the full width at the end";
    EXPECT_EQ(vb.Colors[0], (engine::Color8{255, 0, 0, 255}));
    EXPECT_EQ(vb.Colors[3], (engine::Color8{0, 0, 255, 255}));
    // WidthAt returns the curve's factor, not the final width: 0.5 halfway along, where the line
    // is 5 wide.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.5f);

    // Joints are mitred: a right angle keeps both legs 10 wide, its corner at 5 * sqrt(2); a reversal
    // is capped at four half widths.
    struct Joint {
        const char* name;
        Vector2 end;
        float corner;
    };
    // The half width is 5. A right angle stretches it to 5 * sqrt(2), about 7.07, at the corner.
    // Nearly turning back would send the mitre far out without a cap, so it stops at 4 * 5 = 20.
    for (const auto& c : {Joint{"right angle", {50, 50}, 5 * std::sqrt(2.0f)}, Joint{"straight on", {100, 0}, 5},
                          Joint{"reversal", {0, 0.001f}, 20}}) {
        ui::LineMesh bent;
        bent.Points = {{0, 0}, {50, 0}, c.end};
        bent.LineWidth = 10;
        const auto v = build(bent);
        // The middle point adds one pair like the ends do: both legs share it, and no extra
        // vertices are made for the joint.
        ASSERT_EQ(v.VertexCount(), 6) << c.name;
        // Vertex 2 is the first of the middle point's pair, so taking away the point itself leaves
        // the offset of the corner.
        const Vector2 joint = v.Position(2) - Vector2{50, 0};
        EXPECT_NEAR(std::hypot(joint.x, joint.y), c.corner, 0.01f) << c.name;
    }

    // Along a path: the samples are the path's.
    ui::LineMesh arc;
    arc.Path = [](float t) { return Vector2{100 * t, 20 * std::sin(Pi * t)}; };
    // The number of samples taken along the path, both ends included; at two vertices each, 9 give
    // 18.
    arc.PointDensity = 9;
    arc.LineWidth = 2;
    EXPECT_EQ(build(arc).VertexCount(), 18);

    // Along a ui::Path: its copy, evenly spaced by length, so changing the path afterwards changes nothing.
    ui::Path path({ui::PathPoint::StraightTo({0, 0, 0}), ui::PathPoint::StraightTo({100, 0, 0})});
    ui::LineMesh traced;
    traced.SetPath(&path);
    traced.PointDensity = 3;
    // The path now runs straight along y. A line that still read it would have all its samples
    // near x 0, so the check below tells a copy from a reference.
    path.Create({ui::PathPoint::StraightTo({0, 0, 0}), ui::PathPoint::StraightTo({0, 500, 0})});
    const auto along = build(traced);
    ASSERT_EQ(along.VertexCount(), 6);
    // The mean of a pair is the point on the centre line, whatever the width: 0, 50 and 100 for
    // three samples.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((along.Position(2 * i).x + along.Position(2 * i + 1).x) / 2, 50.0f * i, 1e-3) << i;
    // Clearing the path does not bring anything back, as Points was never filled here.
    traced.SetPath(nullptr);
    EXPECT_EQ(build(traced).VertexCount(), 0) << "no path and no points draw nothing";
}

// A scale-9 grid keeps the corners at the picture's own size and maps the texture's parts onto them.
TEST(MeshBuilders, AScaleNineGridKeepsItsCornersAndAShrunkOneShrinksThem) {
    ui::ImageDisplay::Mesh mesh;
    mesh.TextureWidth = 16;
    mesh.TextureHeight = 16;
    // Leaves margins of 4 on all sides of the 16 x 16 picture, which cuts it into nine cells; at
    // four vertices each that makes 36.
    mesh.Grid = engine::Rect{4, 4, 8, 8};
    const auto vb = build(mesh, {0, 0, 160, 100});
    ASSERT_EQ(vb.VertexCount(), 36);
    // The top-left cell: 4 x 4 at the corner, showing the texture's top-left quarter of a quarter.
    EXPECT_EQ(vb.Position(1), (Vector2{0, 0}));
    // Within a cell, vertex 1 is the top left and vertex 3 the bottom right, so these two give the
    // cell's extent.
    EXPECT_EQ(vb.Position(3), (Vector2{4, 4}));
    EXPECT_FLOAT_EQ(vb.Uvs[1].x, 0);
    EXPECT_FLOAT_EQ(vb.Uvs[1].y, 1);
    // The margin as a share of the picture: 4 / 16 = 0.25 across, and 1 - 0.25 = 0.75 down, since
    // v is 1 at the top.
    EXPECT_FLOAT_EQ(vb.Uvs[3].x, 0.25f);
    EXPECT_FLOAT_EQ(vb.Uvs[3].y, 0.75f);
    // The bottom-right cell ends at the box's corner.
    EXPECT_EQ(vb.Position(35), (Vector2{160, 100}));
    // All nine cells together cover the box of 160 x 100 without gaps or overlaps.
    EXPECT_NEAR(coveredArea(vb), 16000, 0.01);

    // The two corners ask for 4 + 4 = 8 but the box is 6 wide, so each gets 3 and the middle
    // column has no width. The height of 100 has room enough, so the corner stays 4 tall.
    const auto small = build(mesh, {0, 0, 6, 100});
    EXPECT_NEAR(coveredArea(small), 600, 0.01) << "corners shrink to fit a box narrower than both";
    EXPECT_EQ(small.Position(3), (Vector2{3, 4}));

    // The grid would end at 4 + 20 = 24, past the picture's width of 16, so a single stretched
    // quad of four vertices is drawn.
    mesh.Grid = engine::Rect{4, 4, 20, 8};
    EXPECT_EQ(build(mesh).VertexCount(), 4) << "a grid beyond the picture is ignored";
}

TEST(MeshBuilders, TilesRepeatThePictureAndCutTheLastOnes) {
    ui::ImageDisplay::Mesh mesh;
    mesh.TextureWidth = 16;
    mesh.TextureHeight = 16;
    mesh.Tile = true;
    // 40 / 16 = 2.5, so two whole tiles and one 8 wide are needed; the height fits one tile
    // exactly.
    const auto vb = build(mesh, {0, 0, 40, 16});
    ASSERT_EQ(vb.VertexCount(), 12) << "three tiles across";
    // Vertex 10 is the top right of the third quad, where u ends at 8 / 16.
    EXPECT_FLOAT_EQ(vb.Uvs[10].x, 0.5f) << "the last tile shows half the picture";
    // Cut at the box's edge, the tiles cover 40 * 16 = 640 and no more.
    EXPECT_NEAR(coveredArea(vb), 640, 0.01);
    // A million tiles along each side would be needed here; beyond a limit the picture is drawn as
    // one quad instead.
    mesh.TextureWidth = mesh.TextureHeight = 0.001f;
    EXPECT_EQ(build(mesh, {0, 0, 1000, 1000}).VertexCount(), 4) << "too many tiles: stretched once";
}

}  // namespace

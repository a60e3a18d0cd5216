/*
 * Fills polygons, outlines them within their edges and tests points against them. Both classes
 * first build their corners, in points() or corners(), which return an empty list for input they
 * refuse; drawing and hit testing then both stop. PolygonMesh allows concave shapes, so it
 * triangulates and works out its own inner edge, while RegularPolygonMesh has its corners in order
 * round a centre and can use Fan and Ring. Hits are tested on the outer edge, whatever the
 * colours.
 */
#include "runtime/ui/render/mesh/polygon_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/ui/render/mesh/mesh_shapes.h"

namespace ui {

namespace {

bool finite(engine::Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// One point that is not finite refuses the whole polygon. With UsePercentPositions a point is a
// fraction of the rectangle: x 0.25 in one that starts at 10 and is 200 wide lands at 60.
std::vector<engine::Vector2> PolygonMesh::points(const engine::Rect& r) const {
    if (Points.size() < 3 || Points.size() > MaxPoints) return {};
    std::vector<engine::Vector2> pts;
    pts.reserve(Points.size());
    for (auto p : Points) {
        if (!finite(p)) return {};
        pts.push_back(UsePercentPositions ? engine::Vector2{r.x + p.x * r.width, r.y + p.y * r.height} : p);
    }
    return pts;
}

void PolygonMesh::OnPopulateMesh(VertexBuffer& vb) {
    const auto pts = points(vb.ContentRect);
    if (pts.empty()) return;
    const engine::Color8 fill = FillColor ? engine::Color8::From(*FillColor) : vb.VertexColor;
    // Colors count when there is exactly one a point; they then draw the fill even if its own
    // colour is transparent.
    if (fill.a > 0 || Colors.size() == pts.size()) {
        const int start = vb.VertexCount();
        vb.VertexColor = fill;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (Colors.size() == pts.size()) vb.VertexColor = engine::Color8::From(Colors[i]);
            vb.AddVertex(pts[i]);
        }
        // Triangulate counts from 0, so its indices are shifted past what the buffer already held.
        for (int i : mesh_shapes::Triangulate(pts)) vb.Triangles.push_back(start + i);
    }
    if (LineWidth > 0 && std::isfinite(LineWidth)) {
        // A band LineWidth wide inside the edges, on whichever side the inside is: each corner joins
        // its two edges' inner lines where they meet, so concave corners leave no notch and convex
        // ones are not drawn twice.
        std::vector<engine::Vector2> ring;
        ring.reserve(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto next = pts[(i + 1) % pts.size()];
            // Leaves out a point equal to the next one, the last against the first included, since
            // an edge of no length has no normal and would divide by zero.
            if (next.x != pts[i].x || next.y != pts[i].y) ring.push_back(pts[i]);
        }
        if (ring.size() < 2) return;
        const float inward = mesh_shapes::SignedArea2(ring) > 0 ? 1.0f : -1.0f;
        // The unit normal of edge i (ring[i] to ring[i + 1]) towards the inside; in y-up terms the
        // left-hand normal points inside a polygon of positive area.
        auto normal = [&](std::size_t i) {
            const auto a = ring[i], b = ring[(i + 1) % ring.size()];
            const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
            return engine::Vector2{-dy / len * inward, dx / len * inward};
        };
        std::vector<engine::Vector2> inner(ring.size());
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const auto n1 = normal((i + ring.size() - 1) % ring.size()), n2 = normal(i);
            // The inner lines meet at w (n1 + n2) / (1 + n1.n2), at most MiterLimit widths in, for
            // corners that nearly fold back.
            const float k = std::max(1 + n1.x * n2.x + n1.y * n2.y, 2 / (MiterLimit * MiterLimit));
            const engine::Vector2 m{(n1.x + n2.x) / k, (n1.y + n2.y) / k};
            inner[i] = {ring[i].x + m.x * LineWidth, ring[i].y + m.y * LineWidth};
        }
        vb.VertexColor = engine::Color8::From(LineColor);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::size_t j = (i + 1) % ring.size();
            const int s = vb.VertexCount();
            vb.AddVertex(ring[i]);
            vb.AddVertex(ring[j]);
            vb.AddVertex(inner[j]);
            vb.AddVertex(inner[i]);
            vb.AddTriangle(s, s + 1, s + 2);
            vb.AddTriangle(s + 2, s + 3, s);
        }
    }
}

bool PolygonMesh::HitTest(const engine::Rect& contentRect, engine::Vector2 p) const {
    const auto pts = points(contentRect);
    return !pts.empty() && mesh_shapes::InsidePolygon(pts, p);
}

std::vector<engine::Vector2> RegularPolygonMesh::corners(const engine::Rect& r, float inset) const {
    std::vector<engine::Vector2> pts;
    if (Sides < 3 || Sides > MaxSides || !mesh_shapes::Drawable(r.width, r.height)) return pts;
    const float rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
    const float turn = (std::isfinite(Rotation) ? Rotation : 0) * std::numbers::pi_v<float> / 180;
    pts.reserve(static_cast<std::size_t>(Sides));
    for (int i = 0; i < Sides; ++i) {
        // Corners without a distance, or with one that is not finite, stay at the full radius.
        float d = static_cast<std::size_t>(i) < Distances.size() ? Distances[static_cast<std::size_t>(i)] : 1.0f;
        d = std::isfinite(d) ? std::clamp(d, 0.0f, 1.0f) : 1.0f;
        // With y down, -90 degrees is straight up; four unturned sides then go up, right, down,
        // left.
        const float a = -std::numbers::pi_v<float> / 2 + turn + 2 * std::numbers::pi_v<float> * i / Sides;
        // The inset comes off after the distance: radius 50 at 0.5 with inset 5 gives 20. Stopping
        // at 0 keeps a corner from crossing to the far side of the centre.
        const float kx = std::max(0.0f, rx * d - inset), ky = std::max(0.0f, ry * d - inset);
        pts.push_back({cx + kx * std::cos(a), cy + ky * std::sin(a)});
    }
    return pts;
}

void RegularPolygonMesh::OnPopulateMesh(VertexBuffer& vb) {
    const engine::Rect r = DrawRect.value_or(vb.ContentRect);
    const float line = std::isfinite(LineWidth) ? std::clamp(LineWidth, 0.0f, std::min(r.width, r.height) / 2) : 0;
    const auto inner = corners(r, line);
    if (inner.empty()) return;
    const engine::Color8 fill = FillColor ? engine::Color8::From(*FillColor) : vb.VertexColor;
    if (fill.a > 0 || CenterColor) {
        vb.VertexColor = fill;
        // A fan still fits when Distances pull corners in, as the corners keep their order round
        // the centre.
        mesh_shapes::Fan(vb, r.Center(), CenterColor ? engine::Color8::From(*CenterColor) : fill, inner);
    }
    if (line > 0) {
        vb.VertexColor = engine::Color8::From(LineColor);
        const auto outer = corners(r, 0);
        mesh_shapes::Ring(vb, outer, inner);
    }
}

bool RegularPolygonMesh::HitTest(const engine::Rect& contentRect, engine::Vector2 p) const {
    const auto pts = corners(DrawRect.value_or(contentRect), 0);
    return !pts.empty() && mesh_shapes::InsidePolygon(pts, p);
}

}  // namespace ui

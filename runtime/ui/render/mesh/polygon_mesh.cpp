#include "runtime/ui/render/mesh/polygon_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/ui/render/mesh/mesh_shapes.h"

namespace ui {

namespace {

bool finite(engine::Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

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
    if (fill.a > 0 || Colors.size() == pts.size()) {
        const int start = vb.VertexCount();
        vb.VertexColor = fill;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (Colors.size() == pts.size()) vb.VertexColor = engine::Color8::From(Colors[i]);
            vb.AddVertex(pts[i]);
        }
        for (int i : mesh_shapes::Triangulate(pts)) vb.Triangles.push_back(start + i);
    }
    if (LineWidth > 0 && std::isfinite(LineWidth)) {
        // Each edge a band reaching LineWidth inwards, on whichever side the inside is.
        vb.VertexColor = engine::Color8::From(LineColor);
        const float inward = mesh_shapes::SignedArea2(pts) > 0 ? 1.0f : -1.0f;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto a = pts[i], b = pts[(i + 1) % pts.size()];
            const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
            if (!(len > 0)) continue;
            // The left-hand normal in y-up terms points inside a polygon of positive area.
            const engine::Vector2 n{-dy / len * LineWidth * inward, dx / len * LineWidth * inward};
            const int s = vb.VertexCount();
            vb.AddVertex(a);
            vb.AddVertex(b);
            vb.AddVertex({b.x + n.x, b.y + n.y});
            vb.AddVertex({a.x + n.x, a.y + n.y});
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
        float d = static_cast<std::size_t>(i) < Distances.size() ? Distances[static_cast<std::size_t>(i)] : 1.0f;
        d = std::isfinite(d) ? std::clamp(d, 0.0f, 1.0f) : 1.0f;
        const float a = -std::numbers::pi_v<float> / 2 + turn + 2 * std::numbers::pi_v<float> * i / Sides;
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

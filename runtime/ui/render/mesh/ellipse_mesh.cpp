/*
 * Builds an ellipse, or a slice of one, as a fan of triangles with a band around it, and answers
 * hits by arithmetic rather than from the triangles. Both methods take DrawRect before the content
 * rectangle, give up on a size that Drawable refuses, and get their angle range from sweep(), so a
 * change there affects drawing and hits alike. Drawing can leave the buffer's VertexColor changed.
 */
#include "runtime/ui/render/mesh/ellipse_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/ui/render/mesh/mesh_shapes.h"

namespace ui {

float EllipseMesh::sweep() const {
    if (!std::isfinite(StartDegree) || !std::isfinite(EndDegreee)) return 0;
    // An end before the start gives 0 and draws nothing; 30 to 750 gives 360, a whole ellipse.
    return std::clamp(EndDegreee - StartDegree, 0.0f, 360.0f);
}

void EllipseMesh::OnPopulateMesh(VertexBuffer& vb) {
    const engine::Rect r = DrawRect.value_or(vb.ContentRect);
    if (!mesh_shapes::Drawable(r.width, r.height)) return;
    const float s = sweep();
    if (!(s > 0)) return;
    const bool full = s >= 360;
    const float line = std::isfinite(LineWidth) ? std::clamp(LineWidth, 0.0f, std::min(r.width, r.height) / 2) : 0;
    const float rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
    // Enough sides that no side is much longer than a few pixels.
    const int round = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry) * 0.8f)), 16, 256);
    // A 100 x 100 circle gets 40 sides. A 90 degree slice of it gets 10 sides but 11 points, since
    // an open arc needs both its ends while a full one wraps round to its first point.
    const int sides = std::max(2, static_cast<int>(std::ceil(round * s / 360)));
    const float from = StartDegree * std::numbers::pi_v<float> / 180, span = s * std::numbers::pi_v<float> / 180;
    auto ring = [&](float inset) {
        std::vector<engine::Vector2> pts;
        const int count = full ? sides : sides + 1;
        for (int i = 0; i < count; ++i) {
            const float a = from + span * static_cast<float>(i) / static_cast<float>(sides);
            pts.push_back({cx + (rx - inset) * std::cos(a), cy + (ry - inset) * std::sin(a)});
        }
        return pts;
    };
    const engine::Color8 fill = FillColor ? engine::Color8::From(*FillColor) : vb.VertexColor;
    const auto inner = ring(line);
    if (fill.a > 0 || CenterColor) {
        vb.VertexColor = fill;
        mesh_shapes::Fan(vb, {cx, cy}, CenterColor ? engine::Color8::From(*CenterColor) : fill, inner, full);
    }
    if (line > 0) {
        vb.VertexColor = engine::Color8::From(LineColor);
        const auto outer = ring(0);
        mesh_shapes::Ring(vb, outer, inner, full);
    }
}

bool EllipseMesh::HitTest(const engine::Rect& contentRect, engine::Vector2 p) const {
    const engine::Rect r = DrawRect.value_or(contentRect);
    if (!mesh_shapes::Drawable(r.width, r.height)) return false;
    const float rx = r.width / 2, ry = r.height / 2;
    const float dx = (p.x - r.x - rx) / rx, dy = (p.y - r.y - ry) / ry;
    if (dx * dx + dy * dy > 1) return false;
    const float s = sweep();
    if (s >= 360) return true;
    float a = std::atan2(dy * ry, dx * rx) * 180 / std::numbers::pi_v<float> - StartDegree;
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign of its operand: with StartDegree 270, a point straight to the right
    // gives -270, which becomes 90 past the start.
    if (a < 0) a += 360;
    return a <= s;
}

}  // namespace ui

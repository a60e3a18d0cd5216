/*
 * Draws plain and rounded rectangles with an outline inside the edge, and tests points against
 * them. RectMesh is made of quads, the bands of the line and then the fill, which get their
 * triangles together at the end. RoundedRectMesh turns its edge into a polygon in outline(),
 * called with the line width for the edge of the fill and with 0 for the outer edge and for hits.
 */
#include "runtime/ui/render/mesh/rect_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/ui/render/mesh/mesh_shapes.h"

namespace ui {

namespace {

// Half the shorter side at most, where the bands meet and no inside is left. The rectangle has to
// pass Drawable first, as std::clamp needs an upper bound of at least 0 here.
float lineOf(float width, const engine::Rect& r) {
    return std::isfinite(width) ? std::clamp(width, 0.0f, std::min(r.width, r.height) / 2) : 0.0f;
}

}  // namespace

void RectMesh::OnPopulateMesh(VertexBuffer& vb) {
    const engine::Rect r = DrawRect.value_or(vb.ContentRect);
    if (!mesh_shapes::Drawable(r.width, r.height)) return;
    const float line = lineOf(LineWidth, r);
    const engine::Color8 fill = FillColor ? engine::Color8::From(*FillColor) : vb.VertexColor;
    const int start = vb.VertexCount();
    if (line > 0) {
        // Top and bottom bands across the whole width, the sides between them: no pixel is covered twice.
        vb.VertexColor = engine::Color8::From(LineColor);
        // A 100 x 60 rectangle with a line of 10 gets bands of 100 x 10 and sides of 10 x 40,
        // leaving 80 x 40 inside.
        vb.AddQuad({r.x, r.y, r.width, line});
        vb.AddQuad({r.x, r.y + r.height - line, r.width, line});
        vb.AddQuad({r.x, r.y + line, line, r.height - 2 * line});
        vb.AddQuad({r.x + r.width - line, r.y + line, line, r.height - 2 * line});
    }
    if (fill.a > 0 || Colors) {
        vb.VertexColor = fill;
        // Taken after the bands, so that Colors change the fill's four vertices and not the
        // line's.
        const int first = vb.VertexCount();
        vb.AddQuad({r.x + line, r.y + line, r.width - 2 * line, r.height - 2 * line});
        if (Colors)
            for (int i = 0; i < 4; ++i) vb.Colors[static_cast<std::size_t>(first + i)] = engine::Color8::From((*Colors)[i]);
    }
    vb.AddQuadTriangles(start);
}

bool RectMesh::HitTest(const engine::Rect& contentRect, engine::Vector2 p) const {
    return DrawRect.value_or(contentRect).Contains(p);
}

std::vector<engine::Vector2> RoundedRectMesh::outline(const engine::Rect& r0, float inset) const {
    const engine::Rect r{r0.x + inset, r0.y + inset, r0.width - 2 * inset, r0.height - 2 * inset};
    const float most = std::max(0.0f, std::min(r0.width, r0.height) / 2);
    // The inset comes off the radius too, so that both arcs share a centre: a radius of 12 with
    // inset 4 gives 8 around the same point. A radius below the inset becomes a sharp inner
    // corner.
    auto radius = [&](float v) { return std::max(0.0f, (std::isfinite(v) ? std::clamp(v, 0.0f, most) : 0.0f) - inset); };
    // Corners clockwise on screen from the top left; each arc's centre sits `radius` inside its corner.
    const float rad[4] = {radius(TopLeftRadius), radius(TopRightRadius), radius(BottomRightRadius),
                          radius(BottomLeftRadius)};
    const engine::Vector2 centres[4] = {{r.x + rad[0], r.y + rad[0]},
                                        {r.Right() - rad[1], r.y + rad[1]},
                                        {r.Right() - rad[2], r.Top() - rad[2]},
                                        {r.x + rad[3], r.Top() - rad[3]}};
    // The same number of points at any inset, so that an outline and its inner edge pair up.
    constexpr int Steps = 8;
    std::vector<engine::Vector2> points;
    points.reserve(4 * (Steps + 1));
    for (int c = 0; c < 4; ++c) {
        // Corner 0 runs from pi (left) to 1.5 pi (up, with y down), and each next corner starts a
        // quarter turn on. The straight sides are the gaps between one arc's end and the next
        // one's start.
        const float from = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(c));
        for (int s = 0; s <= Steps; ++s) {
            const float a = from + 0.5f * std::numbers::pi_v<float> * static_cast<float>(s) / Steps;
            points.push_back({centres[c].x + rad[c] * std::cos(a), centres[c].y + rad[c] * std::sin(a)});
        }
    }
    return points;
}

void RoundedRectMesh::OnPopulateMesh(VertexBuffer& vb) {
    const engine::Rect r = DrawRect.value_or(vb.ContentRect);
    if (!mesh_shapes::Drawable(r.width, r.height)) return;
    const float line = lineOf(LineWidth, r);
    const engine::Color8 fill = FillColor ? engine::Color8::From(*FillColor) : vb.VertexColor;
    const auto inner = outline(r, line);
    if (fill.a > 0) {
        vb.VertexColor = fill;
        mesh_shapes::Fan(vb, r.Center(), fill, inner);
    }
    if (line > 0) {
        vb.VertexColor = engine::Color8::From(LineColor);
        const auto outer = outline(r, 0);
        mesh_shapes::Ring(vb, outer, inner);
    }
}

bool RoundedRectMesh::HitTest(const engine::Rect& contentRect, engine::Vector2 p) const {
    const engine::Rect r = DrawRect.value_or(contentRect);
    // Spares building the outline for points outside the rectangle.
    if (!r.Contains(p)) return false;
    return mesh_shapes::InsidePolygon(outline(r, 0), p);
}

}  // namespace ui

/*
 * Appends shared shapes to a vertex buffer and answers questions about polygons. Fan and Ring
 * index their vertices from the count taken before adding them, so they can follow other shapes in
 * one buffer. Triangulate adds nothing itself: it returns indices into the caller's points, using
 * SignedArea2 to pick the walking order, and cross and inTriangle to test each corner.
 */
#include "runtime/ui/render/mesh/mesh_shapes.h"

#include <cmath>

namespace ui::mesh_shapes {

// The colour is switched for the centre alone and put back before the outline, so the buffer keeps
// the colour it came with. The outline must be in plain view of the centre all round, as each
// triangle starts there.
void Fan(VertexBuffer& vb, engine::Vector2 centre, engine::Color8 centreColor, std::span<const engine::Vector2> outline,
         bool closed) {
    if (outline.size() < 2) return;
    const engine::Color8 edge = vb.VertexColor;
    vb.VertexColor = centreColor;
    const int c = vb.VertexCount();
    vb.AddVertex(centre);
    vb.VertexColor = edge;
    for (auto p : outline) vb.AddVertex(p);
    const int n = static_cast<int>(outline.size());
    const int last = closed ? n : n - 1;
    for (int i = 0; i < last; ++i) vb.AddTriangle(c, c + 1 + i, c + 1 + (i + 1) % n);
}

void Ring(VertexBuffer& vb, std::span<const engine::Vector2> outer, std::span<const engine::Vector2> inner,
          bool closed) {
    const int n = static_cast<int>(std::min(outer.size(), inner.size()));
    if (n < 2) return;
    const int start = vb.VertexCount();
    // Outer points take even offsets and inner ones odd, so pair i begins at start + 2i; when
    // closed, the modulo joins the last pair to the first.
    for (int i = 0; i < n; ++i) {
        vb.AddVertex(outer[static_cast<std::size_t>(i)]);
        vb.AddVertex(inner[static_cast<std::size_t>(i)]);
    }
    const int last = closed ? n : n - 1;
    for (int i = 0; i < last; ++i) {
        const int o0 = start + 2 * i, i0 = o0 + 1, o1 = start + 2 * ((i + 1) % n), i1 = o1 + 1;
        vb.AddTriangle(o0, o1, i1);
        vb.AddTriangle(i1, i0, o0);
    }
}

bool InsidePolygon(std::span<const engine::Vector2> poly, engine::Vector2 p) {
    bool inside = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto a = poly[i], b = poly[j];
        // Flips at each edge crossed by a ray to the right. The first test fails for a level edge,
        // so the division never meets zero, and it counts a corner once where the outline passes
        // through the ray's height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// A square of side 10 walked right and then down gives 200.
float SignedArea2(std::span<const engine::Vector2> poly) {
    float s = 0;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) s += (poly[j].x * poly[i].y - poly[i].x * poly[j].y);
    return s;
}

namespace {

float cross(engine::Vector2 o, engine::Vector2 a, engine::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Points on an edge count as inside, and either winding works.
bool inTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

std::vector<int> Triangulate(std::span<const engine::Vector2> poly) {
    std::vector<int> result;
    const int n = static_cast<int>(poly.size());
    if (n < 3) return result;
    std::vector<int> left(static_cast<std::size_t>(n));
    const bool ccw = SignedArea2(poly) > 0;
    // Walked backwards when the area is not positive, so that a convex corner has a positive cross
    // below whichever way the points came.
    for (int i = 0; i < n; ++i) left[static_cast<std::size_t>(i)] = ccw ? i : n - 1 - i;
    // Each pass clips one ear, searching on from where the last one was clipped, so that a long run of
    // vertices that are not ears (a spiral's) is not searched again on every pass. A polygon that
    // crosses itself may have no ear left; what is left of it is then dropped rather than looping.
    std::size_t start = 0;
    while (left.size() > 3) {
        bool clipped = false;
        const std::size_t m = left.size();
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t i = (start + j) % m;
            const int ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
            const auto a = poly[static_cast<std::size_t>(ia)], b = poly[static_cast<std::size_t>(ib)],
                       c = poly[static_cast<std::size_t>(ic)];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat
            bool ear = true;
            for (int k : left) {
                if (k == ia || k == ib || k == ic) continue;
                if (inTriangle(poly[static_cast<std::size_t>(k)], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            result.insert(result.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            // Back to the corner before the clipped one, whose angle has just changed and may now
            // make an ear.
            start = i > 0 ? i - 1 : 0;
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    // A square gives (3, 0, 1) and then this last (1, 2, 3).
    if (left.size() == 3) result.insert(result.end(), {left[0], left[1], left[2]});
    return result;
}

}  // namespace ui::mesh_shapes

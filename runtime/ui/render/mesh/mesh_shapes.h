#pragma once

#include <span>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/render/vertex_buffer.h"

// Pieces the shape meshes share: a convex fan, a ring between two outlines, polygon tests.
namespace ui::mesh_shapes {

// A fan from `centre` over the closed (or, unless `closed`, open) outline, in the buffer's colour; the
// centre takes `centreColor`.
void Fan(VertexBuffer& vb, engine::Vector2 centre, engine::Color8 centreColor, std::span<const engine::Vector2> outline,
         bool closed = true);
// A band between an outer and an inner outline of as many points.
void Ring(VertexBuffer& vb, std::span<const engine::Vector2> outer, std::span<const engine::Vector2> inner,
          bool closed = true);
// Even-odd test of a point against a closed polygon.
bool InsidePolygon(std::span<const engine::Vector2> polygon, engine::Vector2 p);
// Twice the signed area (positive when the points turn clockwise on screen, y down).
float SignedArea2(std::span<const engine::Vector2> polygon);
// Triangles of a simple polygon by ear clipping, as indices into it; an empty list when it has none.
std::vector<int> Triangulate(std::span<const engine::Vector2> polygon);
// Whether a size is drawable.
inline bool Drawable(float w, float h) { return w > 0 && h > 0 && w < 1e7f && h < 1e7f; }

}  // namespace ui::mesh_shapes

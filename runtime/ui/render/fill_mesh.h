#pragma once

#include "runtime/engine/rect.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// How much of a picture an image shows, by its fill amount.
enum class FillMethod : int { None = 0, Horizontal = 1, Vertical = 2, Radial90 = 3, Radial180 = 4, Radial360 = 5 };

// Where each fill method starts.
enum class OriginHorizontal : int { Left = 0, Right = 1 };
enum class OriginVertical : int { Top = 0, Bottom = 1 };
// The pivot corner of a quarter fill.
enum class Origin90 : int { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
// The side whose middle is the pivot of a half fill.
enum class Origin180 : int { Top = 0, Bottom = 1, Left = 2, Right = 3 };
// The direction from the centre where a full turn starts.
enum class Origin360 : int { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// The part of `rect` (content coordinates, y down) that `method` shows at `amount` (clamped to 0..1),
// with its triangles, in the buffer's current colour and uv mapping. `origin` is the method's origin
// code; clockwise is as seen on screen. A method or origin code out of range fills the whole rect.
void FillMesh(VertexBuffer& vb, const engine::Rect& rect, FillMethod method, int origin, float amount, bool clockwise);

// The pieces, for meshes that build on them. Every radial piece adds the same number of vertices at
// any amount (a fan of 4, and one more quad per level), so meshes keep their size while a fill moves.
void FillHorizontal(VertexBuffer& vb, const engine::Rect& rect, OriginHorizontal origin, float amount);
void FillVertical(VertexBuffer& vb, const engine::Rect& rect, OriginVertical origin, float amount);
// A fan from the pivot corner: 4 vertices (the pivot first), 2 triangles. The boundary ray stands at the
// true angle amount x 90 degrees from the starting edge, whatever the rect's proportions.
void FillRadial90(VertexBuffer& vb, const engine::Rect& rect, Origin90 origin, float amount, bool clockwise);
// Two quarters: the fan in the quarter the sweep is in, then the quarter before it whole (or a quad of
// no size at the pivot): 8 vertices.
void FillRadial180(VertexBuffer& vb, const engine::Rect& rect, Origin180 origin, float amount, bool clockwise);
// Two halves the same way around the centre: 12 vertices.
void FillRadial360(VertexBuffer& vb, const engine::Rect& rect, Origin360 origin, float amount, bool clockwise);

}  // namespace ui

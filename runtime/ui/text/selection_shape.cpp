/*
 * Keeps a set of rectangles, marks the mesh dirty only when they differ, and draws them as quads
 * of one colour.
 */
#include "runtime/ui/text/selection_shape.h"

namespace ui {

void SelectionShape::SetRects(std::vector<engine::Rect> rects) {
    if (rects == _rects) return;
    _rects = std::move(rects);
    markDirty();
}

bool SelectionShape::HitTest(engine::Vector2 p) const {
    for (const auto& r : _rects)
        if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return true;
    return false;
}

void SelectionShape::populate(VertexBuffer& vb) const {
    vb.VertexColor = engine::Color8::From(_color);
    for (const auto& r : _rects) {
        // Written as a negated test so that a NaN side is skipped too.
        if (!(r.width > 0) || !(r.height > 0)) continue;
        vb.AddQuad(r);
    }
    vb.AddQuadTriangles(0);
}

}  // namespace ui

#pragma once

#include <vector>

#include "runtime/engine/rect.h"
#include "runtime/ui/render/ui_renderer.h"

namespace ui {

// Rectangles in one colour in the renderer's box (x, y the top-left corner, y down): the selection of
// a text field, or its caret.
class SelectionShape : public UIRenderer {
public:
    const std::vector<engine::Rect>& Rects() const { return _rects; }
    int RectCount() const { return static_cast<int>(_rects.size()); }
    void SetRects(std::vector<engine::Rect> rects);
    void Clear() { SetRects({}); }
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { change(_color, color); }
    // Whether a box point is in one of the rectangles.
    bool HitTest(engine::Vector2 point) const;

protected:
    void populate(VertexBuffer& vb) const override;

private:
    std::vector<engine::Rect> _rects;
    engine::Color _color{0.4f, 0.6f, 1, 0.5f};
};

}  // namespace ui

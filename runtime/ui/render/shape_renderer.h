#pragma once

#include "runtime/ui/render/ui_renderer.h"

namespace ui {

// A rectangle or an ellipse filling the renderer's box, with an outline of `LineSize` drawn inside the
// box's edge in the line colour.
class ShapeRenderer : public UIRenderer {
public:
    enum class ShapeType : int { None = 0, Rect = 1, Ellipse = 2 };

    ShapeType Type() const { return _type; }
    void SetType(ShapeType type) { change(_type, type); }
    void DrawRect(float lineSize, engine::Color lineColor, engine::Color fillColor);
    void DrawEllipse(float lineSize, engine::Color lineColor, engine::Color fillColor);
    // Nothing is drawn.
    void Clear() { SetType(ShapeType::None); }

    engine::Color FillColor() const { return _fillColor; }
    void SetFillColor(engine::Color color) { change(_fillColor, color); }
    float LineSize() const { return _lineSize; }
    void SetLineSize(float size) { change(_lineSize, size); }
    engine::Color LineColor() const { return _lineColor; }
    void SetLineColor(engine::Color color) { change(_lineColor, color); }

protected:
    void populate(VertexBuffer& vb) const override;

private:
    ShapeType _type = ShapeType::None;
    engine::Color _fillColor = engine::Color::White();
    float _lineSize = 0;
    engine::Color _lineColor = engine::Color::Black();
};

}  // namespace ui

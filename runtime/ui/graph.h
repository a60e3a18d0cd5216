#pragma once

#include <vector>

#include "runtime/engine/color.h"
#include "runtime/ui/object.h"
#include "runtime/ui/shape_display.h"

namespace ui {

using ShapeType = ShapeDisplay::Kind;

// A plain shape filling the object's rectangle: a rectangle, rounded rectangle, ellipse, polygon or
// regular polygon with a fill colour and an outline, drawn by its shape display object.
class Graph : public Object {
public:
    Graph();

    ShapeType Type() const { return _type; }
    engine::Color FillColor() const { return _fillColor; }
    // The fill colour; scripts call it the graph's colour.
    engine::Color Color() const { return _fillColor; }
    void SetColor(engine::Color color);
    float LineSize() const { return _lineSize; }
    engine::Color LineColor() const { return _lineColor; }
    ShapeDisplay& Shape() { return *_shape; }

    void DrawRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor);
    void DrawRoundRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor,
                       float topLeftRadius, float topRightRadius, float bottomLeftRadius, float bottomRightRadius);
    void DrawEllipse(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor);
    // Points in the graph's coordinates.
    void DrawPolygon(float width, float height, std::vector<engine::Vector2> points, engine::Color fillColor,
                     float lineSize, engine::Color lineColor);
    void DrawRegularPolygon(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor,
                            int sides, float rotation, std::vector<float> distances);
    // No shape: nothing drawn.
    void Clear();
    // Whether a point of the graph lies on its shape.
    bool HitTestShape(engine::Vector2 local) const { return _shape->HitTest(local); }

    // Members "shape" ("rect", "roundRect", "ellipse", "polygon", "regularPolygon", "empty"),
    // "fillColor", "lineSize", "lineColor" ([r, g, b, a]), "cornerRadius" ([tl, tr, bl, br]), "points"
    // ([x, y, ...]), "sides", "startAngle" (degrees), "distances".
    void SetupBeforeAdd(const nlohmann::json& description) override;

protected:
    void handleSizeChanged() override { updateShape(); }
    void handleAlphaChanged() override { updateShape(); }
    void handleGrayedChanged() override { updateShape(); }
    void updateShape();

private:
    bool begin(ShapeType type, float width, float height, float lineSize, engine::Color lineColor,
               engine::Color fillColor);

    ShapeDisplay* _shape;
    ShapeType _type = ShapeType::None;
    engine::Color _fillColor = engine::Color::White();
    engine::Color _lineColor = engine::Color::Black();
    float _lineSize = 0;
};

}  // namespace ui

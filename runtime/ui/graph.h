#pragma once

#include "runtime/engine/color.h"
#include "runtime/ui/object.h"
#include "runtime/ui/render/shape_renderer.h"

namespace ui {

using ShapeType = ShapeRenderer::ShapeType;

// A plain shape filling the object's rectangle: a rectangle or an ellipse with a fill colour and an
// outline.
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

    void DrawRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor);
    void DrawEllipse(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor);
    // No shape: nothing drawn.
    void Clear();

    // Members "shape" ("rect", "ellipse", "empty"), "fillColor", "lineSize", "lineColor" ([r, g, b, a]).
    void SetupBeforeAdd(const nlohmann::json& description) override;

protected:
    void handleSizeChanged() override { updateShape(); }
    void handleAlphaChanged() override { updateShape(); }
    void handleGrayedChanged() override { updateShape(); }
    void updateShape();

private:
    void draw(ShapeType type, float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor);

    engine::Ref<ShapeRenderer> _renderer;
    ShapeType _type = ShapeType::None;
    engine::Color _fillColor = engine::Color::White();
    engine::Color _lineColor = engine::Color::Black();
    float _lineSize = 0;
};

}  // namespace ui

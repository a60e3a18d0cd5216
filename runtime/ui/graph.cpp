#include "runtime/ui/graph.h"

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"

namespace ui {

Graph::Graph() {
    Display().GetSceneObject()->SetName("Graph");
    _renderer = Display().GetSceneObject()->AddComponent<ShapeRenderer>();
    updateShape();
}

void Graph::updateShape() {
    if (!_renderer) return;
    applyRendererState(*_renderer);
    _renderer->SetType(_type);
    _renderer->SetFillColor(_fillColor);
    _renderer->SetLineSize(_lineSize);
    _renderer->SetLineColor(_lineColor);
}

void Graph::SetColor(engine::Color color) {
    if (IsDisposed()) return;
    _fillColor = color;
    updateShape();
}

void Graph::draw(ShapeType type, float width, float height, float lineSize, engine::Color lineColor,
                 engine::Color fillColor) {
    if (IsDisposed()) return;
    _type = type;
    _lineSize = lineSize < 0 ? 0 : lineSize;
    _lineColor = lineColor;
    _fillColor = fillColor;
    SetSize(width, height);
    updateShape();
}

void Graph::DrawRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor) {
    draw(ShapeType::Rect, width, height, lineSize, lineColor, fillColor);
}

void Graph::DrawEllipse(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor) {
    draw(ShapeType::Ellipse, width, height, lineSize, lineColor, fillColor);
}

void Graph::Clear() {
    if (IsDisposed()) return;
    _type = ShapeType::None;
    updateShape();
}

void Graph::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object()) return;
    ShapeType type = _type;
    if (auto it = d.find("shape"); it != d.end() && it->is_string()) {
        if (*it == "rect") type = ShapeType::Rect;
        else if (*it == "ellipse") type = ShapeType::Ellipse;
        else if (*it == "empty") type = ShapeType::None;
    }
    draw(type, Width(), Height(), json_fields::Number(d, "lineSize", _lineSize), json_fields::Colour(d, "lineColor", _lineColor),
         json_fields::Colour(d, "fillColor", _fillColor));
}

}  // namespace ui

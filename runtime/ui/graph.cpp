/*
 * Turns shape requests, made by code or read from a JSON description, into draw calls on the
 * ShapeDisplay that serves as the object's display. The Draw methods first go through begin, which
 * turns away a disposed graph, records the type, line and colours and sets the size; the display
 * gets the shape only after that. SetupBeforeAdd ends in the same Draw calls, so described and
 * coded graphs take one path. Changes of size, alpha or grayed state only re-apply renderer state
 * through updateShape.
 */
#include "runtime/ui/graph.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/ui/json_fields.h"

namespace ui {

Graph::Graph() : Object(std::make_unique<ShapeDisplay>(this, "Graph")) {
    // The constructor has just handed a ShapeDisplay to Object, which is what makes this downcast
    // valid. The pointer does not own it.
    _shape = static_cast<ShapeDisplay*>(&Display());
    updateShape();
}

void Graph::updateShape() {
    // Disposal is tested first, so the display is not touched once the graph is disposed.
    if (IsDisposed() || !_shape->GetGraphics().Alive()) return;
    applyRendererState(*_shape->GetGraphics());
}

void Graph::SetColor(engine::Color color) {
    if (IsDisposed()) return;
    _fillColor = color;
    _shape->SetFillColor(color);
}

bool Graph::begin(ShapeType type, float width, float height, float lineSize, engine::Color lineColor,
                  engine::Color fillColor) {
    if (IsDisposed()) return false;
    _type = type;
    // A negative, infinite or NaN width becomes 0, while 1.5 stays 1.5. The Draw methods pass on
    // _lineSize rather than their own argument so that the display gets this value.
    _lineSize = lineSize < 0 || !std::isfinite(lineSize) ? 0 : lineSize;
    _lineColor = lineColor;
    _fillColor = fillColor;
    SetSize(width, height);
    updateShape();
    return true;
}

void Graph::DrawRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor) {
    if (begin(ShapeType::Rect, width, height, lineSize, lineColor, fillColor)) _shape->DrawRect(_lineSize, lineColor, fillColor);
}

void Graph::DrawRoundRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor,
                          float tl, float tr, float bl, float br) {
    if (begin(ShapeType::RoundRect, width, height, lineSize, lineColor, fillColor))
        _shape->DrawRoundRect(_lineSize, lineColor, fillColor, tl, tr, bl, br);
}

void Graph::DrawEllipse(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor) {
    if (begin(ShapeType::Ellipse, width, height, lineSize, lineColor, fillColor))
        _shape->DrawEllipse(_lineSize, lineColor, fillColor);
}

void Graph::DrawPolygon(float width, float height, std::vector<engine::Vector2> points, engine::Color fillColor,
                        float lineSize, engine::Color lineColor) {
    if (begin(ShapeType::Polygon, width, height, lineSize, lineColor, fillColor))
        _shape->DrawPolygon(std::move(points), fillColor, _lineSize, lineColor);
}

void Graph::DrawRegularPolygon(float width, float height, float lineSize, engine::Color lineColor,
                               engine::Color fillColor, int sides, float rotation, std::vector<float> distances) {
    if (begin(ShapeType::RegularPolygon, width, height, lineSize, lineColor, fillColor))
        _shape->DrawRegularPolygon(sides, _lineSize, lineColor, fillColor, rotation, std::move(distances));
}

void Graph::Clear() {
    if (IsDisposed()) return;
    // Colours, line size and object size stay, and a later description takes them as its defaults.
    _type = ShapeType::None;
    _shape->Clear();
}

void Graph::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object()) return;
    // Starting from the current type means that a missing or unknown "shape" redraws the present
    // one with the description's other members.
    ShapeType type = _type;
    if (auto it = d.find("shape"); it != d.end() && it->is_string()) {
        if (*it == "rect") type = ShapeType::Rect;
        else if (*it == "roundRect") type = ShapeType::RoundRect;
        else if (*it == "ellipse") type = ShapeType::Ellipse;
        else if (*it == "polygon") type = ShapeType::Polygon;
        else if (*it == "regularPolygon") type = ShapeType::RegularPolygon;
        else if (*it == "empty") type = ShapeType::None;
    }
    const float line = json_fields::Number(d, "lineSize", _lineSize);
    const engine::Color lineColor = json_fields::Colour(d, "lineColor", _lineColor);
    const engine::Color fill = json_fields::Colour(d, "fillColor", _fillColor);
    // Entries that are not numbers are dropped and later ones move up: [1, "a", 2] gives {1, 2}. A
    // missing key gives an empty list.
    auto numbers = [&](const char* key) {
        std::vector<float> v;
        if (auto it = d.find(key); it != d.end() && it->is_array())
            for (auto& n : *it)
                if (n.is_number()) v.push_back(n.get<float>());
        return v;
    };
    switch (type) {
        case ShapeType::Rect: DrawRect(Width(), Height(), line, lineColor, fill); break;
        case ShapeType::Ellipse: DrawEllipse(Width(), Height(), line, lineColor, fill); break;
        case ShapeType::RoundRect: {
            auto r = numbers("cornerRadius");
            // Missing corners take the first radius: [8] gives 8, 8, 8, 8 and [8, 4] gives 8, 4,
            // 8, 8. An empty list gives square corners, and entries past the fourth are cut.
            r.resize(4, r.empty() ? 0.0f : r.front());
            DrawRoundRect(Width(), Height(), line, lineColor, fill, r[0], r[1], r[2], r[3]);
            break;
        }
        case ShapeType::Polygon: {
            const auto flat = numbers("points");
            std::vector<engine::Vector2> points;
            // Pairs are read as x, y; an odd last number is left out, so five numbers give two
            // points.
            for (std::size_t i = 0; i + 1 < flat.size(); i += 2) points.push_back({flat[i], flat[i + 1]});
            DrawPolygon(Width(), Height(), std::move(points), fill, line, lineColor);
            break;
        }
        case ShapeType::RegularPolygon: {
            const float wanted = json_fields::Number(d, "sides", 3);
            // The range is checked before the cast because a float that does not fit an int has no
            // defined conversion. 6.7 gives 6; 2, 5000 and NaN give 3.
            const int sides = wanted >= 3 && wanted <= 1024 ? static_cast<int>(wanted) : 3;
            DrawRegularPolygon(Width(), Height(), line, lineColor, fill, sides, json_fields::Number(d, "startAngle", 0),
                               numbers("distances"));
            break;
        }
        // An empty graph still goes through begin, so its line and colours are kept for a shape
        // drawn later.
        default: begin(ShapeType::None, Width(), Height(), line, lineColor, fill), _shape->Clear(); break;
    }
}

}  // namespace ui

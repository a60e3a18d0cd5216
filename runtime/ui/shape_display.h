#pragma once

#include <optional>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/ref.h"
#include "runtime/ui/display_object.h"
#include "runtime/ui/render/graphics.h"

namespace ui {

// The display object behind a graph: a shape filling its size (rectangle, rounded rectangle, ellipse or
// slice, polygon, regular polygon, or a line), drawn by its graphics with the matching mesh builder.
class ShapeDisplay : public DisplayObject {
public:
    enum class Kind : int { None = 0, Rect = 1, Ellipse = 2, Polygon = 3, RegularPolygon = 4, RoundRect = 5, Line = 6 };

    ShapeDisplay(Object* owner, const std::string& name);

    Kind GetKind() const { return _kind; }
    bool IsEmpty() const { return _kind == Kind::None; }
    // Null once disposed.
    const engine::Ref<Graphics>& GetGraphics() const { return _graphics; }
    void SetSize(float width, float height);

    void DrawRect(float lineSize, engine::Color lineColor, engine::Color fillColor);
    void DrawRoundRect(float lineSize, engine::Color lineColor, engine::Color fillColor, float topLeftRadius,
                       float topRightRadius, float bottomLeftRadius, float bottomRightRadius);
    void DrawEllipse(float lineSize, engine::Color lineColor, engine::Color fillColor, float startDegree = 0,
                     float endDegree = 360, std::optional<engine::Color> centerColor = {});
    // Points in the object's coordinates (y down).
    void DrawPolygon(std::vector<engine::Vector2> points, engine::Color fillColor, float lineSize = 0,
                     engine::Color lineColor = engine::Color::Black());
    void DrawRegularPolygon(int sides, float lineSize, engine::Color lineColor, engine::Color fillColor,
                            float rotation = 0, std::vector<float> distances = {},
                            std::optional<engine::Color> centerColor = {});
    void DrawLine(std::vector<engine::Vector2> points, float lineWidth, engine::Color color);
    void Clear();

    // The fill of the shape drawn (nothing for a line or no shape).
    void SetFillColor(engine::Color color);
    // Whether a local point (y down) lies on the shape; false without one.
    bool HitTest(engine::Vector2 localPoint) const;

private:
    template <class T>
    T& use(Kind kind);

    engine::Ref<Graphics> _graphics;
    Kind _kind = Kind::None;
};

}  // namespace ui

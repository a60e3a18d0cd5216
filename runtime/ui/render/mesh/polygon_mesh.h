#pragma once

#include <optional>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/render/mesh/hit_test.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// A simple polygon through Points (content coordinates, either winding), filled by ear clipping, with an
// outline of LineWidth inside its edges. Colors, when one a point, shade the fill.
class PolygonMesh : public IMeshFactory, public IHitTest {
public:
    // How far a corner of the outline may reach inside, in line widths.
    static constexpr float MiterLimit = 4;
    // More points than this are refused (nothing is drawn).
    static constexpr std::size_t MaxPoints = 4096;

    std::vector<engine::Vector2> Points;
    std::vector<engine::Color> Colors;
    float LineWidth = 0;
    engine::Color LineColor = engine::Color::Black();
    std::optional<engine::Color> FillColor;
    // Whether the texture follows the points' own coordinates (uv of each point in the content
    // rectangle) or is stretched over the points' bounds.
    bool UsePercentPositions = false;

    void OnPopulateMesh(VertexBuffer& vb) override;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;

private:
    std::vector<engine::Vector2> points(const engine::Rect& contentRect) const;
};

// A regular polygon of Sides corners inscribed in its rectangle, the first corner straight up, turned by
// Rotation degrees (clockwise); Distances (0..1 a corner) pull corners towards the centre, for radar
// charts.
class RegularPolygonMesh : public IMeshFactory, public IHitTest {
public:
    static constexpr int MaxSides = 1024;

    std::optional<engine::Rect> DrawRect;
    int Sides = 3;
    float LineWidth = 1;
    engine::Color LineColor = engine::Color::Black();
    std::optional<engine::Color> CenterColor;
    std::optional<engine::Color> FillColor;
    std::vector<float> Distances;
    float Rotation = 0;

    void OnPopulateMesh(VertexBuffer& vb) override;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;

private:
    std::vector<engine::Vector2> corners(const engine::Rect& r, float inset) const;
};

}  // namespace ui

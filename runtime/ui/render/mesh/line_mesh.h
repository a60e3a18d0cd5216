#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/path.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// A polyline of LineWidth through Points (content coordinates), or through PointDensity samples of a
// path (a function of t in 0..1), whose width follows the width curve along its length and whose
// colour runs from the gradient's start to its end. FillStart and FillEnd (0..1 of the length) draw
// only part of it, for a line being traced. Joints are mitred up to MiterLimit.
class LineMesh : public IMeshFactory {
public:
    static constexpr std::size_t MaxPoints = 8192;
    // How far from the line a joint's corner may reach, in half widths.
    static constexpr float MiterLimit = 4;

    std::vector<engine::Vector2> Points;
    // Samples of the path a line follows when it has one (at least 2).
    std::function<engine::Vector2(float)> Path;
    int PointDensity = 32;
    float LineWidth = 2;
    // Keys (t, factor) of the width along the line, t in 0..1, linear between keys; empty: 1 throughout.
    std::vector<engine::Vector2> LineWidthCurve;
    std::optional<engine::Color> GradientStart;
    std::optional<engine::Color> GradientEnd;
    float FillStart = 0;
    float FillEnd = 1;

    // Follows a copy of the path (later changes to it are not seen); null drops the path.
    void SetPath(const ui::Path* path);

    void OnPopulateMesh(VertexBuffer& vb) override;
    // The width factor at t.
    float WidthAt(float t) const;

private:
    std::vector<engine::Vector2> samples() const;
};

// A straight band of LineWidth from Origin to End (content coordinates) in Color; with RepeatFill the
// texture repeats along it once every LineWidth, for dashes and dots.
class StraightLineMesh : public IMeshFactory {
public:
    engine::Vector2 Origin;
    engine::Vector2 End;
    float LineWidth = 1;
    std::optional<engine::Color> Color;
    bool RepeatFill = false;

    void OnPopulateMesh(VertexBuffer& vb) override;
};

}  // namespace ui

#pragma once

#include <optional>

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/ui/render/mesh/hit_test.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// An ellipse filling its rectangle (the content rectangle unless DrawRect is set), or a slice of it from
// StartDegree to EndDegree (clockwise on screen from the right), with an outline of LineWidth inside its
// edge. The centre may take a colour of its own for a radial shade.
class EllipseMesh : public IMeshFactory, public IHitTest {
public:
    std::optional<engine::Rect> DrawRect;
    float LineWidth = 1;
    engine::Color LineColor = engine::Color::Black();
    std::optional<engine::Color> CenterColor;
    std::optional<engine::Color> FillColor;
    float StartDegree = 0;
    float EndDegreee = 360;

    void OnPopulateMesh(VertexBuffer& vb) override;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;

private:
    // The sweep in degrees, 0..360.
    float sweep() const;
};

}  // namespace ui

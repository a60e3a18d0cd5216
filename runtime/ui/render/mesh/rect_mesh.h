#pragma once

#include <array>
#include <optional>

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/ui/render/mesh/hit_test.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// A rectangle (the content rectangle unless DrawRect is set) with an outline of LineWidth inside its
// edge. Without a fill colour the buffer's vertex colour fills it; with corner colours the fill shades
// between them (lower-left, upper-left, upper-right, lower-right).
class RectMesh : public IMeshFactory, public IHitTest {
public:
    std::optional<engine::Rect> DrawRect;
    float LineWidth = 1;
    engine::Color LineColor = engine::Color::Black();
    std::optional<engine::Color> FillColor;
    std::optional<std::array<engine::Color, 4>> Colors;

    void OnPopulateMesh(VertexBuffer& vb) override;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;
};

// A rectangle with rounded corners, each of its own radius (clamped to half the shorter side).
class RoundedRectMesh : public IMeshFactory, public IHitTest {
public:
    std::optional<engine::Rect> DrawRect;
    float LineWidth = 1;
    engine::Color LineColor = engine::Color::Black();
    std::optional<engine::Color> FillColor;
    float TopLeftRadius = 0;
    float TopRightRadius = 0;
    float BottomLeftRadius = 0;
    float BottomRightRadius = 0;

    void OnPopulateMesh(VertexBuffer& vb) override;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;

private:
    std::vector<engine::Vector2> outline(const engine::Rect& r, float inset) const;
};

}  // namespace ui

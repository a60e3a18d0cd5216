#pragma once

#include <memory>
#include <vector>

#include "runtime/ui/render/mesh/hit_test.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// Several meshes drawn as one, in order, each starting from the buffer's own colour. A point hits the
// composite when it hits the element ActiveIndex names, or any element when it is -1.
class CompositeMesh : public IMeshFactory, public IHitTest {
public:
    // Past this many elements drawn or asked (all levels, shared ones each time they are reached), or
    // past this many vertices, the rest of the elements are left out.
    static constexpr int MaxVisits = 65536;
    static constexpr int MaxVertices = 1 << 20;

    std::vector<std::shared_ptr<IMeshFactory>> Elements;
    int ActiveIndex = -1;

    void OnPopulateMesh(VertexBuffer& vb) override;
    bool HitTest(const engine::Rect& contentRect, engine::Vector2 localPoint) const override;
};

// The content rectangle as a grid of GridX x GridY cells (at least one each), so that its vertices can
// be moved one by one (bends, waves).
class PlaneMesh : public IMeshFactory {
public:
    static constexpr int MaxCells = 256;

    int GridX = 1;
    int GridY = 1;

    void OnPopulateMesh(VertexBuffer& vb) override;
};

}  // namespace ui

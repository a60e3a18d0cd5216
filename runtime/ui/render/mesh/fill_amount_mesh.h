#pragma once

#include "runtime/ui/render/fill_mesh.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// The part of the content rectangle a fill shows (horizontal, vertical or radial, see fill_mesh.h);
// without a method, the whole rectangle.
class FillAmountMesh : public IMeshFactory {
public:
    FillMethod Method = FillMethod::None;
    int Origin = 0;
    float Amount = 1;
    bool Clockwise = true;

    void OnPopulateMesh(VertexBuffer& vb) override;
};

}  // namespace ui

#pragma once

#include "runtime/ui/render/vertex_buffer.h"

namespace Tovik {

// The clock-wipe of a bar: the part of the buffer's content rect swept clockwise from twelve o'clock
// by `amount` of a turn, centred on the origin afterwards. Always 12 vertices and 6 triangles, so a
// mesh fed by it keeps its size while the fill moves.
class FillBarMesh : public ui::IMeshFactory {
public:
    // Clamped to 0..1 when the mesh is built.
    float amount = 1;

    void OnPopulateMesh(ui::VertexBuffer& vb) override;
};

}  // namespace Tovik

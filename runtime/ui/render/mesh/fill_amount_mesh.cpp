/*
 * Hands the buffer's content rectangle and its own settings to FillMesh.
 */
#include "runtime/ui/render/mesh/fill_amount_mesh.h"

namespace ui {

void FillAmountMesh::OnPopulateMesh(VertexBuffer& vb) { FillMesh(vb, vb.ContentRect, Method, Origin, Amount, Clockwise); }

}  // namespace ui

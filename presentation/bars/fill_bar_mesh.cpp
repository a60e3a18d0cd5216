#include "presentation/bars/fill_bar_mesh.h"

#include "runtime/ui/render/fill_mesh.h"

namespace Tovik {

void FillBarMesh::OnPopulateMesh(ui::VertexBuffer& vb) {
    const float a = !(amount > 0) ? 0 : amount > 1 ? 1 : amount;
    const engine::Rect rect = vb.ContentRect;
    ui::FillRadial360(vb, rect, ui::Origin360::Top, a, true);
    // Content y runs down and was stored negated: the rect's centre goes to the object's origin.
    const float dx = rect.width / 2, dy = rect.height / 2;
    for (auto& v : vb.Vertices) {
        v.x -= dx;
        v.y += dy;
    }
}

}  // namespace Tovik

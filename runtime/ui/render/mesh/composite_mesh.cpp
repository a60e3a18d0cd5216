#include "runtime/ui/render/mesh/composite_mesh.h"

#include <algorithm>

namespace ui {

namespace {

// Composites inside composites deeper than this are left out: one holding itself somewhere below
// would never end.
constexpr int MaxDepth = 16;
int depth = 0;
// Elements visited in one outermost call, an element shared n times counted n times: composites
// sharing their elements multiply, and a chain of them could ask for more than any frame can do.
int visits = 0;

// Enters one composite level; `entered` is false when it is too deep. The outermost level starts
// the count of visits afresh.
struct Level {
    Level() : entered(depth < MaxDepth) {
        if (!entered) return;
        if (depth == 0) visits = 0;
        ++depth;
    }
    ~Level() {
        if (entered) --depth;
    }
    const bool entered;
};

}  // namespace

void CompositeMesh::OnPopulateMesh(VertexBuffer& vb) {
    const Level level;
    if (!level.entered) return;
    const engine::Color8 color = vb.VertexColor;
    for (auto& e : Elements) {
        if (!e || e.get() == this) continue;
        if (++visits > MaxVisits || vb.VertexCount() > MaxVertices) break;
        vb.VertexColor = color;
        e->OnPopulateMesh(vb);
    }
    vb.VertexColor = color;
}

bool CompositeMesh::HitTest(const engine::Rect& contentRect, engine::Vector2 p) const {
    const Level level;
    if (!level.entered) return false;
    auto hits = [&](const std::shared_ptr<IMeshFactory>& e) {
        auto* h = dynamic_cast<const IHitTest*>(e.get());
        return h && h != this && ++visits <= MaxVisits && h->HitTest(contentRect, p);
    };
    if (ActiveIndex >= 0) return static_cast<std::size_t>(ActiveIndex) < Elements.size() && hits(Elements[static_cast<std::size_t>(ActiveIndex)]);
    return std::any_of(Elements.begin(), Elements.end(), hits);
}

void PlaneMesh::OnPopulateMesh(VertexBuffer& vb) {
    const engine::Rect r = vb.ContentRect;
    const int gx = std::clamp(GridX, 1, MaxCells), gy = std::clamp(GridY, 1, MaxCells);
    const int start = vb.VertexCount();
    for (int y = 0; y <= gy; ++y)
        for (int x = 0; x <= gx; ++x)
            vb.AddVertex({r.x + r.width * static_cast<float>(x) / static_cast<float>(gx),
                          r.y + r.height * static_cast<float>(y) / static_cast<float>(gy)});
    for (int y = 0; y < gy; ++y)
        for (int x = 0; x < gx; ++x) {
            const int a = start + y * (gx + 1) + x, b = a + 1, c = a + gx + 1, d = c + 1;
            vb.AddTriangle(a, b, d);
            vb.AddTriangle(d, c, a);
        }
}

}  // namespace ui

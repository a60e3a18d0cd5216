#include "runtime/ui/render/vertex_buffer.h"

#include <algorithm>

#include "runtime/engine/exception.h"

namespace ui {

namespace {
// Beyond this many idle buffers, returned ones are freed: a burst of meshes leaves no lasting heap.
constexpr std::size_t MaxPooled = 64;
std::vector<std::unique_ptr<VertexBuffer>>& pool() {
    static std::vector<std::unique_ptr<VertexBuffer>> buffers;
    return buffers;
}
}  // namespace

std::unique_ptr<VertexBuffer> VertexBuffer::TakeFromPool() {
    auto& buffers = pool();
    if (buffers.empty()) return std::make_unique<VertexBuffer>();
    auto vb = std::move(buffers.back());
    buffers.pop_back();
    return vb;
}

void VertexBuffer::ReturnToPool(std::unique_ptr<VertexBuffer> vb) {
    if (!vb) return;
    auto& buffers = pool();
    if (buffers.size() >= MaxPooled) return;
    vb->Clear();
    vb->ContentRect = {};
    vb->UvRect = {0, 0, 1, 1};
    vb->VertexColor = {255, 255, 255, 255};
    buffers.push_back(std::move(vb));
}

int VertexBuffer::PooledCount() { return static_cast<int>(pool().size()); }

void VertexBuffer::Clear() {
    Vertices.clear();
    Uvs.clear();
    Colors.clear();
    Triangles.clear();
}

void VertexBuffer::AddVertex(engine::Vector2 p) {
    Vertices.push_back({p.x, -p.y, 0});
    const engine::Rect& c = ContentRect;
    const float fx = c.width != 0 ? (p.x - c.x) / c.width : 0;
    const float fy = c.height != 0 ? (p.y - c.y) / c.height : 0;
    const engine::Rect& u = UvRect;
    const float ux = u.x + fx * u.width, vy = u.Top() - fy * u.height;
    Uvs.push_back({std::clamp(ux, std::min(u.x, u.Right()), std::max(u.x, u.Right())),
                   std::clamp(vy, std::min(u.y, u.Top()), std::max(u.y, u.Top()))});
    Colors.push_back(VertexColor);
}

void VertexBuffer::AddQuad(const engine::Rect& r) {
    AddVertex({r.x, r.y + r.height});
    AddVertex({r.x, r.y});
    AddVertex({r.x + r.width, r.y});
    AddVertex({r.x + r.width, r.y + r.height});
}

void VertexBuffer::AddTriangle(int a, int b, int c) {
    Triangles.push_back(a);
    Triangles.push_back(b);
    Triangles.push_back(c);
}

void VertexBuffer::AddQuadTriangles(int start) {
    if (start < 0) start += VertexCount();
    for (int i = std::max(0, start); i + 3 < VertexCount(); i += 4) {
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
}

engine::Vector2 VertexBuffer::Position(int index) const {
    if (index < 0) index += VertexCount();
    if (index < 0 || index >= VertexCount())
        throw engine::Exception("there is no vertex " + std::to_string(index) + " (vertices: " +
                                std::to_string(VertexCount()) + ")");
    const engine::Vector3& v = Vertices[static_cast<std::size_t>(index)];
    return {v.x, -v.y};
}

}  // namespace ui

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"

namespace ui {

// A mesh under construction in content coordinates: x right, y down, from the content rectangle's
// corner. Vertices are stored as the mesh wants them, with y negated, so (px, py) lands at (px, -py)
// of the transform the mesh is drawn in.
class VertexBuffer {
public:
    // x, y is the top-left corner (y down).
    engine::Rect ContentRect;
    // The part of the texture the content rectangle shows (v up: its top edge is at y + height).
    engine::Rect UvRect{0, 0, 1, 1};
    engine::Color8 VertexColor{255, 255, 255, 255};

    std::vector<engine::Vector3> Vertices;
    std::vector<engine::Vector2> Uvs;
    std::vector<engine::Color8> Colors;
    std::vector<int> Triangles;

    void Clear();
    int VertexCount() const { return static_cast<int>(Vertices.size()); }

    // A vertex at a content position, in the current vertex colour, with the texture coordinate of the
    // position within the content rectangle mapped onto the uv rectangle (clamped to it).
    void AddVertex(engine::Vector2 position);
    // Four vertices: left-bottom, left-top, right-top, right-bottom (content y down: bottom is y + height).
    void AddQuad(const engine::Rect& rect);
    // One triangle by vertex numbers.
    void AddTriangle(int a, int b, int c);
    // Two triangles (i, i+1, i+2) and (i+2, i+3, i) for every four vertices from `start`; a negative
    // start counts from the end.
    void AddQuadTriangles(int start = 0);
    // The content position of a vertex; a negative number counts from the end.
    engine::Vector2 Position(int index) const;

    // Buffers kept for reuse, so that meshes rebuilt often keep their lists' memory. A buffer taken
    // is empty, with an empty content rect, the whole texture and white; one given back is cleared.
    static std::unique_ptr<VertexBuffer> TakeFromPool();
    static void ReturnToPool(std::unique_ptr<VertexBuffer> vb);
    // Buffers waiting in the pool.
    static int PooledCount();
};

// Something that fills a vertex buffer with its mesh.
class IMeshFactory {
public:
    virtual ~IMeshFactory() = default;
    virtual void OnPopulateMesh(VertexBuffer& vb) = 0;
};

}  // namespace ui

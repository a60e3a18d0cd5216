#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/object.h"
#include "runtime/engine/vector.h"

namespace engine {

// Triangles over a list of vertices, each with a position, texture coordinates (channel 0) and an
// 8-bit colour, grouped into sub-meshes that a renderer draws with its materials in turn.
class Mesh : public Object {
public:
    Mesh() = default;
    static Ref<Mesh> Create() { return Object::Make<Mesh>(); }

    // Forgets vertices, coordinates, colours and triangles; one empty sub-mesh stays.
    void Clear();
    // The hint for meshes rewritten often; the rasteriser draws both kinds alike.
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    // A count that leaves a triangle's vertex behind is refused; coordinates and colours whose count
    // no longer matches are dropped.
    void SetVertices(std::span<const Vector3> vertices);

    // Channel 0 only. Empty, or one per vertex.
    const std::vector<Vector2>& UVs() const { return _uvs; }
    void SetUVs(int channel, std::span<const Vector2> uvs);

    // Empty (white), or one per vertex.
    const std::vector<Color8>& Colors32() const { return _colors; }
    void SetColors32(std::span<const Color8> colors);
    void SetColors(std::span<const Color> colors);

    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Adds empty sub-meshes or drops the last ones; at least one.
    void SetSubMeshCount(int count);
    // Indices into the vertices, three per triangle.
    const std::vector<int>& GetTriangles(int subMesh) const;
    void SetTriangles(std::span<const int> indices, int subMesh);

private:
    void checkSubMesh(int subMesh) const;

    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uvs;
    std::vector<Color8> _colors;
    std::vector<std::vector<int>> _subMeshes{{}};
    bool _dynamic = false;
};

}  // namespace engine

/*
 * Stores a mesh's lists and refuses input that would make them disagree: every triangle index
 * names an existing vertex, and coordinates and colours are empty or one per vertex. Setters check
 * before they write, so a refused call leaves the mesh as it was. Set the vertices first, since
 * the other lists are measured against them; to shrink a mesh, clear or replace its triangles
 * beforehand.
 */
#include "runtime/engine/mesh.h"

#include <algorithm>
#include <string>

#include "runtime/engine/exception.h"

namespace engine {

namespace {

void checkCount(std::size_t count, std::size_t vertices, const char* what) {
    // Zero passes, which is how a caller removes coordinates or colours.
    if (count != 0 && count != vertices)
        throw Exception(std::string("a mesh of ") + std::to_string(vertices) + " vertices cannot take " +
                        std::to_string(count) + " " + what);
}

}  // namespace

void Mesh::Clear() {
    CheckAlive();
    _vertices.clear();
    _uvs.clear();
    _colors.clear();
    // Keeps the rule of at least one sub-mesh, so SetTriangles with sub-mesh 0 works right after a
    // Clear.
    _subMeshes.assign(1, {});
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    CheckAlive();
    // With a triangle 0, 2, 3 stored, three vertices are refused because index 3 would point past
    // the end. The cast is sound as SetTriangles lets no negative index in.
    for (const auto& sub : _subMeshes)
        for (int i : sub)
            if (static_cast<std::size_t>(i) >= vertices.size())
                throw Exception("a mesh whose triangles use vertex " + std::to_string(i) + " cannot take " +
                                std::to_string(vertices.size()) + " vertices");
    _vertices.assign(vertices.begin(), vertices.end());
    // An equal count keeps the old coordinates and colours, so moving vertices does not require
    // setting them again.
    if (_uvs.size() != _vertices.size()) _uvs.clear();
    if (_colors.size() != _vertices.size()) _colors.clear();
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    CheckAlive();
    if (channel != 0) throw Exception("meshes keep texture coordinates in channel 0 only, not " + std::to_string(channel));
    checkCount(uvs.size(), _vertices.size(), "texture coordinates");
    _uvs.assign(uvs.begin(), uvs.end());
}

void Mesh::SetColors32(std::span<const Color8> colors) {
    CheckAlive();
    checkCount(colors.size(), _vertices.size(), "colours");
    _colors.assign(colors.begin(), colors.end());
}

void Mesh::SetColors(std::span<const Color> colors) {
    std::vector<Color8> bytes;
    bytes.reserve(colors.size());
    for (const Color& c : colors) bytes.push_back(Color8::From(c));
    // The alive and count checks happen in there, after the conversion.
    SetColors32(bytes);
}

void Mesh::SetSubMeshCount(int count) {
    CheckAlive();
    if (count < 1) throw Exception("a mesh has at least one sub-mesh, not " + std::to_string(count));
    _subMeshes.resize(static_cast<std::size_t>(count));
}

// Also makes the alive check for GetTriangles and SetTriangles.
void Mesh::checkSubMesh(int subMesh) const {
    CheckAlive();
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw Exception("the mesh has no sub-mesh " + std::to_string(subMesh) + " (it has " +
                        std::to_string(SubMeshCount()) + ")");
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    checkSubMesh(subMesh);
    // A reference into the mesh: SetTriangles changes what it shows, and Clear or SetSubMeshCount
    // can leave it dangling.
    return _subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::span<const int> indices, int subMesh) {
    checkSubMesh(subMesh);
    // An empty list passes and empties the sub-mesh.
    if (indices.size() % 3 != 0)
        throw Exception("triangle indices come in threes, not " + std::to_string(indices.size()));
    // All indices are checked before the first is stored, so a bad one leaves the old triangles in
    // place.
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= _vertices.size())
            throw Exception("the triangle index " + std::to_string(i) + " is outside the mesh's " +
                            std::to_string(_vertices.size()) + " vertices");
    _subMeshes[static_cast<std::size_t>(subMesh)].assign(indices.begin(), indices.end());
}

}  // namespace engine

#pragma once

#include "runtime/engine/component.h"
#include "runtime/engine/mesh.h"
#include "runtime/engine/renderer.h"

namespace engine {

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter : public Component {
public:
    const Ref<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(Ref<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    Ref<Mesh> _mesh;
};

// Draws the mesh of the object's mesh filter: sub-mesh i with material i (the last material serves
// the sub-meshes beyond), textured by the material's main texture and coloured by the vertices.
// Without a material the vertex colours alone are drawn.
class MeshRenderer : public Renderer {
public:
    void Draw(Rasterizer& target, const Matrix4& viewProjection) const override;
};

}  // namespace engine

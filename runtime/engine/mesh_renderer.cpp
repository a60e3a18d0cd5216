/*
 * Draws an object's mesh by handing the triangles of each sub-mesh to the rasterizer, all with one
 * combined matrix and each with its own texture.
 */
#include "runtime/engine/mesh_renderer.h"

#include "runtime/engine/rasterizer.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"

namespace engine {

void MeshRenderer::Draw(Rasterizer& target, const Matrix4& viewProjection) const {
    auto filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return;
    const Mesh& mesh = *filter->SharedMesh();
    const Matrix4 mvp = viewProjection * GetTransform()->LocalToWorld();
    const auto& materials = SharedMaterials();
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        Ref<Texture> texture;
        if (!materials.empty()) {
            // With 2 materials, sub-meshes 0 to 3 use materials 0, 1, 1, 1. The empty check above
            // keeps size() - 1 from wrapping round.
            const auto& material = materials[std::min<std::size_t>(static_cast<std::size_t>(i), materials.size() - 1)];
            if (material) texture = material->MainTexture();
        }
        target.DrawTriangles(mvp, mesh.Vertices(), mesh.UVs(), mesh.Colors32(), mesh.GetTriangles(i), texture.Get(),
                             Color::White());
    }
}

}  // namespace engine

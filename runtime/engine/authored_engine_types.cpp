#include "runtime/engine/authored_data.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/sprite_renderer.h"

namespace engine::authored {

namespace {

// The fields every renderer shares.
template <class T>
AuthoredData::ComponentTable<T> rendererTable(std::string name) {
    auto table = AuthoredData::Component<T>(std::move(name));
    table.Field("SortingLayer", &Renderer::SetSortingLayerName)
        .Field("SortingOrder", &Renderer::SetSortingOrder)
        .Field("Materials", &Renderer::SetSharedMaterials);
    return table;
}

}  // namespace

void RegisterEngineComponentClasses() {
    rendererTable<SpriteRenderer>("SpriteRenderer")
        .Field("Sprite", &SpriteRenderer::SetSprite)
        .Field("Color", &SpriteRenderer::SetColor);
    AuthoredData::Component<MeshFilter>("MeshFilter");
    rendererTable<MeshRenderer>("MeshRenderer");
}

}  // namespace engine::authored

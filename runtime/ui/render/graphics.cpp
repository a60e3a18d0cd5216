/*
 * Holds what an object's mesh is drawn with and keeps mesh and material up to date separately.
 * Setters that change vertices mark the mesh dirty, while those that change the look call
 * updateMaterial, which prefers the caller's material and otherwise takes a shared one from
 * MaterialManager. A new texture does both, since the uv rect and the shared material depend on
 * it.
 */
#include "runtime/ui/render/graphics.h"

#include "runtime/ui/render/material_manager.h"
#include "runtime/ui/render/quad_renderer.h"
#include "runtime/ui/texture.h"

namespace ui {

void Graphics::SetMeshFactory(std::shared_ptr<IMeshFactory> factory) {
    _factory = std::move(factory);
    SetMeshDirty();
}

void Graphics::SetTexture(std::shared_ptr<ui::Texture> texture) {
    if (texture == _texture) return;
    _texture = std::move(texture);
    // A manager serves one texture and shader, so the old one must go first; updateMaterial would
    // otherwise keep using it.
    _manager.reset();
    updateMaterial();
    SetMeshDirty();
}

void Graphics::SetMaterial(engine::Ref<engine::Material> material) {
    _material = std::move(material);
    updateMaterial();
}

void Graphics::SetShaderName(std::string shader) {
    if (shader == _shader) return;
    _shader = std::move(shader);
    _manager.reset();
    updateMaterial();
}

void Graphics::SetBlendMode(BlendMode mode) {
    const int m = static_cast<int>(mode);
    _blendMode = m >= 0 && m < BlendModeUtils::Count ? mode : BlendMode::Normal;
    updateMaterial();
}

void Graphics::SetVertexColor(engine::Color color) {
    if (color == _vertexColor) return;
    _vertexColor = color;
    SetMeshDirty();
}

void Graphics::SetMeshDirty() {
    _meshDirty = true;
    markDirty();
}

void Graphics::updateMaterial() {
    _lastGrayed = Grayed();
    if (_material.Alive()) {
        SetSharedMaterial(_material);
        return;
    }
    // A released manager hands out no materials, so another is looked up.
    if (!_manager || _manager->Released()) _manager = MaterialManager::GetFor(_texture, _shader);
    SetSharedMaterial(_manager->GetMaterial(Grayed() ? MaterialManager::Grayed : 0, _blendMode));
}

// Also recovers when the current material was destroyed, whether it was a shared one or the
// caller's own.
void Graphics::Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const {
    // The grayed state is set from outside; the shared material follows it when next drawn.
    if (Grayed() != _lastGrayed || (!_material.Alive() && !SharedMaterial().Alive()))
        const_cast<Graphics*>(this)->updateMaterial();
    UIRenderer::Draw(target, viewProjection);
}

const engine::Texture* Graphics::texture() const {
    return _texture && _texture->NativeTexture() ? _texture->NativeTexture().Get() : nullptr;
}

void Graphics::populate(VertexBuffer& vb) const {
    // Cleared before the factory runs, so a SetMeshDirty call made during filling is not lost.
    _meshDirty = false;
    if (_texture) vb.UvRect = QuadRenderer::InsetForFiltering(_texture->UvRect(), texture());
    vb.VertexColor = engine::Color8::From(_vertexColor);
    if (_factory) _factory->OnPopulateMesh(vb);
}

}  // namespace ui

#include "runtime/ui/render/quad_renderer.h"

namespace ui {

void QuadRenderer::SetTexture(engine::Ref<engine::Texture> texture, engine::Rect uvRect) {
    _texture = std::move(texture);
    change(_uvRect, uvRect);
}

engine::Rect QuadRenderer::UvRectOf(const engine::Sprite& sprite) {
    const engine::Rect r = sprite.TextureRect();
    const auto& texture = sprite.Texture();
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

void QuadRenderer::populate(VertexBuffer& vb) const {
    vb.UvRect = _uvRect;
    FillMesh(vb, vb.ContentRect, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise);
}

}  // namespace ui

#include "runtime/ui/render/quad_renderer.h"

#include <utility>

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

engine::Rect QuadRenderer::InsetForFiltering(engine::Rect uv, const engine::Texture* texture) {
    if (!texture || texture->GetFilterMode() != engine::FilterMode::Bilinear) return uv;
    const auto inset = [](float& start, float& size, int texels) {
        if (texels <= 0) return;
        const float half = 0.5f / static_cast<float>(texels);
        float lo = start, hi = start + size;
        const bool flipped = hi < lo;
        if (flipped) std::swap(lo, hi);
        const float a = lo > half * 0.5f ? lo + half : lo;
        const float b = hi < 1 - half * 0.5f ? hi - half : hi;
        if (a > b) lo = hi = (lo + hi) / 2;
        else lo = a, hi = b;
        if (flipped) std::swap(lo, hi);
        start = lo;
        size = hi - lo;
    };
    inset(uv.x, uv.width, texture->Width());
    inset(uv.y, uv.height, texture->Height());
    return uv;
}

void QuadRenderer::populate(VertexBuffer& vb) const {
    vb.UvRect = InsetForFiltering(_uvRect, _texture.Get());
    FillMesh(vb, vb.ContentRect, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise);
}

}  // namespace ui

#include "runtime/ui/render/ui_renderer.h"

#include <cmath>

#include "runtime/engine/rasterizer.h"
#include "runtime/engine/transform.h"

namespace ui {

void UIRenderer::SetSize(float width, float height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    _dirty = true;
    handleSizeChanged();
}

const VertexBuffer& UIRenderer::Mesh() const {
    if (_dirty) {
        _dirty = false;
        _vb.Clear();
        _vb.ContentRect = {0, 0, _width, _height};
        _vb.UvRect = {0, 0, 1, 1};
        _vb.VertexColor = {255, 255, 255, 255};
        populate(_vb);
    }
    return _vb;
}

void UIRenderer::Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const {
    drawBuffer(target, viewProjection, Mesh(), texture(), color());
}

float UIRenderer::pixelsPerUnit(const engine::Rasterizer& target, const engine::Matrix4& viewProjection) const {
    const engine::Matrix4 mvp = viewProjection * GetTransform()->LocalToWorld();
    const engine::Vector4 o = mvp * engine::Vector4{0, 0, 0, 1}, up = mvp * engine::Vector4{0, 1, 0, 1};
    float scale = 1;
    if (o.w > 0 && up.w > 0) {
        const float dx = (up.x / up.w - o.x / o.w) * target.Width() / 2, dy = (up.y / up.w - o.y / o.w) * target.Height() / 2;
        scale = std::sqrt(dx * dx + dy * dy);
    }
    return std::isfinite(scale) && scale >= 1e-3f ? scale : 0;
}

void UIRenderer::drawBuffer(engine::Rasterizer& target, const engine::Matrix4& viewProjection, const VertexBuffer& vb,
                            const engine::Texture* texture, engine::Color color) const {
    if (vb.Triangles.empty() || !(_alpha > 0)) return;
    if (texture && !texture->IsAlive()) return;
    engine::Color tint = color * _tint;
    tint.a *= _alpha;
    if (!(tint.a > 0)) return;
    target.DrawTriangles(viewProjection * GetTransform()->LocalToWorld(), vb.Vertices, vb.Uvs, vb.Colors, vb.Triangles,
                         texture, tint, _grayed);
}

}  // namespace ui

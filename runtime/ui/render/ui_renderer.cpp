#include "runtime/ui/render/ui_renderer.h"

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

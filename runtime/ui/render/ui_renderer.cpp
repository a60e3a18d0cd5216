#include "runtime/ui/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/rasterizer.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/render/blend_mode.h"
#include "runtime/ui/statistics.h"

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
    if (_drawTarget == DrawTarget::PaintingOnly && !target.Painting()) return;
    if (_drawTarget == DrawTarget::ScreenOnly && target.Painting()) return;
    if (texture && !texture->IsAlive()) return;
    engine::Color tint = color * _tint;
    tint.a *= _alpha;
    if (!(tint.a > 0)) return;
    const engine::Ref<engine::Material> material = SharedMaterial();
    engine::DrawState state;
    if (material.Alive()) state.blend = BlendModeUtils::FactorsOf(*material);
    state.colorMatrix = _colorMatrix;
    if (!_clipAreas.empty()) {
        // The intersection of the clips' bounds in the target's pixels.
        float x0 = 0, y0 = 0, x1 = static_cast<float>(target.Width()), y1 = static_cast<float>(target.Height());
        for (const ClipArea& area : _clipAreas) {
            if (!area.space.Alive()) continue;
            const engine::Matrix4 m = viewProjection * area.space->LocalToWorld();
            const engine::Rect& c = area.rect;
            float ax0 = 1e30f, ay0 = 1e30f, ax1 = -1e30f, ay1 = -1e30f;
            for (engine::Vector2 p : {engine::Vector2{c.x, c.y}, {c.Right(), c.y}, {c.x, c.Top()}, {c.Right(), c.Top()}}) {
                const engine::Vector4 q = m * engine::Vector4{p.x, p.y, 0, 1};
                if (!(q.w > 0)) continue;
                const float px = (q.x / q.w * 0.5f + 0.5f) * static_cast<float>(target.Width());
                const float py = (q.y / q.w * 0.5f + 0.5f) * static_cast<float>(target.Height());
                ax0 = std::min(ax0, px), ay0 = std::min(ay0, py), ax1 = std::max(ax1, px), ay1 = std::max(ay1, py);
            }
            x0 = std::max(x0, ax0), y0 = std::max(y0, ay0), x1 = std::min(x1, ax1), y1 = std::min(y1, ay1);
        }
        if (!(x1 > x0) || !(y1 > y0)) return;
        state.clip = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    Statistics::CountDraw(texture, material.Alive() ? material.Get() : nullptr);
    const bool plain = state.blend == engine::BlendFactors{} && !state.colorMatrix && !state.clip;
    if (!plain) target.SetState(std::move(state));
    target.DrawTriangles(viewProjection * GetTransform()->LocalToWorld(), vb.Vertices, vb.Uvs, vb.Colors, vb.Triangles,
                         texture, tint, _grayed);
    if (!plain) target.ResetState();
}

}  // namespace ui

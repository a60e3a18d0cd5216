#include "runtime/ui/render/shape_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

void ShapeRenderer::DrawRect(float lineSize, engine::Color lineColor, engine::Color fillColor) {
    SetType(ShapeType::Rect);
    SetLineSize(lineSize);
    SetLineColor(lineColor);
    SetFillColor(fillColor);
}

void ShapeRenderer::DrawEllipse(float lineSize, engine::Color lineColor, engine::Color fillColor) {
    SetType(ShapeType::Ellipse);
    SetLineSize(lineSize);
    SetLineColor(lineColor);
    SetFillColor(fillColor);
}

void ShapeRenderer::populate(VertexBuffer& vb) const {
    const engine::Rect& r = vb.ContentRect;
    if (!(r.width > 0) || !(r.height > 0) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
    // The outline never takes more than the shape has.
    const float line = std::isfinite(_lineSize) ? std::clamp(_lineSize, 0.0f, std::min(r.width, r.height) / 2) : 0;
    if (_type == ShapeType::Rect) populateRect(vb, line);
    else if (_type == ShapeType::Ellipse) populateEllipse(vb, line);
}

void ShapeRenderer::populateRect(VertexBuffer& vb, float line) const {
    const engine::Rect& r = vb.ContentRect;
    const engine::Color8 fill = engine::Color8::From(_fillColor);
    if (line > 0) {
        // Top and bottom bands across the whole width, the sides between them: no pixel is covered twice.
        vb.VertexColor = engine::Color8::From(_lineColor);
        vb.AddQuad({r.x, r.y, r.width, line});
        vb.AddQuad({r.x, r.y + r.height - line, r.width, line});
        vb.AddQuad({r.x, r.y + line, line, r.height - 2 * line});
        vb.AddQuad({r.x + r.width - line, r.y + line, line, r.height - 2 * line});
    }
    if (fill.a > 0) {
        vb.VertexColor = fill;
        vb.AddQuad({r.x + line, r.y + line, r.width - 2 * line, r.height - 2 * line});
    }
    vb.AddQuadTriangles(0);
}

void ShapeRenderer::populateEllipse(VertexBuffer& vb, float line) const {
    const engine::Rect& r = vb.ContentRect;
    const float rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
    // Enough sides that no side is much longer than a few pixels.
    const int sides = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry) * 0.8f)), 16, 256);
    const engine::Color8 fill = engine::Color8::From(_fillColor);
    auto point = [&](int i, float inset) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        return engine::Vector2{cx + (rx - inset) * std::cos(a), cy + (ry - inset) * std::sin(a)};
    };
    if (fill.a > 0) {
        vb.VertexColor = fill;
        const int centre = vb.VertexCount();
        vb.AddVertex({cx, cy});
        for (int i = 0; i < sides; ++i) vb.AddVertex(point(i, line));
        for (int i = 0; i < sides; ++i) vb.AddTriangle(centre, centre + 1 + i, centre + 1 + (i + 1) % sides);
    }
    if (line > 0) {
        // A ring between the outer edge and the edge of the fill.
        vb.VertexColor = engine::Color8::From(_lineColor);
        const int ring = vb.VertexCount();
        for (int i = 0; i < sides; ++i) {
            vb.AddVertex(point(i, 0));
            vb.AddVertex(point(i, line));
        }
        for (int i = 0; i < sides; ++i) {
            const int o0 = ring + 2 * i, i0 = o0 + 1, o1 = ring + 2 * ((i + 1) % sides), i1 = o1 + 1;
            vb.AddTriangle(o0, o1, i1);
            vb.AddTriangle(i1, i0, o0);
        }
    }
}

}  // namespace ui

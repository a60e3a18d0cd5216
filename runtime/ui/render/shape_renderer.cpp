#include "runtime/ui/render/shape_renderer.h"

#include "runtime/ui/render/mesh/ellipse_mesh.h"
#include "runtime/ui/render/mesh/rect_mesh.h"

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
    if (_type == ShapeType::Rect) {
        RectMesh mesh;
        mesh.LineWidth = _lineSize;
        mesh.LineColor = _lineColor;
        mesh.FillColor = _fillColor;
        mesh.OnPopulateMesh(vb);
    } else if (_type == ShapeType::Ellipse) {
        EllipseMesh mesh;
        mesh.LineWidth = _lineSize;
        mesh.LineColor = _lineColor;
        mesh.FillColor = _fillColor;
        mesh.OnPopulateMesh(vb);
    }
}

}  // namespace ui

/*
 * Turns drawing calls into mesh builders held by one Graphics component. Each Draw method installs
 * a fresh builder through use() and then fills in its fields, while SetFillColor and HitTest work
 * on whichever builder is installed, finding its type by dynamic_cast. Once the graphics is gone,
 * drawing calls do nothing and hit tests fail.
 */
#include "runtime/ui/shape_display.h"

#include <algorithm>

#include "runtime/ui/render/mesh/ellipse_mesh.h"
#include "runtime/ui/render/mesh/line_mesh.h"
#include "runtime/ui/render/mesh/polygon_mesh.h"
#include "runtime/ui/render/mesh/rect_mesh.h"

namespace ui {

ShapeDisplay::ShapeDisplay(Object* owner, const std::string& name) : DisplayObject(owner, name) {
    _graphics = GetSceneObject()->AddComponent<Graphics>();
}

// Callers must check that the graphics is alive first: only the graphics keeps the builder after
// this returns, so without it the reference would dangle. Fields are set after installation, which
// relies on the mesh being built later than SetMeshFactory.
template <class T>
T& ShapeDisplay::use(Kind kind) {
    _kind = kind;
    // A fresh builder each time, so that members of the previous shape do not linger.
    auto f = std::make_shared<T>();
    // Taken before the move below, which leaves f null.
    T& ref = *f;
    if (_graphics.Alive()) _graphics->SetMeshFactory(std::move(f));
    return ref;
}

// The size lives in the graphics, not in the builder, so it survives a change of shape.
void ShapeDisplay::SetSize(float width, float height) {
    if (_graphics.Alive()) _graphics->SetSize(width, height);
}

void ShapeDisplay::DrawRect(float lineSize, engine::Color lineColor, engine::Color fillColor) {
    if (!_graphics.Alive()) return;
    auto& m = use<RectMesh>(Kind::Rect);
    m.LineWidth = lineSize, m.LineColor = lineColor, m.FillColor = fillColor;
}

// The radii run left to right, top row first, not clockwise: 10, 0, 0, 10 rounds the top left and
// bottom right corners.
void ShapeDisplay::DrawRoundRect(float lineSize, engine::Color lineColor, engine::Color fillColor, float tl, float tr,
                                 float bl, float br) {
    if (!_graphics.Alive()) return;
    auto& m = use<RoundedRectMesh>(Kind::RoundRect);
    m.LineWidth = lineSize, m.LineColor = lineColor, m.FillColor = fillColor;
    m.TopLeftRadius = tl, m.TopRightRadius = tr, m.BottomLeftRadius = bl, m.BottomRightRadius = br;
}

void ShapeDisplay::DrawEllipse(float lineSize, engine::Color lineColor, engine::Color fillColor, float startDegree,
                               float endDegree, std::optional<engine::Color> centerColor) {
    if (!_graphics.Alive()) return;
    auto& m = use<EllipseMesh>(Kind::Ellipse);
    m.LineWidth = lineSize, m.LineColor = lineColor, m.FillColor = fillColor, m.CenterColor = centerColor;
    m.StartDegree = startDegree, m.EndDegreee = endDegree;
}

void ShapeDisplay::DrawPolygon(std::vector<engine::Vector2> points, engine::Color fillColor, float lineSize,
                               engine::Color lineColor) {
    if (!_graphics.Alive()) return;
    auto& m = use<PolygonMesh>(Kind::Polygon);
    m.Points = std::move(points);
    m.FillColor = fillColor, m.LineWidth = lineSize, m.LineColor = lineColor;
}

void ShapeDisplay::DrawRegularPolygon(int sides, float lineSize, engine::Color lineColor, engine::Color fillColor,
                                      float rotation, std::vector<float> distances,
                                      std::optional<engine::Color> centerColor) {
    if (!_graphics.Alive()) return;
    auto& m = use<RegularPolygonMesh>(Kind::RegularPolygon);
    m.Sides = sides, m.LineWidth = lineSize, m.LineColor = lineColor, m.FillColor = fillColor;
    m.Rotation = rotation, m.Distances = std::move(distances), m.CenterColor = centerColor;
}

void ShapeDisplay::DrawLine(std::vector<engine::Vector2> points, float lineWidth, engine::Color color) {
    if (!_graphics.Alive()) return;
    auto& m = use<LineMesh>(Kind::Line);
    m.Points = std::move(points);
    m.LineWidth = lineWidth;
    m.GradientStart = color;
}

// The kind is reset even when the graphics is gone, so IsEmpty holds afterwards in either case.
void ShapeDisplay::Clear() {
    _kind = Kind::None;
    if (_graphics.Alive()) _graphics->SetMeshFactory(nullptr);
}

void ShapeDisplay::SetFillColor(engine::Color color) {
    if (!_graphics.Alive()) return;
    IMeshFactory* f = _graphics->MeshFactory().get();
    // A cast of a null factory gives null, so having no shape ends in the final return, as a line
    // does.
    if (auto* m = dynamic_cast<RectMesh*>(f)) m->FillColor = color;
    else if (auto* m = dynamic_cast<RoundedRectMesh*>(f)) m->FillColor = color;
    else if (auto* m = dynamic_cast<EllipseMesh*>(f)) m->FillColor = color;
    else if (auto* m = dynamic_cast<PolygonMesh*>(f)) m->FillColor = color;
    else if (auto* m = dynamic_cast<RegularPolygonMesh*>(f)) m->FillColor = color;
    else return;
    // The builder was edited in place, without a new SetMeshFactory call, so the graphics must be
    // told to rebuild.
    _graphics->SetMeshDirty();
}

// A missing builder, or one that does not implement IHitTest, gives false. The shape is tested
// against the current size: at 100 by 50 the rectangle passed is {0, 0, 100, 50}.
bool ShapeDisplay::HitTest(engine::Vector2 p) const {
    if (!_graphics.Alive()) return false;
    const auto* h = dynamic_cast<const IHitTest*>(_graphics->MeshFactory().get());
    return h && h->HitTest({0, 0, _graphics->Width(), _graphics->Height()}, p);
}

}  // namespace ui

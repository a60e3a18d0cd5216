/*
 * Lets scripts build UI geometry and hit areas. A script creates a builder, sets its fields, and
 * then either hands it to a graphics or calls OnPopulateMesh with a vertex buffer of its own and
 * reads the vertices back. UiMeshOps supplies the adapters: index checks, colour conversion, and
 * point lists that cross the border as flat float lists. Hit areas are separate objects, while
 * UI.HitTestContext is static state shared by its users, so it has to be set for a point before
 * its ray is read.
 */
#pragma once

// Bindings of the UI toolkit's vertex buffer and mesh builders, and of the hit areas with their
// context and pixel data. Builders are plain objects: a graphics draws one once it is its mesh factory
// (and again after SetMeshDirty).

#include <memory>
#include <vector>

#include "bindings/assets/asset_binding_ops.h"
#include "bindings/runtime/ui/ui_points_conv.h"
#include "runtime/script/binding.h"
#include "runtime/ui/hit_tests.h"
#include "runtime/ui/object.h"
#include "runtime/ui/render/mesh/composite_mesh.h"
#include "runtime/ui/render/mesh/ellipse_mesh.h"
#include "runtime/ui/render/mesh/fill_amount_mesh.h"
#include "runtime/ui/render/mesh/line_mesh.h"
#include "runtime/ui/render/mesh/polygon_mesh.h"
#include "runtime/ui/render/mesh/rect_mesh.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ScriptBindings {

// Stateless adapters used by the wraps below; the object worked on arrives as the first parameter,
// except in the factories and the context functions. Lists taken by reference must be present,
// while those taken by pointer may be null.
struct UiMeshOps {
    // T must be default constructible. The object is owned by a shared_ptr from the start, so a
    // script handle and a composite's element list can hold the same builder, and it lives until
    // the last of them lets go.
    template <class T>
    static std::shared_ptr<T> New() {
        return std::make_shared<T>();
    }

    // The vertex buffer.
    static engine::Color VertexColor(const ui::VertexBuffer& vb) { return vb.VertexColor.ToColor(); }
    // The buffer keeps its colour as Color8 while scripts use engine::Color, so a value goes
    // through From when written and ToColor when read. A colour read back has passed through the
    // stored form and need not equal the written one exactly.
    static void SetVertexColor(ui::VertexBuffer& vb, engine::Color c) { vb.VertexColor = engine::Color8::From(c); }
    // Triangles is a flat list of indices, three to a triangle: 6 entries give 2. The division
    // drops an incomplete group, so 7 entries also give 2.
    static int TriangleCount(const ui::VertexBuffer& vb) { return static_cast<int>(vb.Triangles.size() / 3); }
    // Negative indices down to -VertexCount are let through, and their meaning is left to
    // VertexBuffer::Position.
    static engine::Vector2 Position(const ui::VertexBuffer& vb, int i) {
        // With 4 vertices, -4 to 3 are passed on, while -5 and 4 give a default vector. With an
        // empty buffer both bounds are 0 and no index passes, so the native call is not made.
        return i >= -vb.VertexCount() && i < vb.VertexCount() ? vb.Position(i) : engine::Vector2{};
    }
    // Unlike Position, this refuses negative indices, because it indexes Colors directly and has
    // no native accessor to interpret them.
    static engine::Color ColorAt(const ui::VertexBuffer& vb, int i) {
        // The check is against VertexCount, not the size of Colors, so it relies on the buffer
        // holding one colour per vertex. An index outside the range gives a default colour, which
        // a script can't tell from a stored colour of the same value.
        return i >= 0 && i < vb.VertexCount() ? vb.Colors[static_cast<std::size_t>(i)].ToColor() : engine::Color{};
    }
    // Going through IMeshFactory lets one adapter serve the different builders; the builder's own
    // override does the work. The buffer is not cleared here, so a script that reuses one decides
    // itself when to call Clear.
    static void Populate(ui::IMeshFactory& f, ui::VertexBuffer& vb) { f.OnPopulateMesh(vb); }
    // Whether a builder that tests hits has the point on its shape within a content rectangle.
    template <class T>
    static bool HitTest(const T& m, engine::Rect content, engine::Vector2 p) {
        // This is a template over the concrete class and not a call through IMeshFactory, because
        // some builders, such as the line and plane ones, register no HitTest. It is instantiated
        // just for the classes whose wraps name it, so the others need no such method.
        return m.HitTest(content, p);
    }

    // The result is a converted copy: points (0, 0) and (10, 5) become 0, 0, 10, 5. Changing that
    // list does not touch the mesh; a script has to assign it to points again.
    static std::shared_ptr<Tovik::FloatList> PolygonPoints(const ui::PolygonMesh& m) { return FlatOf(m.Points); }
    // Replaces the whole outline; it does not append. The list is taken by reference, so there is
    // no null form; an empty list is the way to clear the points.
    static void SetPolygonPoints(ui::PolygonMesh& m, const Tovik::FloatList& v) { m.Points = PointsOf(v); }
    static std::shared_ptr<Tovik::FloatList> Distances(const ui::RegularPolygonMesh& m) {
        // Distances are single floats already, so they are copied as they are, without the pairing
        // that points need.
        return std::make_shared<Tovik::FloatList>(m.Distances);
    }
    static void SetDistances(ui::RegularPolygonMesh& m, const Tovik::FloatList* v) {
        // Null clears the distances. Otherwise the items are copied, so later edits to the
        // script's list leave the mesh unchanged.
        m.Distances = v ? v->Items() : std::vector<float>{};
    }
    static std::shared_ptr<Tovik::FloatList> LinePoints(const ui::LineMesh& m) { return FlatOf(m.Points); }
    // Same conversion as for the polygon's points, and likewise a full replacement.
    static void SetLinePoints(ui::LineMesh& m, const Tovik::FloatList& v) { m.Points = PointsOf(v); }
    // The width curve as keys (t, factor) flattened.
    static std::shared_ptr<Tovik::FloatList> WidthCurve(const ui::LineMesh& m) { return FlatOf(m.LineWidthCurve); }
    // A null list removes the curve, leaving it with no keys. The floats are read in pairs: 0, 1,
    // 1, 0.5 gives a factor of 1 at t = 0 and 0.5 at t = 1.
    static void SetWidthCurve(ui::LineMesh& m, const Tovik::FloatList* v) {
        m.LineWidthCurve = v ? PointsOf(*v) : std::vector<engine::Vector2>{};
    }
    // The composite takes a share in the element, so the script may drop its own handle
    // afterwards.
    static void AddElement(ui::CompositeMesh& m, const std::shared_ptr<ui::IMeshFactory>& e) {
        // Null and the composite itself are ignored without a report. Holding itself would form a
        // shared_ptr cycle that keeps it alive for good. Duplicates are not filtered: adding the
        // same builder twice stores it twice and raises elementCount by 2.
        if (e && e.get() != &m) m.Elements.push_back(e);
    }
    static int ElementCount(const ui::CompositeMesh& m) { return static_cast<int>(m.Elements.size()); }
    // Gives up the composite's shares; elements that a script or another composite still holds
    // live on. ActiveIndex is left as it was, so a script that refills the composite may need to
    // set it again.
    static void ClearElements(ui::CompositeMesh& m) { m.Elements.clear(); }

    // Hit tests.
    static std::shared_ptr<ui::RectHitTest> NewRectHitTest(engine::Rect r) { return std::make_shared<ui::RectHitTest>(r); }
    // The mask data is shared, not copied, so several hit areas can use one mask with different
    // offsets and source sizes.
    static std::shared_ptr<ui::PixelHitTest> NewPixelHitTest(std::shared_ptr<ui::PixelHitTestData> d, float ox, float oy,
                                                             float sw, float sh) {
        return std::make_shared<ui::PixelHitTest>(std::move(d), ox, oy, sw, sh);
    }
    static std::shared_ptr<ui::ShapeHitTest> NewShapeHitTest(const std::shared_ptr<ui::Object>& shape) {
        return std::make_shared<ui::ShapeHitTest>(shape);
    }
    // The optional second argument of the native call is left unset, and scripts get no parameter
    // for it.
    static std::shared_ptr<ui::PixelHitTestData> FromTexture(const engine::Texture2D& t, int threshold, float scale) {
        return ui::PixelHitTestData::FromTexture(t, std::nullopt, threshold, scale);
    }
    // The bytes arrive by value and are moved on, which avoids a second copy of a mask that may be
    // large. Width, height and the byte count are passed through without being compared here.
    static std::shared_ptr<ui::PixelHitTestData> FromBits(int w, int h, float scale, std::vector<std::uint8_t> bits) {
        return ui::PixelHitTestData::FromBits(w, h, scale, std::move(bits));
    }
    // Origin and direction are fetched by separate calls, each reading the context afresh. If the
    // context is set between them, a script ends up with the origin of one ray and the direction
    // of another, so both should be read before the next Set.
    static engine::Vector3 RayOrigin() { return ui::HitTestContext::Ray().origin; }
    static engine::Vector3 RayDirection() { return ui::HitTestContext::Ray().direction; }
    // This changes the toolkit's static context, not a private copy, so other users of
    // HitTestContext see the new point too.
    static void SetContext(engine::Vector2 screen) { ui::HitTestContext::Set(screen); }
};

// The two rectangles are plain fields, while vertexColor goes through adapters because its stored
// type differs from the one scripts use. The counts are read-only: they follow from the Add
// methods, Clear and whatever a builder writes during OnPopulateMesh. GetPosition and GetColor use
// the range-checked adapters, so a bad index gives a default value and not an out-of-range access.
struct UI_VertexBuffer_Wrap {
    using Class = ui::VertexBuffer;
    static constexpr script::FixedString FullName = "UI.VertexBuffer";
    using Ops = UiMeshOps;
    using Constructor = script::Constructor<UI_VertexBuffer_Wrap, script::Fn<&Ops::New<ui::VertexBuffer>>>;
    using P_contentRect = script::Field<"contentRect", &Class::ContentRect>;
    using P_uvRect = script::Field<"uvRect", &Class::UvRect>;
    using G_vertexColor = InstanceGetter<"vertexColor", &Ops::VertexColor>;
    using S_vertexColor = InstanceSetter<"vertexColor", &Ops::SetVertexColor>;
    using G_vertexCount = script::Getter<"vertexCount", &Class::VertexCount>;
    using G_triangleCount = InstanceGetter<"triangleCount", &Ops::TriangleCount>;
    using M_AddVertex = script::Method<"AddVertex", script::Fn<&Class::AddVertex>>;
    using M_AddQuad = script::Method<"AddQuad", script::Fn<&Class::AddQuad>>;
    using M_AddTriangle = script::Method<"AddTriangle", script::Fn<&Class::AddTriangle>>;
    using M_AddQuadTriangles = script::Method<"AddQuadTriangles", script::Fn<&Class::AddQuadTriangles, 0>>;
    using M_GetPosition = script::Method<"GetPosition", script::Fn<&Ops::Position>>;
    using M_GetColor = script::Method<"GetColor", script::Fn<&Ops::ColorAt>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using G_pooledCount = script::Getter<"pooledCount", &Class::PooledCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_VertexBuffer_Wrap, Constructor, P_contentRect, P_uvRect, G_vertexColor, S_vertexColor,
                                        G_vertexCount, G_triangleCount, M_AddVertex, M_AddQuad, M_AddTriangle,
                                        M_AddQuadTriangles, M_GetPosition, M_GetColor, M_Clear, G_pooledCount>();
    }
};

// Every builder offers OnPopulateMesh(vertexBuffer).
using M_OnPopulateMesh = script::Method<"OnPopulateMesh", script::Fn<&UiMeshOps::Populate>>;

// Base names ui::IMeshFactory, the type that UiMeshOps::Populate and AddElement accept. The same
// pattern is repeated by the other builder wraps below.
struct UI_RectMesh_Wrap {
    using Class = ui::RectMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.RectMesh";
    using Constructor = script::Constructor<UI_RectMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_drawRect = script::Field<"drawRect", &Class::DrawRect>;
    using P_lineWidth = script::Field<"lineWidth", &Class::LineWidth>;
    using P_lineColor = script::Field<"lineColor", &Class::LineColor>;
    using P_fillColor = script::Field<"fillColor", &Class::FillColor>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&UiMeshOps::HitTest<Class>>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // M_OnPopulateMesh is the alias at namespace level, not a member of this struct. A new
        // builder wrap has to list it explicitly, or its scripts get no OnPopulateMesh from this
        // registration.
        return script::MakeRegisterInfo<UI_RectMesh_Wrap, Constructor, P_drawRect, P_lineWidth, P_lineColor, P_fillColor,
                                        M_OnPopulateMesh, M_HitTest>();
    }
};

// The corner radii are four independent fields, so a script that wants even corners sets each of
// them. No limit relative to drawRect is applied at this level.
struct UI_RoundedRectMesh_Wrap {
    using Class = ui::RoundedRectMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.RoundedRectMesh";
    using Constructor = script::Constructor<UI_RoundedRectMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_drawRect = script::Field<"drawRect", &Class::DrawRect>;
    using P_lineWidth = script::Field<"lineWidth", &Class::LineWidth>;
    using P_lineColor = script::Field<"lineColor", &Class::LineColor>;
    using P_fillColor = script::Field<"fillColor", &Class::FillColor>;
    using P_topLeftRadius = script::Field<"topLeftRadius", &Class::TopLeftRadius>;
    using P_topRightRadius = script::Field<"topRightRadius", &Class::TopRightRadius>;
    using P_bottomLeftRadius = script::Field<"bottomLeftRadius", &Class::BottomLeftRadius>;
    using P_bottomRightRadius = script::Field<"bottomRightRadius", &Class::BottomRightRadius>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&UiMeshOps::HitTest<Class>>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_RoundedRectMesh_Wrap, Constructor, P_drawRect, P_lineWidth, P_lineColor,
                                        P_fillColor, P_topLeftRadius, P_topRightRadius, P_bottomLeftRadius,
                                        P_bottomRightRadius, M_OnPopulateMesh, M_HitTest>();
    }
};

// The script name "endDegreee" is spelled with three e's, like the native field. Scripts use that
// exact string, so changing it here breaks those that set it, and startDegree gives no hint of the
// difference.
struct UI_EllipseMesh_Wrap {
    using Class = ui::EllipseMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.EllipseMesh";
    using Constructor = script::Constructor<UI_EllipseMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_drawRect = script::Field<"drawRect", &Class::DrawRect>;
    using P_lineWidth = script::Field<"lineWidth", &Class::LineWidth>;
    using P_lineColor = script::Field<"lineColor", &Class::LineColor>;
    using P_centerColor = script::Field<"centerColor", &Class::CenterColor>;
    using P_fillColor = script::Field<"fillColor", &Class::FillColor>;
    using P_startDegree = script::Field<"startDegree", &Class::StartDegree>;
    using P_endDegreee = script::Field<"endDegreee", &Class::EndDegreee>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&UiMeshOps::HitTest<Class>>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_EllipseMesh_Wrap, Constructor, P_drawRect, P_lineWidth, P_lineColor,
                                        P_centerColor, P_fillColor, P_startDegree, P_endDegreee, M_OnPopulateMesh,
                                        M_HitTest>();
    }
};

// points goes through the flat-list adapters while the remaining properties are plain fields. An
// in-place edit such as pushing a value to mesh.points changes a temporary copy and has no effect
// on the mesh.
struct UI_PolygonMesh_Wrap {
    using Class = ui::PolygonMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.PolygonMesh";
    using Constructor = script::Constructor<UI_PolygonMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using G_points = InstanceGetter<"points", &UiMeshOps::PolygonPoints>;
    using S_points = InstanceSetter<"points", &UiMeshOps::SetPolygonPoints>;
    using P_lineWidth = script::Field<"lineWidth", &Class::LineWidth>;
    using P_lineColor = script::Field<"lineColor", &Class::LineColor>;
    using P_fillColor = script::Field<"fillColor", &Class::FillColor>;
    using P_usePercentPositions = script::Field<"usePercentPositions", &Class::UsePercentPositions>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&UiMeshOps::HitTest<Class>>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The getter and setter of points are separate entries with one script name; both have to
        // stay in the list for the property to be readable and writable.
        return script::MakeRegisterInfo<UI_PolygonMesh_Wrap, Constructor, G_points, S_points, P_lineWidth, P_lineColor, P_fillColor,
                                        P_usePercentPositions, M_OnPopulateMesh, M_HitTest>();
    }
};

// sides and distances are set independently: writing one does not resize or reset the other, so a
// script that changes the number of sides should review its distances as well. Assigning null to
// distances empties them.
struct UI_RegularPolygonMesh_Wrap {
    using Class = ui::RegularPolygonMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.RegularPolygonMesh";
    using Constructor = script::Constructor<UI_RegularPolygonMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_drawRect = script::Field<"drawRect", &Class::DrawRect>;
    using P_sides = script::Field<"sides", &Class::Sides>;
    using P_lineWidth = script::Field<"lineWidth", &Class::LineWidth>;
    using P_lineColor = script::Field<"lineColor", &Class::LineColor>;
    using P_centerColor = script::Field<"centerColor", &Class::CenterColor>;
    using P_fillColor = script::Field<"fillColor", &Class::FillColor>;
    using G_distances = InstanceGetter<"distances", &UiMeshOps::Distances>;
    using S_distances = InstanceSetter<"distances", &UiMeshOps::SetDistances>;
    using P_rotation = script::Field<"rotation", &Class::Rotation>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&UiMeshOps::HitTest<Class>>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_RegularPolygonMesh_Wrap, Constructor, P_drawRect, P_sides, P_lineWidth,
                                        P_lineColor, P_centerColor, P_fillColor, G_distances, S_distances, P_rotation,
                                        M_OnPopulateMesh, M_HitTest>();
    }
};

// Both points and lineWidthCurve cross as flat float lists, and reading either gives a copy. Null
// is accepted for the curve but not for the points. WidthAt and SetPath are the native methods
// without an adapter. Unlike the shape builders, this wrap offers no HitTest.
struct UI_LineMesh_Wrap {
    using Class = ui::LineMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.LineMesh";
    using Constructor = script::Constructor<UI_LineMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using G_points = InstanceGetter<"points", &UiMeshOps::LinePoints>;
    using S_points = InstanceSetter<"points", &UiMeshOps::SetLinePoints>;
    using P_pointDensity = script::Field<"pointDensity", &Class::PointDensity>;
    using P_lineWidth = script::Field<"lineWidth", &Class::LineWidth>;
    using G_lineWidthCurve = InstanceGetter<"lineWidthCurve", &UiMeshOps::WidthCurve>;
    using S_lineWidthCurve = InstanceSetter<"lineWidthCurve", &UiMeshOps::SetWidthCurve>;
    using P_gradientStart = script::Field<"gradientStart", &Class::GradientStart>;
    using P_gradientEnd = script::Field<"gradientEnd", &Class::GradientEnd>;
    using P_fillStart = script::Field<"fillStart", &Class::FillStart>;
    using P_fillEnd = script::Field<"fillEnd", &Class::FillEnd>;
    using M_WidthAt = script::Method<"WidthAt", script::Fn<&Class::WidthAt>>;
    using M_SetPath = script::Method<"SetPath", script::Fn<&Class::SetPath>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_LineMesh_Wrap, Constructor, G_points, S_points, P_pointDensity, P_lineWidth,
                                        G_lineWidthCurve, S_lineWidthCurve, P_gradientStart, P_gradientEnd, P_fillStart, P_fillEnd,
                                        M_WidthAt, M_SetPath, M_OnPopulateMesh>();
    }
};

// These are plain fields, so amount and origin are stored as given, with no clamping or check
// against the chosen method at this level. There is no HitTest for this builder.
struct UI_FillAmountMesh_Wrap {
    using Class = ui::FillAmountMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.FillAmountMesh";
    using Constructor = script::Constructor<UI_FillAmountMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_method = script::Field<"method", &Class::Method>;
    using P_origin = script::Field<"origin", &Class::Origin>;
    using P_amount = script::Field<"amount", &Class::Amount>;
    using P_clockwise = script::Field<"clockwise", &Class::Clockwise>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_FillAmountMesh_Wrap, Constructor, P_method, P_origin, P_amount, P_clockwise,
                                        M_OnPopulateMesh>();
    }
};

// The two ends are vector fields, so they need none of the list conversion that UI.LineMesh uses
// for its points. A single colour and width apply, without a width curve.
struct UI_StraightLineMesh_Wrap {
    using Class = ui::StraightLineMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.StraightLineMesh";
    using Constructor = script::Constructor<UI_StraightLineMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_origin = script::Field<"origin", &Class::Origin>;
    using P_end = script::Field<"end", &Class::End>;
    using P_lineWidth = script::Field<"lineWidth", &Class::LineWidth>;
    using P_color = script::Field<"color", &Class::Color>;
    using P_repeatFill = script::Field<"repeatFill", &Class::RepeatFill>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_StraightLineMesh_Wrap, Constructor, P_origin, P_end, P_lineWidth, P_color,
                                        P_repeatFill, M_OnPopulateMesh>();
    }
};

// Elements can be added, counted and cleared, but not read back or removed singly; a script that
// needs them later keeps its own handles, and changes one element by clearing and adding again.
// activeIndex is a plain field that is not checked against elementCount when it is written.
struct UI_CompositeMesh_Wrap {
    using Class = ui::CompositeMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.CompositeMesh";
    using Constructor = script::Constructor<UI_CompositeMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_activeIndex = script::Field<"activeIndex", &Class::ActiveIndex>;
    using G_elementCount = InstanceGetter<"elementCount", &UiMeshOps::ElementCount>;
    using M_AddElement = script::Method<"AddElement", script::Fn<&UiMeshOps::AddElement>>;
    using M_ClearElements = script::Method<"ClearElements", script::Fn<&UiMeshOps::ClearElements>>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&UiMeshOps::HitTest<Class>>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_CompositeMesh_Wrap, Constructor, P_activeIndex, G_elementCount, M_AddElement,
                                        M_ClearElements, M_OnPopulateMesh, M_HitTest>();
    }
};

// The grid sizes are stored as given; they take effect when the mesh is next populated.
struct UI_PlaneMesh_Wrap {
    using Class = ui::PlaneMesh;
    using Base = ui::IMeshFactory;
    static constexpr script::FixedString FullName = "UI.PlaneMesh";
    using Constructor = script::Constructor<UI_PlaneMesh_Wrap, script::Fn<&UiMeshOps::New<Class>>>;
    using P_gridX = script::Field<"gridX", &Class::GridX>;
    using P_gridY = script::Field<"gridY", &Class::GridY>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PlaneMesh_Wrap, Constructor, P_gridX, P_gridY, M_OnPopulateMesh>();
    }
};

// The ray getters go through Ops because the native class returns origin and direction together in
// one ray. They use script::Getter and not InstanceGetter, since the adapters take no object. Set
// is the one entry here that writes; the point, ray and camera are read-only.
struct UI_HitTestContext_Wrap {
    using Class = ui::HitTestContext;
    static constexpr script::FixedString FullName = "UI.HitTestContext";
    using Constructor = script::NoConstructor;  // static
    using Ops = UiMeshOps;
    using G_screenPoint = script::Getter<"screenPoint", &Class::ScreenPoint>;
    using G_stagePoint = script::Getter<"stagePoint", &Class::StagePoint>;
    using G_rayOrigin = script::Getter<"rayOrigin", &Ops::RayOrigin>;
    using G_rayDirection = script::Getter<"rayDirection", &Ops::RayDirection>;
    using G_camera = script::Getter<"camera", &Class::Camera>;
    using F_Set = script::Static<"Set", script::Fn<&Ops::SetContext>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_HitTestContext_Wrap, Constructor, G_screenPoint, G_stagePoint, G_rayOrigin,
                                        G_rayDirection, G_camera, F_Set>();
    }
};

// The rectangle given to the constructor stays an ordinary field, so a script can move or resize
// the hit area without making a new one.
struct UI_RectHitTest_Wrap {
    using Class = ui::RectHitTest;
    using Base = ui::IHitTest;
    static constexpr script::FixedString FullName = "UI.RectHitTest";
    using Constructor = script::Constructor<UI_RectHitTest_Wrap, script::Fn<&UiMeshOps::NewRectHitTest>>;
    using P_rect = script::Field<"rect", &Class::Rect>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_RectHitTest_Wrap, Constructor, P_rect>();
    }
};

// data is a field like the offsets and source sizes, so a script can swap the mask and keep the
// placement, or adjust the placement and keep the mask.
struct UI_PixelHitTest_Wrap {
    using Class = ui::PixelHitTest;
    using Base = ui::IHitTest;
    static constexpr script::FixedString FullName = "UI.PixelHitTest";
    using Constructor = script::Constructor<UI_PixelHitTest_Wrap, script::Fn<&UiMeshOps::NewPixelHitTest>>;
    using P_offsetX = script::Field<"offsetX", &Class::OffsetX>;
    using P_offsetY = script::Field<"offsetY", &Class::OffsetY>;
    using P_sourceWidth = script::Field<"sourceWidth", &Class::SourceWidth>;
    using P_sourceHeight = script::Field<"sourceHeight", &Class::SourceHeight>;
    using P_data = script::Field<"data", &Class::Data>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PixelHitTest_Wrap, Constructor, P_offsetX, P_offsetY, P_sourceWidth,
                                        P_sourceHeight, P_data>();
    }
};

// Scripts obtain the mask from one of the two static factories and can then query it but not alter
// it; a different mask means a new object. The values 1 and 1.0 after FromTexture line up with its
// trailing threshold and scale parameters. FromBits has no such values, so it needs its full
// argument list.
struct UI_PixelHitTestData_Wrap {
    using Class = ui::PixelHitTestData;
    static constexpr script::FixedString FullName = "UI.PixelHitTestData";
    using Constructor = script::NoConstructor;  // made from a texture or bits
    using F_FromTexture = script::Static<"FromTexture", script::Fn<&UiMeshOps::FromTexture, 1, 1.0f>>;
    using F_FromBits = script::Static<"FromBits", script::Fn<&UiMeshOps::FromBits>>;
    using G_pixelWidth = script::Getter<"pixelWidth", &Class::PixelWidth>;
    using G_pixelHeight = script::Getter<"pixelHeight", &Class::PixelHeight>;
    using G_scale = script::Getter<"scale", &Class::Scale>;
    using M_IsSolid = script::Method<"IsSolid", script::Fn<&Class::IsSolid>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PixelHitTestData_Wrap, Constructor, F_FromTexture, F_FromBits, G_pixelWidth,
                                        G_pixelHeight, G_scale, M_IsSolid>();
    }
};

// The shape is chosen at construction and has no setter here, so pointing a hit area at another
// object means creating a new UI.ShapeHitTest.
struct UI_ShapeHitTest_Wrap {
    using Class = ui::ShapeHitTest;
    using Base = ui::IHitTest;
    static constexpr script::FixedString FullName = "UI.ShapeHitTest";
    using Constructor = script::Constructor<UI_ShapeHitTest_Wrap, script::Fn<&UiMeshOps::NewShapeHitTest>>;
    using G_shape = script::Getter<"shape", &Class::Shape>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ShapeHitTest_Wrap, Constructor, G_shape>();
    }
};

}  // namespace ScriptBindings

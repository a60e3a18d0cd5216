/*
 * Exposes custom eases, paths and path points to scripts as UI.CustomEase, UI.Path and
 * UI.PathPoint. Each wrap struct is a set of compile-time aliases pairing a script name with a
 * function, and GetRegisterInfo hands them to the binding layer. Scripts make points, gather them
 * in a path through Create or AddPoint, then build an ease from the path and apply it to a
 * tweener. UiPathBindingOps holds the static adapters for calls that do not map directly onto a
 * class member.
 */
#pragma once

// Bindings of the UI toolkit's custom ease, path and path point.

#include <memory>
#include <vector>

#include "runtime/script/binding.h"
#include "runtime/ui/custom_ease.h"
#include "runtime/ui/path.h"
#include "runtime/ui/tweener.h"

namespace ScriptBindings {

// A path point as scripts hold it: a host object (the point itself is a plain record, too large to
// cross by copy).
struct UiPathPoint : ui::PathPoint {
    // Has to be declared because the constructor below suppresses the implicit one, and Point0
    // makes a point without arguments.
    UiPathPoint() = default;
    // Copies the plain record into the host object, so later edits through the setters leave the
    // source point alone.
    explicit UiPathPoint(const ui::PathPoint& p) : ui::PathPoint(p) {}
    virtual ~UiPathPoint() = default;

    // These accessors give the public fields the getter and setter pairs that script::Property
    // takes. Vectors pass by value, so changing one component of a returned vector does not move
    // the point; the whole vector has to be assigned back.
    engine::Vector3 Pos() const { return Position; }
    void SetPos(engine::Vector3 v) { Position = v; }
    engine::Vector3 GetControl1() const { return Control1; }
    void SetControl1(engine::Vector3 v) { Control1 = v; }
    engine::Vector3 GetControl2() const { return Control2; }
    void SetControl2(engine::Vector3 v) { Control2 = v; }
    ui::CurveType GetCurve() const { return Curve; }
    void SetCurve(ui::CurveType c) { Curve = c; }
};

struct UiPathBindingOps {
    using P = UiPathPoint;
    // A point alone is on a spline; with one control a Bezier, with two a cubic Bezier.
    static std::shared_ptr<P> Point0() { return std::make_shared<P>(); }
    static std::shared_ptr<P> Point1(engine::Vector3 pos) { return std::make_shared<P>(ui::PathPoint::SplineTo(pos)); }
    static std::shared_ptr<P> Point2(engine::Vector3 pos, engine::Vector3 control) {
        return std::make_shared<P>(ui::PathPoint::BezierTo(pos, control));
    }
    static std::shared_ptr<P> Point3(engine::Vector3 pos, engine::Vector3 c1, engine::Vector3 c2) {
        return std::make_shared<P>(ui::PathPoint::CubicBezierTo(pos, c1, c2));
    }
    // Starts from a spline point and then overwrites only the curve type. No controls are passed
    // in, so for a Bezier (type 1) or a cubic Bezier (type 2) the script sets the controls
    // afterwards.
    static std::shared_ptr<P> PointOfType(engine::Vector3 pos, ui::CurveType type) {
        auto p = std::make_shared<P>(ui::PathPoint::SplineTo(pos));
        p->Curve = type;
        return p;
    }

    // Create comes in three fixed sizes, for two, three and four points, kept in argument order.
    // Longer paths grow point by point through AddPoint.
    static void Create2(ui::Path& path, const P& a, const P& b) { path.Create({a, b}); }
    static void Create3(ui::Path& path, const P& a, const P& b, const P& c) { path.Create({a, b, c}); }
    static void Create4(ui::Path& path, const P& a, const P& b, const P& c, const P& d) { path.Create({a, b, c, d}); }
    static void AddPoint(ui::Path& path, const P& p) { path.Append(p); }


    static void EaseFromPath(ui::CustomEase& e, const ui::Path& path) { e.Create(path); }
    // Eases the tweener by the curve; the tweener for chaining.
    static ui::Tweener ApplyTo(ui::CustomEase& e, ui::Tweener t) { return t.SetEase(e.AsEaseFunction()); }
};

struct UI_CustomEase_Wrap {
    using Class = ui::CustomEase;
    static constexpr script::FixedString FullName = "UI.CustomEase";
    using Ops = UiPathBindingOps;
    using Constructor = script::Constructor<UI_CustomEase_Wrap, script::Fn<&script::New<Class>>,
                                            script::Fn<&script::New<Class, int>>>;
    using M_Create = script::Method<"Create", script::Fn<&Ops::EaseFromPath>>;
    using M_Evaluate = script::Method<"Evaluate", script::Fn<&Class::Evaluate>>;
    using M_ApplyTo = script::Method<"ApplyTo", script::Fn<&Ops::ApplyTo>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The aliases register nothing by themselves: a new member has to be added to this
        // argument list too, after the wrap and its constructor.
        return script::MakeRegisterInfo<UI_CustomEase_Wrap, Constructor, M_Create, M_Evaluate, M_ApplyTo>();
    }
};

struct UI_Path_Wrap {
    using Class = ui::Path;
    static constexpr script::FixedString FullName = "UI.Path";
    using Ops = UiPathBindingOps;
    using Constructor = script::Constructor<UI_Path_Wrap, script::Fn<&script::New<Class>>>;
    using M_Create = script::Method<"Create", script::Fn<&Ops::Create2>, script::Fn<&Ops::Create3>, script::Fn<&Ops::Create4>>;
    using M_AddPoint = script::Method<"AddPoint", script::Fn<&Ops::AddPoint>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using G_length = script::Getter<"length", &Class::Length>;
    using G_segmentCount = script::Getter<"segmentCount", &Class::SegmentCount>;
    using G_pointCount = script::Getter<"pointCount", &Class::PointCount>;
    using M_GetSegmentLength = script::Method<"GetSegmentLength", script::Fn<&Class::SegmentLength>>;
    using M_GetPointAt = script::Method<"GetPointAt", script::Fn<&Class::GetPointAt>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Path_Wrap, Constructor, M_Create, M_AddPoint, M_Clear, G_length,
                                        G_segmentCount, G_pointCount, M_GetSegmentLength, M_GetPointAt>();
    }
};

// The four constructors differ by argument count, from zero to three. Of takes two arguments just
// as Point2 does, so it is a named static method and not another constructor overload.
struct UI_PathPoint_Wrap {
    using Class = UiPathPoint;
    static constexpr script::FixedString FullName = "UI.PathPoint";
    using Ops = UiPathBindingOps;
    using Constructor = script::Constructor<UI_PathPoint_Wrap, script::Fn<&Ops::Point0>, script::Fn<&Ops::Point1>,
                                            script::Fn<&Ops::Point2>, script::Fn<&Ops::Point3>>;
    // Curve types: 0 spline, 1 Bezier, 2 cubic Bezier, 3 straight.
    using F_Of = script::Static<"Of", script::Fn<&Ops::PointOfType>>;
    using P_pos = script::Property<"pos", &Class::Pos, &Class::SetPos>;
    using P_control1 = script::Property<"control1", &Class::GetControl1, &Class::SetControl1>;
    using P_control2 = script::Property<"control2", &Class::GetControl2, &Class::SetControl2>;
    using P_curveType = script::Property<"curveType", &Class::GetCurve, &Class::SetCurve>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PathPoint_Wrap, Constructor, F_Of, P_pos, P_control1, P_control2, P_curveType>();
    }
};

}  // namespace ScriptBindings

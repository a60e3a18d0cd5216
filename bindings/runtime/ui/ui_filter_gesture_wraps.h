/*
 * Publishes two filters and four gestures to scripts. Filters are created without arguments, while
 * a gesture is created for a host object through ui::Gesture::Make. The gestures' common base has
 * no binding of its own, so GestureEntries<G> produces the shared entries anew for each kind, and
 * each gesture's GetRegisterInfo lists them before its own. UiFilterGestureOps holds the factories
 * and carries the colour matrix across as a list of floats; both directions copy, so a list a
 * script holds is never tied to a filter.
 */
#pragma once

// Bindings of the UI toolkit's filters (blur, colour matrix) and gestures (long press, pinch, rotation,
// swipe). A gesture's events are raised on the gesture, whose members then hold its values.

#include <memory>

#include "bindings/assets/asset_binding_ops.h"
#include "runtime/script/binding.h"
#include "runtime/ui/blur_filter.h"
#include "runtime/ui/color_filter.h"
#include "runtime/ui/gestures.h"
#include "runtime/ui/object.h"
#include "services/list_helper.h"

namespace ScriptBindings {

struct UiFilterGestureOps {
    // Takes no object: target has a getter only, so scripts can read it through these entries but
    // not set it.
    template <class T>
    static std::shared_ptr<T> NewFilter() {
        return std::make_shared<T>();
    }
    // Serves as the constructor of all four gesture wraps, with the gesture class as T; the
    // script's single argument is the host, handed on to Make as it came.
    template <class T>
    static std::shared_ptr<T> NewGesture(const std::shared_ptr<ui::Object>& host) {
        return ui::Gesture::Make<T>(host);
    }
    // The matrix as a list of 20 numbers, row by row.
    static std::shared_ptr<Tovik::FloatList> Matrix(const ui::ColorFilter& f) {
        // The values go into a new list. A script that edits the list has to assign it to matrix
        // again before the filter changes.
        const auto& m = f.GetMatrix();
        return std::make_shared<Tovik::FloatList>(std::vector<float>(m.begin(), m.end()));
    }
    // A list of other than 20 numbers leaves the matrix as it was.
    static void SetMatrix(ui::ColorFilter& f, const Tovik::FloatList& values) {
        // Has to come before the copy, which writes as many numbers as the list holds: a 21st
        // would land beyond the end of m. A list of 19 or 21 is dropped without an error.
        if (values.Items().size() != 20) return;
        // Filled aside and handed over whole, so the filter gets the new matrix in one SetMatrix
        // call.
        engine::ColorMatrix m{};
        std::copy(values.Items().begin(), values.Items().end(), m.begin());
        f.SetMatrix(m);
    }
};

// A script's write to blurSize runs SetBlurSize; target can only be read.
struct UI_BlurFilter_Wrap {
    using Class = ui::BlurFilter;
    using Base = ui::Filter;
    static constexpr script::FixedString FullName = "UI.BlurFilter";
    using Constructor = script::Constructor<UI_BlurFilter_Wrap, script::Fn<&UiFilterGestureOps::NewFilter<Class>>>;
    using P_blurSize = script::Property<"blurSize", &Class::BlurSize, &Class::SetBlurSize>;
    using G_target = script::Getter<"target", &Class::Target>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_BlurFilter_Wrap, Constructor, P_blurSize, G_target>();
    }
};

// The matrix property is made of a getter and a setter entry because both are static functions of
// Ops that take the filter as first argument, not members of the class. The other operations are
// native members bound directly; Tint may be called without its last argument, which is then 1.0.
struct UI_ColorFilter_Wrap {
    using Class = ui::ColorFilter;
    using Base = ui::Filter;
    static constexpr script::FixedString FullName = "UI.ColorFilter";
    using Ops = UiFilterGestureOps;
    using Constructor = script::Constructor<UI_ColorFilter_Wrap, script::Fn<&Ops::NewFilter<Class>>>;
    using G_matrix = InstanceGetter<"matrix", &Ops::Matrix>;
    using S_matrix = InstanceSetter<"matrix", &Ops::SetMatrix>;
    using G_target = script::Getter<"target", &Class::Target>;
    using M_Reset = script::Method<"Reset", script::Fn<&Class::Reset>>;
    using M_Invert = script::Method<"Invert", script::Fn<&Class::Invert>>;
    using M_AdjustBrightness = script::Method<"AdjustBrightness", script::Fn<&Class::AdjustBrightness>>;
    using M_AdjustContrast = script::Method<"AdjustContrast", script::Fn<&Class::AdjustContrast>>;
    using M_AdjustSaturation = script::Method<"AdjustSaturation", script::Fn<&Class::AdjustSaturation>>;
    using M_AdjustHue = script::Method<"AdjustHue", script::Fn<&Class::AdjustHue>>;
    using M_Tint = script::Method<"Tint", script::Fn<&Class::Tint, 1.0f>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ColorFilter_Wrap, Constructor, G_matrix, S_matrix, G_target, M_Reset, M_Invert,
                                        M_AdjustBrightness, M_AdjustContrast, M_AdjustSaturation, M_AdjustHue, M_Tint>();
    }
};

// The members every gesture has, called on the gesture's own kind (their base has no binding).
template <class G>
struct GestureEntries {
    // Taking the address of an inherited member gives a pointer to a member of the base, so
    // &G::Host would refer to the class that has no binding. These forwarding functions take G&
    // instead, which makes the instance type the gesture kind that is bound.
    static std::shared_ptr<ui::Object> Host(G& g) { return g.Host(); }
    static bool Enabled(G& g) { return g.Enabled(); }
    static void SetEnabled(G& g, bool on) { g.SetEnabled(on); }
    static bool Active(G& g) { return g.Active(); }
    static void Cancel(G& g) { g.Cancel(); }
    static void Dispose(G& g) { g.Dispose(); }
    using G_host = InstanceGetter<"host", &Host>;
    using P_enabled = InheritedProperty<"enabled", G, &Enabled, &SetEnabled>;
    using G_active = InstanceGetter<"active", &Active>;
    using M_Cancel = script::Method<"Cancel", script::Fn<&Cancel>>;
    using M_Dispose = script::Method<"Dispose", script::Fn<&Dispose>>;
    using G_onBegin = script::Getter<"onBegin", &G::template SharedListener<ui::GestureEvent::Begin>>;
    using G_onMove = script::Getter<"onMove", &G::template SharedListener<ui::GestureEvent::Move>>;
    using G_onAction = script::Getter<"onAction", &G::template SharedListener<ui::GestureEvent::Action>>;
    using G_onEnd = script::Getter<"onEnd", &G::template SharedListener<ui::GestureEvent::End>>;
};

// trigger, interval, once and holdRangeRadius are bound as fields, so a script's write goes into
// the gesture's member with no check on the way.
struct UI_LongPressGesture_Wrap {
    using Class = ui::LongPressGesture;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.LongPressGesture";
    using Constructor = script::Constructor<UI_LongPressGesture_Wrap, script::Fn<&UiFilterGestureOps::NewGesture<Class>>>;
    using E = GestureEntries<Class>;
    using P_trigger = script::Field<"trigger", &Class::Trigger>;
    using P_interval = script::Field<"interval", &Class::Interval>;
    using P_once = script::Field<"once", &Class::Once>;
    using P_holdRangeRadius = script::Field<"holdRangeRadius", &Class::HoldRangeRadius>;
    // Nothing inherits the E entries, so the nine are spelled out in each gesture's list; one
    // added to GestureEntries reaches scripts only where it is added to these lists too.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_LongPressGesture_Wrap, Constructor, E::G_host, E::P_enabled, E::G_active,
                                        E::M_Cancel, E::M_Dispose, E::G_onBegin, E::G_onMove, E::G_onAction, E::G_onEnd,
                                        P_trigger, P_interval, P_once, P_holdRangeRadius>();
    }
};

// scale and delta are read from the gesture when the script asks, not from the event. A handler
// that puts off reading them gets the values of that later moment, so it has to store them if it
// needs those of the event.
struct UI_PinchGesture_Wrap {
    using Class = ui::PinchGesture;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.PinchGesture";
    using Constructor = script::Constructor<UI_PinchGesture_Wrap, script::Fn<&UiFilterGestureOps::NewGesture<Class>>>;
    using E = GestureEntries<Class>;
    using G_scale = script::Getter<"scale", &Class::Scale>;
    using G_delta = script::Getter<"delta", &Class::Delta>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PinchGesture_Wrap, Constructor, E::G_host, E::P_enabled, E::G_active,
                                        E::M_Cancel, E::M_Dispose, E::G_onBegin, E::G_onMove, E::G_onAction, E::G_onEnd,
                                        G_scale, G_delta>();
    }
};

// Follows the pinch wrap with rotation in place of scale: no settings of its own, just two values
// to read.
struct UI_RotationGesture_Wrap {
    using Class = ui::RotationGesture;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.RotationGesture";
    using Constructor = script::Constructor<UI_RotationGesture_Wrap, script::Fn<&UiFilterGestureOps::NewGesture<Class>>>;
    using E = GestureEntries<Class>;
    using G_rotation = script::Getter<"rotation", &Class::Rotation>;
    using G_delta = script::Getter<"delta", &Class::Delta>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_RotationGesture_Wrap, Constructor, E::G_host, E::P_enabled, E::G_active,
                                        E::M_Cancel, E::M_Dispose, E::G_onBegin, E::G_onMove, E::G_onAction, E::G_onEnd,
                                        G_rotation, G_delta>();
    }
};

// Mixes both kinds of member: sensitivity and actionDistance are settings a script may write,
// while delta, position and velocity are results with getters only.
struct UI_SwipeGesture_Wrap {
    using Class = ui::SwipeGesture;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.SwipeGesture";
    using Constructor = script::Constructor<UI_SwipeGesture_Wrap, script::Fn<&UiFilterGestureOps::NewGesture<Class>>>;
    using E = GestureEntries<Class>;
    using P_sensitivity = script::Field<"sensitivity", &Class::Sensitivity>;
    using P_actionDistance = script::Field<"actionDistance", &Class::ActionDistance>;
    using G_delta = script::Getter<"delta", &Class::Delta>;
    using G_position = script::Getter<"position", &Class::Position>;
    using G_velocity = script::Getter<"velocity", &Class::Velocity>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_SwipeGesture_Wrap, Constructor, E::G_host, E::P_enabled, E::G_active,
                                        E::M_Cancel, E::M_Dispose, E::G_onBegin, E::G_onMove, E::G_onAction, E::G_onEnd,
                                        P_sensitivity, P_actionDistance, G_delta, G_position, G_velocity>();
    }
};

}  // namespace ScriptBindings

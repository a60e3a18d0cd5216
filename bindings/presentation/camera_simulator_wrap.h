/*
 * Binds Tovik::CameraSimulator for scripts as a type derived from engine::Behaviour. A script
 * obtains a simulator through the static Get or makes a detached one with the constructor, then
 * adjusts its lens values and calls the matrix and coordinate methods on it. One method, DoScale,
 * comes from the shared tween entries.
 */
#pragma once

#include "bindings/game/scene/transform_tween_ex_entries.h"
#include "presentation/camera/camera_simulator.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// M_DoScale reuses the alias from Game_TransformTweenEx_Entries and does not name a member of
// Class. A change to that shared entry therefore also changes what DoScale does on a simulator.
struct Tovik_CameraSimulator_Wrap {
    using Class = Tovik::CameraSimulator;
    using Base = engine::Behaviour;
    // The six properties write through setters, so the class sees each change. RenderToTexture,
    // AlwaysUpdateMatrix and VPIndex are fields: a script's write lands in the variable and runs
    // no setter. FinalFOV has only a getter and cannot be assigned.
    static constexpr script::FixedString FullName = "Tovik.CameraSimulator";

    // Whatever the arguments: a simulator on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Tovik_CameraSimulator_Wrap, script::Fn<&New>>;
    using F_Get = script::Static<"Get", script::Fn<&Class::Get>>;
    using M_UpdateTovikMatrix = script::Method<"UpdateTovikMatrix", script::Fn<&Class::UpdateTovikMatrix>>;
    using M_WorldToScreen = script::Method<"WorldToScreen", script::Fn<&Class::WorldToScreen>>;
    using M_ScreenToWorld = script::Method<"ScreenToWorld", script::Fn<&Class::ScreenToWorld>>;
    using M_DoScale = Game_TransformTweenEx_Entries::M_DoScale;
    using P_FieldOfView = script::Property<"FieldOfView", &Class::FieldOfView, &Class::SetFieldOfView>;
    using P_NearClipPlane = script::Property<"NearClipPlane", &Class::NearClipPlane, &Class::SetNearClipPlane>;
    using P_FarClipPlane = script::Property<"FarClipPlane", &Class::FarClipPlane, &Class::SetFarClipPlane>;
    using P_VerticalOblique = script::Property<"VerticalOblique", &Class::VerticalOblique, &Class::SetVerticalOblique>;
    using P_HorizontalOblique =
        script::Property<"HorizontalOblique", &Class::HorizontalOblique, &Class::SetHorizontalOblique>;
    using P_Scale = script::Property<"Scale", &Class::Scale, &Class::SetScale>;
    using G_FinalFOV = script::Getter<"FinalFOV", &Class::FinalFOV>;
    using P_RenderToTexture = script::Field<"RenderToTexture", &Class::RenderToTexture>;
    using P_AlwaysUpdateMatrix = script::Field<"AlwaysUpdateMatrix", &Class::AlwaysUpdateMatrix>;
    using P_VPIndex = script::Field<"VPIndex", &Class::VPIndex>;

    // DoScale is registered on this type itself, so a script calls it on a simulator like the
    // type's own methods.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_CameraSimulator_Wrap, Constructor, F_Get, M_UpdateTovikMatrix,
                                        M_WorldToScreen, M_ScreenToWorld, M_DoScale, P_FieldOfView, P_NearClipPlane,
                                        P_FarClipPlane, P_VerticalOblique, P_HorizontalOblique, P_Scale, G_FinalFOV,
                                        P_RenderToTexture, P_AlwaysUpdateMatrix, P_VPIndex>();
    }
};

}  // namespace ScriptBindings

/*
 * Binds engine::Camera for scripts and adds capture operations that the camera class does not
 * itself define. Properties, getters and the first three methods go to engine::Camera members,
 * while Capture, CaptureToTexture and ConfigTovikMatrix go to functions of
 * Tovik::CameraExtensions. To a script they all look like methods of one camera.
 */
#pragma once

// The engine camera's binding, with the framework's capture operations as its members.

#include "presentation/capture/camera_extensions.h"
#include "runtime/engine/camera.h"
#include "bindings/runtime/engine/component_factories.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The values after a function in script::Fn fill trailing arguments that the script leaves out.
// For ConfigTovikMatrix, leaving out the last argument gives false, leaving out the last two gives
// 0.0f and false, and leaving out all three gives 0.0f, 0.0f and false. Their order must therefore
// follow the parameter order of the C++ function.
struct Engine_Camera_Wrap {
    using Class = engine::Camera;
    using Base = engine::Behaviour;
    // The type registers under the engine's name, not the framework's, so the added capture
    // methods show up on the engine camera scripts already use.
    static constexpr script::FixedString FullName = "Engine.Camera";
    using Constructor = script::NoConstructor;  // made with AddComponent
    using P_fieldOfView = script::Property<"fieldOfView", &Class::FieldOfView, &Class::SetFieldOfView>;
    using P_nearClipPlane = script::Property<"nearClipPlane", &Class::NearClipPlane, &Class::SetNearClipPlane>;
    using P_farClipPlane = script::Property<"farClipPlane", &Class::FarClipPlane, &Class::SetFarClipPlane>;
    using P_depth = script::Property<"depth", &Class::Depth, &Class::SetDepth>;
    using P_backgroundColor = script::Property<"backgroundColor", &Class::BackgroundColor, &Class::SetBackgroundColor>;
    using P_targetTexture = script::Property<"targetTexture", &Class::TargetTexture, &Class::SetTargetTexture>;
    using G_aspect = script::Getter<"aspect", &Class::Aspect>;
    using G_pixelWidth = script::Getter<"pixelWidth", &Class::PixelWidth>;
    using G_pixelHeight = script::Getter<"pixelHeight", &Class::PixelHeight>;
    using M_WorldToScreenPoint = script::Method<"WorldToScreenPoint", script::Fn<&Class::WorldToScreenPoint>>;
    using M_ScreenToWorldPoint = script::Method<"ScreenToWorldPoint", script::Fn<&Class::ScreenToWorldPoint>>;
    using M_Render = script::Method<"Render", script::Fn<&Class::Render>>;
    using M_Capture = script::Method<"Capture", script::Fn<&Tovik::CameraExtensions::Capture, nullptr>>;
    using M_CaptureToTexture =
        script::Method<"CaptureToTexture", script::Fn<&Tovik::CameraExtensions::CaptureToTexture, nullptr>>;
    using M_ConfigTovikMatrix =
        script::Method<"ConfigTovikMatrix", script::Fn<&Tovik::CameraExtensions::ConfigTovikMatrix, 0.0f, 0.0f, false>>;
    // AddableComponent is the one entry with no alias above. It goes with the refused constructor:
    // cameras are made by adding the component, so this entry must stay in the pack.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Camera_Wrap, Constructor, P_fieldOfView, P_nearClipPlane,
                                        P_farClipPlane, P_depth, P_backgroundColor, P_targetTexture, G_aspect,
                                        G_pixelWidth, G_pixelHeight, M_WorldToScreenPoint, M_ScreenToWorldPoint,
                                        M_Render, M_Capture, M_CaptureToTexture, M_ConfigTovikMatrix, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

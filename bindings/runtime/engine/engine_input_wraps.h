/*
 * Lets scripts read the state of keys, mouse buttons, the pointer and touches. A script reads
 * touchCount and mousePosition as values on the type and asks for the rest through static
 * functions. GetTouch hands back a touch whose fields the second binding describes.
 */
#pragma once

// Bindings of the engine's input and its touches.

#include "runtime/engine/input.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Keys and mouse buttons each have three separate queries, with plain, Down and Up names, each
// bound to the native function of the same name. The binding keeps no state of its own between
// calls.
struct Engine_Input_Wrap {
    using Class = engine::Input;
    static constexpr script::FixedString FullName = "Engine.Input";
    using Constructor = script::NoConstructor;  // static
    using G_touchCount = script::Getter<"touchCount", &Class::TouchCount>;
    using G_mousePosition = script::Getter<"mousePosition", &Class::MousePosition>;
    using F_GetTouch = script::Static<"GetTouch", script::Fn<&Class::GetTouch>>;
    using F_GetKey = script::Static<"GetKey", script::Fn<&Class::GetKey>>;
    using F_GetKeyDown = script::Static<"GetKeyDown", script::Fn<&Class::GetKeyDown>>;
    using F_GetKeyUp = script::Static<"GetKeyUp", script::Fn<&Class::GetKeyUp>>;
    using F_GetMouseButton = script::Static<"GetMouseButton", script::Fn<&Class::GetMouseButton>>;
    using F_GetMouseButtonDown = script::Static<"GetMouseButtonDown", script::Fn<&Class::GetMouseButtonDown>>;
    using F_GetMouseButtonUp = script::Static<"GetMouseButtonUp", script::Fn<&Class::GetMouseButtonUp>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Input_Wrap, Constructor, G_touchCount, G_mousePosition, F_GetTouch,
                                        F_GetKey, F_GetKeyDown, F_GetKeyUp, F_GetMouseButton, F_GetMouseButtonDown,
                                        F_GetMouseButtonUp>();
    }
};

// A copy of one touch as the frame saw it.
struct Engine_Touch_Wrap {
    using Class = engine::Touch;
    // Because a touch is a copy, one that a script stores does not follow the finger. To track a
    // movement, fetch the touch again in each frame and match it by fingerId.
    static constexpr script::FixedString FullName = "Engine.Touch";
    using Constructor = script::NoConstructor;  // handed out by Input.GetTouch
    using P_fingerId = script::Field<"fingerId", &Class::fingerId>;
    using P_position = script::Field<"position", &Class::position>;
    using P_deltaPosition = script::Field<"deltaPosition", &Class::deltaPosition>;
    using P_phase = script::Field<"phase", &Class::phase>;
    using P_tapCount = script::Field<"tapCount", &Class::tapCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // These entries are plain fields with no native setter behind them, so writing to one
        // changes the script's copy and not the input.
        return script::MakeRegisterInfo<Engine_Touch_Wrap, Constructor, P_fingerId, P_position, P_deltaPosition,
                                        P_phase, P_tapCount>();
    }
};

}  // namespace ScriptBindings

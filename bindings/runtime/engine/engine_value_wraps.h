/*
 * Exposes small engine structs to scripts as values whose bytes are copied, not as handles to
 * native objects. Each wrap pairs a BlittableCopy flag with an InitBlittableCopy hook that sets up
 * the copying for one script environment, while GetRegisterInfo returns the constructor, fields
 * and functions to register. The fields bind straight to data members, so reading or writing one
 * runs no engine code. The using declarations place Field, Fn, Method and Static in ScriptBindings
 * itself, which makes the short names visible to whatever includes this header.
 */
#pragma once

// Bindings of the engine's eight raw-copy value types: lower-case component fields, a zero
// constructor and a component constructor.

#include "bindings/game/scene/ui_game_ex_entries.h"
#include "runtime/engine/color.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

using script::Field;
using script::Fn;
using script::Method;
using script::Static;

// Two constructor forms are offered, one without arguments and one taking both components. A
// single number matches neither, because no default is given for the second component.
struct Engine_Vector2_Wrap {
    using Class = engine::Vector2;
    static constexpr script::FixedString FullName = "Engine.Vector2";
    // Copying raw bytes is defined in C++ only for trivially copyable types. Giving the engine
    // struct a member such as std::string would break that, here and in the other wraps carrying
    // this flag.
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_Vector2_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, float, float>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    using M_Length = Method<"Length", Fn<&Class::Length>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Vector2_Wrap, Constructor, P_x, P_y, M_Length>();
    }
    // Works per environment, unlike GetRegisterInfo, which takes none. The flag above and this
    // hook belong together, so a new value type needs both.
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

// Length and Normalized are called on a vector, while Dot, Cross and Distance are static and take
// their operands as arguments. The UI conversion is declared in Game_UIGameEx_Entries and joined
// to the type here, which is why an engine binding includes a game header.
struct Engine_Vector3_Wrap {
    using Class = engine::Vector3;
    static constexpr script::FixedString FullName = "Engine.Vector3";
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_Vector3_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, float, float, float>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    using P_z = Field<"z", &Class::z>;
    using M_Length = Method<"Length", Fn<&Class::Length>>;
    using M_Normalized = Method<"Normalized", Fn<&Class::Normalized>>;
    using F_Dot = Static<"Dot", Fn<&Class::Dot>>;
    using F_Cross = Static<"Cross", Fn<&Class::Cross>>;
    using F_Distance = Static<"Distance", Fn<&Class::Distance>>;
    using M_ToUIGame = Game_UIGameEx_Entries::M_VectorToUIGame;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Vector3_Wrap, Constructor, P_x, P_y, P_z, M_Length, M_Normalized,
                                        F_Dot, F_Cross, F_Distance, M_ToUIGame>();
    }
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

// The four-number constructor takes raw components, not angles. For angles there is the static
// Euler, which accepts three floats or one Vector3; script::Overload spells out each signature
// because the bare name &Class::FromEuler would be ambiguous. So Euler(0, 90, 0) picks the first
// form, whereas a constructor call with three numbers matches no form. The eulerAngles member has
// no setter, so new angles mean building a new quaternion.
struct Engine_Quaternion_Wrap {
    using Class = engine::Quaternion;
    static constexpr script::FixedString FullName = "Engine.Quaternion";
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_Quaternion_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, float, float, float, float>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    using P_z = Field<"z", &Class::z>;
    using P_w = Field<"w", &Class::w>;
    using G_EulerAngles = script::Getter<"eulerAngles", &Class::EulerAngles>;
    using F_Euler = Static<"Euler", Fn<script::Overload<Class(float, float, float)>(&Class::FromEuler)>,
                           Fn<script::Overload<Class(engine::Vector3)>(&Class::FromEuler)>>;
    using F_Identity = Static<"Identity", Fn<&Class::Identity>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Quaternion_Wrap, Constructor, P_x, P_y, P_z, P_w, G_EulerAngles,
                                        F_Euler, F_Identity>();
    }
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

// The fields are independent floats with no setter behind them, so nothing here stops a script
// from storing a negative width or height. Contains is the one operation offered besides the
// fields.
struct Engine_Rect_Wrap {
    using Class = engine::Rect;
    static constexpr script::FixedString FullName = "Engine.Rect";
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_Rect_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, float, float, float, float>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    using P_width = Field<"width", &Class::width>;
    using P_height = Field<"height", &Class::height>;
    using M_Contains = Method<"Contains", Fn<&Class::Contains>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Rect_Wrap, Constructor, P_x, P_y, P_width, P_height, M_Contains>();
    }
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

// The trailing 1.0f is the default for the last component, alpha. Passing (0.2, 0.4, 0.6)
// therefore gives an alpha of 1, and (0.2, 0.4, 0.6, 0.5) keeps 0.5. A call without arguments
// takes the first constructor form, where this default plays no part.
struct Engine_Color_Wrap {
    using Class = engine::Color;
    static constexpr script::FixedString FullName = "Engine.Color";
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_Color_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, float, float, float, float>, 1.0f>>;
    using P_r = Field<"r", &Class::r>;
    using P_g = Field<"g", &Class::g>;
    using P_b = Field<"b", &Class::b>;
    using P_a = Field<"a", &Class::a>;
    using F_Lerp = Static<"Lerp", Fn<&Class::Lerp>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Color_Wrap, Constructor, P_r, P_g, P_b, P_a, F_Lerp>();
    }
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

// The components are int32_t on the native side, so a fraction such as 1.5 cannot be held. Only
// fields and constructors are bound, with no arithmetic.
struct Engine_Int2_Wrap {
    using Class = engine::Int2;
    static constexpr script::FixedString FullName = "Engine.Int2";
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_Int2_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, int32_t, int32_t>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Int2_Wrap, Constructor, P_x, P_y>();
    }
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

// The integer counterpart of the three-component vector, without its length, product or distance
// functions.
struct Engine_Int3_Wrap {
    using Class = engine::Int3;
    static constexpr script::FixedString FullName = "Engine.Int3";
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_Int3_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, int32_t, int32_t, int32_t>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    using P_z = Field<"z", &Class::z>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Int3_Wrap, Constructor, P_x, P_y, P_z>();
    }
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

// Unlike the float rectangle, it has no Contains, so a script tests the bounds from the four
// fields itself.
struct Engine_IntRect_Wrap {
    using Class = engine::IntRect;
    static constexpr script::FixedString FullName = "Engine.IntRect";
    static constexpr bool BlittableCopy = true;
    using Constructor = script::Constructor<Engine_IntRect_Wrap, Fn<&script::Value<Class>>,
                                            Fn<&script::Value<Class, int32_t, int32_t, int32_t, int32_t>>>;
    using P_x = Field<"x", &Class::x>;
    using P_y = Field<"y", &Class::y>;
    using P_width = Field<"width", &Class::width>;
    using P_height = Field<"height", &Class::height>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_IntRect_Wrap, Constructor, P_x, P_y, P_width, P_height>();
    }
    static void InitBlittableCopy(script::ScriptEnv& env) { script::InitBlittableCopy<Class>(env); }
};

}  // namespace ScriptBindings

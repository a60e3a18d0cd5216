/*
 * Binds Tovik::TovikMobile for scripts as a type that cannot be constructed, made of four static
 * functions and two read-only values.
 */
#pragma once

#include "platform/tovik_mobile.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The item functions are three separate static entries for get, set and remove, and no object ties
// them together on the script side.
struct Tovik_TovikMobile_Wrap {
    using Class = Tovik::TovikMobile;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.TovikMobile";

    using Constructor = script::NoConstructor;
    using F_NativeGetItem = script::Static<"NativeGetItem", script::Fn<&Class::NativeGetItem>>;
    using F_NativeSetItem = script::Static<"NativeSetItem", script::Fn<&Class::NativeSetItem>>;
    using F_NativeRemoveItem = script::Static<"NativeRemoveItem", script::Fn<&Class::NativeRemoveItem>>;
    using F_GetDeviceID = script::Static<"GetDeviceID", script::Fn<&Class::GetDeviceID>>;
    using G_MobileCarrier = script::Getter<"MobileCarrier", &Class::MobileCarrier>;
    using G_Manufacturer = script::Getter<"Manufacturer", &Class::Manufacturer>;

    // MobileCarrier and Manufacturer are registered as getters with no setter beside them, so a
    // script can read them but not assign them.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_TovikMobile_Wrap, Constructor, F_NativeGetItem, F_NativeSetItem,
                                        F_NativeRemoveItem, F_GetDeviceID, G_MobileCarrier, G_Manufacturer>();
    }
};

}  // namespace ScriptBindings

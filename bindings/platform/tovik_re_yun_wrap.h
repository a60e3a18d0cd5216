/*
 * Binds Tovik::ReYun for scripts as eight static functions on a type that cannot be constructed.
 * Init has no entry, so a script cannot start the service through this type and can only use the
 * calls listed here.
 */
#pragma once

#include "platform/re_yun.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// A static class: construction is refused; Init is the consent start-up's. Every member has one form
// and reads its arguments by position.
struct Tovik_ReYun_Wrap {
    using Class = Tovik::ReYun;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ReYun";

    using Constructor = script::NoConstructor;
    using F_Login = script::Static<"Login", script::Fn<&Class::Login>>;
    using F_Register = script::Static<"Register", script::Fn<&Class::Register>>;
    using F_SetPaySuccess = script::Static<"SetPaySuccess", script::Fn<&Class::SetPaySuccess>>;
    using F_SetPayOrder = script::Static<"SetPayOrder", script::Fn<&Class::SetPayOrder>>;
    using F_SetAdShow = script::Static<"SetAdShow", script::Fn<&Class::SetAdShow>>;
    using F_SetAdClick = script::Static<"SetAdClick", script::Fn<&Class::SetAdClick>>;
    using F_SetAppDuration = script::Static<"SetAppDuration", script::Fn<&Class::SetAppDuration>>;
    using F_EnableLog = script::Static<"EnableLog", script::Fn<&Class::EnableLog>>;

    // Adding Init to this pack would open it to scripts and let them run it outside the consent
    // start-up. NoConstructor still has to be passed, as it fills the constructor's place.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ReYun_Wrap, Constructor, F_Login, F_Register, F_SetPaySuccess,
                                        F_SetPayOrder, F_SetAdShow, F_SetAdClick, F_SetAppDuration, F_EnableLog>();
    }
};

}  // namespace ScriptBindings

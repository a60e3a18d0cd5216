/*
 * Binds Tovik::AppleLogin for scripts as a type derived from engine::Behaviour, with three login
 * methods and three fields. The success and failure callbacks are among the fields, so a script
 * sets them directly on the bound members.
 */
#pragma once

#include "platform/apple_login.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Every member has one form and reads its arguments by position.
struct Tovik_AppleLogin_Wrap {
    using Class = Tovik::AppleLogin;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Tovik.AppleLogin";

    // An instance on no scene object.
    using Constructor = script::Constructor<Tovik_AppleLogin_Wrap, script::Fn<&engine::Object::Make<Class>>>;
    using M_ClearLogin = script::Method<"ClearLogin", script::Fn<&Class::ClearLogin>>;
    using M_TryLogin = script::Method<"TryLogin", script::Fn<&Class::TryLogin>>;
    using M_SignInWithApple = script::Method<"SignInWithApple", script::Fn<&Class::SignInWithApple>>;
    using P_Instance = script::Field<"Instance", &Class::Instance>;
    using P_OnLoginFailed = script::Field<"OnLoginFailed", &Class::OnLoginFailed>;
    using P_OnLoginSucceed = script::Field<"OnLoginSucceed", &Class::OnLoginSucceed>;

    // OnLoginFailed and OnLoginSucceed are entered as plain fields, with no add or remove methods
    // as event-style members would have.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_AppleLogin_Wrap, Constructor, M_ClearLogin, M_TryLogin, M_SignInWithApple,
                                        P_Instance, P_OnLoginFailed, P_OnLoginSucceed>();
    }
};

}  // namespace ScriptBindings

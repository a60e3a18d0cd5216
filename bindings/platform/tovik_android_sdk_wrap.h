/*
 * Binds Tovik::AndroidSDK for scripts as a type derived from engine::Behaviour. Each method entry
 * forwards to the C++ member of the same name on the instance the script calls it on. Instance is
 * bound as a field beside them, apart from the constructor, which makes a fresh object for each
 * call.
 */
#pragma once

#include "platform/android_sdk.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Every member has one form and reads its arguments by position.
struct Tovik_AndroidSDK_Wrap {
    using Class = Tovik::AndroidSDK;
    using Base = engine::Behaviour;
    // Scripts find the type by this text and not by the C++ name, so changing it breaks scripts
    // that use the old one.
    static constexpr script::FixedString FullName = "Tovik.AndroidSDK";

    // An instance on no scene object.
    using Constructor = script::Constructor<Tovik_AndroidSDK_Wrap, script::Fn<&engine::Object::Make<Class>>>;
    using M_Init = script::Method<"Init", script::Fn<&Class::Init>>;
    using M_AgreeAgreement = script::Method<"AgreeAgreement", script::Fn<&Class::AgreeAgreement>>;
    using M_SignIn = script::Method<"SignIn", script::Fn<&Class::SignIn>>;
    using M_SetUserInfo = script::Method<"SetUserInfo", script::Fn<&Class::SetUserInfo>>;
    using M_GetSignInResult = script::Method<"GetSignInResult", script::Fn<&Class::GetSignInResult>>;
    using M_Logout = script::Method<"Logout", script::Fn<&Class::Logout>>;
    using M_DeleteAccount = script::Method<"DeleteAccount", script::Fn<&Class::DeleteAccount>>;
    using M_OnExit = script::Method<"OnExit", script::Fn<&Class::OnExit>>;
    using M_Register = script::Method<"Register", script::Fn<&Class::Register>>;
    using M_HostFunc = script::Method<"HostFunc", script::Fn<&Class::HostFunc>>;
    using M_CJavaFunc = script::Method<"CJavaFunc", script::Fn<&Class::CJavaFunc>>;
    using P_Instance = script::Field<"Instance", &Class::Instance>;

    // No Behaviour member is listed here; the Base alias is this binding's only link to the parent
    // type.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_AndroidSDK_Wrap, Constructor, M_Init, M_AgreeAgreement, M_SignIn,
                                        M_SetUserInfo, M_GetSignInResult, M_Logout, M_DeleteAccount, M_OnExit,
                                        M_Register, M_HostFunc, M_CJavaFunc, P_Instance>();
    }
};

}  // namespace ScriptBindings

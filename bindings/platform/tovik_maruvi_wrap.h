/*
 * Binds Tovik::Maruvi for scripts as a set of nine static functions that are called on the type
 * itself. A constructor is registered too, but no instance method, property or field is, so an
 * instance offers a script nothing from this binding beyond its existence.
 */
#pragma once

#include "platform/maruvi.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Every member has one form and reads its arguments by position.
struct Tovik_Maruvi_Wrap {
    using Class = Tovik::Maruvi;
    using Base = void;
    // The F_ aliases wrap static functions: they take no receiver, and a script needs no object
    // before calling them.
    static constexpr script::FixedString FullName = "Tovik.Maruvi";

    using Constructor = script::Constructor<Tovik_Maruvi_Wrap, script::Fn<&script::New<Class>>>;
    using F_VerifySensitiveWords = script::Static<"VerifySensitiveWords", script::Fn<&Class::VerifySensitiveWords>>;
    using F_TriggerCrash = script::Static<"TriggerCrash", script::Fn<&Class::TriggerCrash>>;
    using F_PutUserData = script::Static<"PutUserData", script::Fn<&Class::PutUserData>>;
    using F_CheckRealNameAuth = script::Static<"CheckRealNameAuth", script::Fn<&Class::CheckRealNameAuth>>;
    using F_RealNameAuth = script::Static<"RealNameAuth", script::Fn<&Class::RealNameAuth>>;
    using F_LoginUser = script::Static<"LoginUser", script::Fn<&Class::LoginUser>>;
    using F_SwitchAccount = script::Static<"SwitchAccount", script::Fn<&Class::SwitchAccount>>;
    using F_VisitorBindAccount = script::Static<"VisitorBindAccount", script::Fn<&Class::VisitorBindAccount>>;
    using F_IsVisitor = script::Static<"IsVisitor", script::Fn<&Class::IsVisitor>>;

    // The constructor takes the second place in the pack, after the wrap type itself, and the
    // static functions follow.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_Maruvi_Wrap, Constructor, F_VerifySensitiveWords, F_TriggerCrash,
                                        F_PutUserData, F_CheckRealNameAuth, F_RealNameAuth, F_LoginUser,
                                        F_SwitchAccount, F_VisitorBindAccount, F_IsVisitor>();
    }
};

}  // namespace ScriptBindings

#pragma once

#include "platform/thinking.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// A static class: construction is refused; Init is the consent start-up's. Every member has one form
// and reads its arguments by position.
struct Tovik_Thinking_Wrap {
    using Class = Tovik::Thinking;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.Thinking";

    using Constructor = script::NoConstructor;
    using F_UserSetAccountId = script::Static<"UserSetAccountId", script::Fn<&Class::UserSetAccountId>>;
    using F_UserSetOnce = script::Static<"UserSetOnce", script::Fn<&Class::UserSetOnce>>;
    using F_UserSet = script::Static<"UserSet", script::Fn<&Class::UserSet>>;
    using F_UserAdd = script::Static<"UserAdd", script::Fn<&Class::UserAdd>>;
    using F_Logout = script::Static<"Logout", script::Fn<&Class::Logout>>;
    using F_SendEvent = script::Static<"SendEvent", script::Fn<&Class::SendEvent>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_Thinking_Wrap, Constructor, F_UserSetAccountId, F_UserSetOnce, F_UserSet,
                                        F_UserAdd, F_Logout, F_SendEvent>();
    }
};

}  // namespace ScriptBindings

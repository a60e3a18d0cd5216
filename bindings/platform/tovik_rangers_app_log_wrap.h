#pragma once

#include "platform/rangers_app_log.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// A static class: construction is refused; scripts may call Init too. Every member has one form
// and reads its arguments by position.
struct Tovik_RangersAppLog_Wrap {
    using Class = Tovik::RangersAppLog;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.RangersAppLog";

    using Constructor = script::NoConstructor;
    using F_Init = script::Static<"Init", script::Fn<&Class::Init>>;
    using F_SetUserId = script::Static<"SetUserId", script::Fn<&Class::SetUserId>>;
    using F_Register = script::Static<"Register", script::Fn<&Class::Register>>;
    using F_Purchase = script::Static<"Purchase", script::Fn<&Class::Purchase>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_RangersAppLog_Wrap, Constructor, F_Init, F_SetUserId, F_Register,
                                        F_Purchase>();
    }
};

}  // namespace ScriptBindings

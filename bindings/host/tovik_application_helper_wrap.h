/*
 * Gives scripts two static calls, Quit and Replay, bound straight to Tovik::ApplicationHelper;
 * with NoConstructor and a void Base there is no instance to make and no parent type to name.
 */
#pragma once

#include "host/application_helper.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_ApplicationHelper_Wrap {
    using Class = Tovik::ApplicationHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ApplicationHelper";

    using Constructor = script::NoConstructor;
    using F_Quit = script::Static<"Quit", script::Fn<&Class::Quit>>;
    using F_Replay = script::Static<"Replay", script::Fn<&Class::Replay>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ApplicationHelper_Wrap, Constructor, F_Quit, F_Replay>();
    }
};

}  // namespace ScriptBindings

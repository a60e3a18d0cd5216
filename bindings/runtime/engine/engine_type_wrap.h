#pragma once

// The run-time type as scripts see it: a registered type is named by its constructor
// (Host.Engine.Transform); these find one by full name and answer what the host knows of it.

#include <string>
#include <string_view>

#include "runtime/script/binding.h"

namespace ScriptBindings {

struct RuntimeTypeOps {
    // Null for a name without a registration.
    static script::HostTypeRef Find(std::string_view fullName) { return {script::HostTypes::FindByName(fullName)}; }
    static std::string NameOf(script::HostTypeRef type) { return type.Id ? script::HostTypes::NameOf(type.Id) : ""; }
    static bool IsAssignable(script::HostTypeRef from, script::HostTypeRef to) {
        return from.Id != 0 && to.Id != 0 && script::HostTypes::IsAssignable(from.Id, to.Id);
    }
};

struct Engine_Type_Wrap {
    using Class = RuntimeTypeOps;
    static constexpr script::FixedString FullName = "Engine.Type";
    using Constructor = script::NoConstructor;  // static
    using F_Find = script::Static<"Find", script::Fn<&Class::Find>>;
    using F_NameOf = script::Static<"NameOf", script::Fn<&Class::NameOf>>;
    using F_IsAssignable = script::Static<"IsAssignable", script::Fn<&Class::IsAssignable>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Type_Wrap, Constructor, F_Find, F_NameOf, F_IsAssignable>();
    }
};

}  // namespace ScriptBindings

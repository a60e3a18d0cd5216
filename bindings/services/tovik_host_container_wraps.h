#pragma once

// Bindings of the typed host arrays and lists that ArrayHelper and ListHelper make. Scripts cannot
// construct them; they read and write elements by index.

#include "runtime/script/binding.h"
#include "services/array_helper.h"
#include "services/list_helper.h"

namespace ScriptBindings {

// Arrays: Length, get, set. Lists: Count, get, set, Add.
template <class C, script::FixedString Name>
struct HostContainerWrap {
    using Class = C;
    using Base = void;
    static constexpr script::FixedString FullName = Name;
    using Constructor = script::NoConstructor;
    using M_get = script::Method<"get", script::Fn<&Class::Get>>;
    using M_set = script::Method<"set", script::Fn<&Class::Set>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        if constexpr (requires { &Class::Add; }) {
            return script::MakeRegisterInfo<HostContainerWrap, Constructor, script::Getter<"Count", &Class::Count>,
                                            M_get, M_set, script::Method<"Add", script::Fn<&Class::Add>>>();
        } else {
            return script::MakeRegisterInfo<HostContainerWrap, Constructor, script::Getter<"Length", &Class::Length>,
                                            M_get, M_set>();
        }
    }
};

using Tovik_IntArray_Wrap = HostContainerWrap<Tovik::IntArray, "Tovik.IntArray">;
using Tovik_StringArray_Wrap = HostContainerWrap<Tovik::StringArray, "Tovik.StringArray">;
using Tovik_FloatArray_Wrap = HostContainerWrap<Tovik::FloatArray, "Tovik.FloatArray">;
using Tovik_StringList_Wrap = HostContainerWrap<Tovik::StringList, "Tovik.StringList">;
using Tovik_IntList_Wrap = HostContainerWrap<Tovik::IntList, "Tovik.IntList">;
using Tovik_FloatList_Wrap = HostContainerWrap<Tovik::FloatList, "Tovik.FloatList">;

}  // namespace ScriptBindings

#pragma once

// Bindings of the typed host arrays and lists that ArrayHelper and ListHelper make. Scripts cannot
// construct them; they read and write elements by index.

#include "runtime/script/binding.h"
#include "services/array_helper.h"
#include "services/list_helper.h"

namespace ScriptBindings {

template <class A, script::FixedString Name>
struct HostArrayWrap {
    using Class = A;
    using Base = void;
    static constexpr script::FixedString FullName = Name;
    using Constructor = script::NoConstructor;
    using G_Length = script::Getter<"Length", &Class::Length>;
    using M_get = script::Method<"get", script::Fn<&Class::Get>>;
    using M_set = script::Method<"set", script::Fn<&Class::Set>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<HostArrayWrap, Constructor, G_Length, M_get, M_set>();
    }
};

template <class L, script::FixedString Name>
struct HostListWrap {
    using Class = L;
    using Base = void;
    static constexpr script::FixedString FullName = Name;
    using Constructor = script::NoConstructor;
    using G_Count = script::Getter<"Count", &Class::Count>;
    using M_get = script::Method<"get", script::Fn<&Class::Get>>;
    using M_set = script::Method<"set", script::Fn<&Class::Set>>;
    using M_Add = script::Method<"Add", script::Fn<&Class::Add>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<HostListWrap, Constructor, G_Count, M_get, M_set, M_Add>();
    }
};

using Tovik_IntArray_Wrap = HostArrayWrap<Tovik::IntArray, "Tovik.IntArray">;
using Tovik_StringArray_Wrap = HostArrayWrap<Tovik::StringArray, "Tovik.StringArray">;
using Tovik_FloatArray_Wrap = HostArrayWrap<Tovik::FloatArray, "Tovik.FloatArray">;
using Tovik_StringList_Wrap = HostListWrap<Tovik::StringList, "Tovik.StringList">;
using Tovik_IntList_Wrap = HostListWrap<Tovik::IntList, "Tovik.IntList">;
using Tovik_FloatList_Wrap = HostListWrap<Tovik::FloatList, "Tovik.FloatList">;

}  // namespace ScriptBindings

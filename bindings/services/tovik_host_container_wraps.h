#pragma once

// Bindings of the typed host arrays and lists: those ArrayHelper and ListHelper make, and the lists of
// the engine's asset kinds. Scripts read and write elements by index and may make their own.

#include "runtime/script/binding.h"
#include "services/array_helper.h"
#include "services/list_helper.h"

namespace ScriptBindings {

// Longest container a script may ask for.
inline constexpr std::int32_t MaxScriptContainerLength = 1 << 24;

// Arrays: Length, get, set. Lists: Count, get, set, Add. Containers no helper makes can be made by
// scripts (Constructible): an array of a length, each element the default; an empty list.
template <class C, script::FixedString Name, bool Constructible = false>
struct HostContainerWrap {
    using Class = C;
    using Base = void;
    static constexpr script::FixedString FullName = Name;
    static constexpr bool IsList = requires { &Class::Add; };
    using Element = typename std::remove_cvref_t<decltype(std::declval<Class&>().Items())>::value_type;
    static std::shared_ptr<Class> NewArray(std::int32_t length) {
        if (length < 0 || length > MaxScriptContainerLength)
            throw Tovik::ArgumentOutOfRangeException("Array length " + std::to_string(length) + " is out of range.");
        return std::make_shared<Class>(std::vector<Element>(static_cast<std::size_t>(length)));
    }
    static std::shared_ptr<Class> NewList() { return std::make_shared<Class>(std::vector<Element>()); }
    using Constructor = std::conditional_t<
        !Constructible, script::NoConstructor,
        std::conditional_t<IsList, script::Constructor<HostContainerWrap, script::Fn<&NewList>>,
                           script::Constructor<HostContainerWrap, script::Fn<&NewArray>>>>;
    using M_get = script::Method<"get", script::Fn<&Class::Get>>;
    using M_set = script::Method<"set", script::Fn<&Class::Set>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        if constexpr (IsList) {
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
using Tovik_BoolList_Wrap = HostContainerWrap<Tovik::BoolList, "Tovik.BoolList", true>;

}  // namespace ScriptBindings

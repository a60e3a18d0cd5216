/*
 * Offers scripts the array helper's creators in two styles: the three Creat...Array functions have
 * a single form each, while CreateInt, CreateString and CreateFloat are expanded into one overload
 * per argument count.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bindings/services/creators_by_count.h"
#include "runtime/script/binding.h"
#include "services/array_helper.h"

namespace ScriptBindings {

// The last number in CreatorsByCount is the largest count: 5 for ints and floats gives overloads
// of 1 to 5 values, and 6 for strings gives 1 to 6. Strings are optional, so single values may be
// null.
struct Tovik_ArrayHelper_Wrap {
    using Class = Tovik::ArrayHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ArrayHelper";

    using Constructor = script::NoConstructor;  // static class
    using F_CreatIntArray = script::Static<"CreatIntArray", script::Fn<&Class::CreatIntArray>>;
    using F_CreatStringArray = script::Static<"CreatStringArray", script::Fn<&Class::CreatStringArray>>;
    using F_CreatFloatArray = script::Static<"CreatFloatArray", script::Fn<&Class::CreatFloatArray>>;
    using F_CreateInt = CreatorsByCount<"CreateInt", IntsOf<Class>, std::int32_t, 5>;
    using F_CreateString = CreatorsByCount<"CreateString", StringsOf<Class>, std::optional<std::string>, 6>;
    using F_CreateFloat = CreatorsByCount<"CreateFloat", FloatsOf<Class>, float, 5>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ArrayHelper_Wrap, Constructor, F_CreatIntArray, F_CreatStringArray,
                                        F_CreatFloatArray, F_CreateInt, F_CreateString, F_CreateFloat>();
    }
};

}  // namespace ScriptBindings

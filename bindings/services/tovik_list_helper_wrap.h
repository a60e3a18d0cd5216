/*
 * Gives scripts the static creators of Tovik::ListHelper for int, string and float lists. String
 * elements are passed as optional strings, so a null element can be expressed, while ints and
 * floats have no such form. With no constructor bound, scripts can call the creators but cannot
 * make a ListHelper.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bindings/services/creators_by_count.h"
#include "runtime/script/binding.h"
#include "services/list_helper.h"

namespace ScriptBindings {

struct Tovik_ListHelper_Wrap {
    using Class = Tovik::ListHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ListHelper";

    using Constructor = script::NoConstructor;  // static class
    using F_CreateInt = CreatorsByCount<"CreateInt", IntsOf<Class>, std::int32_t, 5>;
    using F_CreateString = CreatorsByCount<"CreateString", StringsOf<Class>, std::optional<std::string>, 5>;
    using F_CreateFloat = CreatorsByCount<"CreateFloat", FloatsOf<Class>, float, 5>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ListHelper_Wrap, Constructor, F_CreateInt, F_CreateString,
                                        F_CreateFloat>();
    }
};

}  // namespace ScriptBindings

/*
 * Gives scripts the file helper's static functions for testing, deleting, reading and writing
 * files and for making directories. Only the byte writer needs an adapter; the rest bind the class
 * directly.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bindings/services/bytes_argument.h"
#include "runtime/script/binding.h"
#include "services/file_helper.h"
#include "services/file_text.h"

namespace ScriptBindings {

struct Tovik_FileHelper_Wrap {
    using Class = Tovik::FileHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.FileHelper";

    // Sits between the script's optional vector and the span the helper takes. The name hides
    // nothing, since the helper's function is called through Class.
    static void WriteAllBytes(const std::string& fileName, const std::optional<std::vector<std::uint8_t>>& content) {
        // The span points into content without copying it, so it must not be kept after this call.
        // Null arrives as nullopt, while an empty array arrives as a span of length 0.
        Class::WriteAllBytes(fileName, BytesArgument(content));
    }

    using Constructor = script::NoConstructor;  // static class
    using F_Exists = script::Static<"Exists", script::Fn<&Class::Exists>>;
    using F_Delete = script::Static<"Delete", script::Fn<&Class::Delete>>;
    using F_ReadAllText = script::Static<"ReadAllText", script::Fn<&Class::ReadAllText>>;
    using F_WriteAllText = script::Static<"WriteAllText", script::Fn<&Class::WriteAllText>>;
    using F_WriteAllBytes = script::Static<"WriteAllBytes", script::Fn<&WriteAllBytes>>;
    using F_CreateDirectory = script::Static<"CreateDirectory", script::Fn<&Class::CreateDirectory>>;
    using F_CreateText = script::Static<"CreateText", script::Fn<&Class::CreateText>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_FileHelper_Wrap, Constructor, F_Exists, F_Delete, F_ReadAllText,
                                        F_WriteAllText, F_WriteAllBytes, F_CreateDirectory, F_CreateText>();
    }
};

}  // namespace ScriptBindings

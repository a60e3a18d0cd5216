/*
 * Describes Tovik::FileText to the script runtime: a script constructs one from a single string,
 * writes text, lines, ints, bools and floats to it, and closes it. Close and the int, bool and
 * float writers bind straight to the native methods, while the two text writers pass through
 * static forwarders that accept an optional string.
 */
#pragma once

#include <optional>
#include <string>

#include "runtime/script/binding.h"
#include "services/file_text.h"

namespace ScriptBindings {

struct Tovik_FileText_Wrap {
    using Class = Tovik::FileText;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.FileText";

    // A null text writes nothing (WriteLine: the line end only).
    static void WriteText(Class& self, const std::optional<std::string>& text) { self.WriteText(text); }
    static void WriteLine(Class& self, const std::optional<std::string>& text) { self.WriteLine(text); }

    using Constructor = script::Constructor<Tovik_FileText_Wrap, script::Fn<&script::New<Class, std::string>>>;
    using M_Close = script::Method<"Close", script::Fn<&Class::Close>>;
    using M_WriteText = script::Method<"WriteText", script::Fn<&WriteText>>;
    using M_WriteLine = script::Method<"WriteLine", script::Fn<&WriteLine>>;
    using M_WriteInt = script::Method<"WriteInt", script::Fn<&Class::WriteInt>>;
    using M_WriteBool = script::Method<"WriteBool", script::Fn<&Class::WriteBool>>;
    using M_WriteFloat = script::Method<"WriteFloat", script::Fn<&Class::WriteFloat>>;

    // Registration gets just what is listed here, so a new alias must be added to the list as
    // well.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_FileText_Wrap, Constructor, M_Close, M_WriteText, M_WriteLine,
                                        M_WriteInt, M_WriteBool, M_WriteFloat>();
    }
};

}  // namespace ScriptBindings

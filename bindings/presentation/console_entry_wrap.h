/*
 * Binds Tovik::ConsoleEntry for scripts as a log record that can be created empty or copied from
 * another entry. Its four stored values are open as fields, while the two previews are read-only
 * getters answered by the class.
 */
#pragma once

#include <memory>

#include "presentation/console/console_entry.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// () or (entry or null); a null entry is a null-reference failure, other counts are refused.
struct Tovik_ConsoleEntry_Wrap {
    using Class = Tovik::ConsoleEntry;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ConsoleEntry";

    // DerefArgument turns the pointer into a reference and is where a null entry fails, before
    // anything is allocated for the copy. The result is a new object built by the copy
    // constructor, with its own shared ownership.
    static std::shared_ptr<Class> Copy(const Class* other) {
        return std::make_shared<Class>(script::DerefArgument(other));
    }

    using Constructor = script::Constructor<Tovik_ConsoleEntry_Wrap, script::Fn<&script::New<Class>>, script::Fn<&Copy>>;
    using M_Matches = script::Method<"Matches", script::Fn<&Class::Matches>>;
    using G_MessagePreview = script::Getter<"MessagePreview", &Class::MessagePreview>;
    using G_StackTracePreview = script::Getter<"StackTracePreview", &Class::StackTracePreview>;
    using P_Count = script::Field<"Count", &Class::Count>;
    using P_LogType = script::Field<"LogType", &Class::LogType>;
    using P_Message = script::Field<"Message", &Class::Message>;
    using P_StackTrace = script::Field<"StackTrace", &Class::StackTrace>;

    // The previews have no setter entry, so a script changes Message or StackTrace and leaves the
    // previews to the class.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ConsoleEntry_Wrap, Constructor, M_Matches, G_MessagePreview,
                                        G_StackTracePreview, P_Count, P_LogType, P_Message, P_StackTrace>();
    }
};

}  // namespace ScriptBindings

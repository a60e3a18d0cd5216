/*
 * Lets scripts create a cache record and read or write its modification mark, tag and bytes, with
 * all three bound directly as fields of the C++ class.
 */
#pragma once

#include "runtime/script/binding.h"
#include "services/archive_helper.h"

namespace ScriptBindings {

// Reached as Host.Tovik.ArchiveHelper.BufferCache. ArrayBuffer reads give a new ArrayBuffer each time.
struct Tovik_ArchiveHelper_BufferCache_Wrap {
    using Class = Tovik::ArchiveHelper::BufferCache;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ArchiveHelper.BufferCache";

    using Constructor = script::Constructor<Tovik_ArchiveHelper_BufferCache_Wrap, script::Fn<&script::New<Class>>>;
    using P_LastModified = script::Field<"LastModified", &Class::LastModified>;
    using P_ETag = script::Field<"ETag", &Class::ETag>;
    using P_ArrayBuffer = script::Field<"ArrayBuffer", &Class::ArrayBuffer>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // The fields are independent here: assigning ETag does not touch LastModified or
        // ArrayBuffer, so a script that replaces the bytes must update the other two itself.
        return script::MakeRegisterInfo<Tovik_ArchiveHelper_BufferCache_Wrap, Constructor, P_LastModified, P_ETag,
                                        P_ArrayBuffer>();
    }
};

}  // namespace ScriptBindings

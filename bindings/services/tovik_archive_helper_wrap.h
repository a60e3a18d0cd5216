/*
 * Exposes the archive's static functions to scripts. Calls that only take keys or return data bind
 * the class directly, while the three setters pass through small adapters that keep null distinct
 * from empty and turn byte vectors into spans.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/services/bytes_argument.h"
#include "runtime/script/binding.h"
#include "services/archive_helper.h"

namespace ScriptBindings {

// Every entry has one form: arguments are read by position, unchecked. Null texts and buffers reach the
// archive as missing values, which it refuses as the archive says.
struct Tovik_ArchiveHelper_Wrap {
    using Class = Tovik::ArchiveHelper;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.ArchiveHelper";

    static void SetBuffer(std::string_view saveKey, const std::optional<std::vector<std::uint8_t>>& arrayBuffer) {
        // BytesArgument borrows the vector's storage, so the span is valid only while arrayBuffer
        // lives, which covers this call. A null buffer becomes nullopt, but a buffer of 0 bytes
        // becomes a present span of length 0.
        Class::SetBuffer(saveKey, BytesArgument(arrayBuffer));
    }
    static void SetCacheBuffer(std::string_view saveKey, const std::optional<std::string>& lastModified,
                               const std::optional<std::string>& etag,
                               const std::optional<std::vector<std::uint8_t>>& arrayBuffer) {
        // Each of the three values can be null on its own, and is handed on that way; nothing is
        // filled in or dropped here.
        Class::SetCacheBuffer(saveKey, lastModified, etag, BytesArgument(arrayBuffer));
    }
    static void SetItem(std::string_view saveKey, const std::optional<std::string>& archiveData) {
        // The optional goes on unchanged, so a null text and an empty text remain two different
        // inputs for the archive.
        Class::SetItem(saveKey, archiveData);
    }

    using Constructor = script::Constructor<Tovik_ArchiveHelper_Wrap, script::Fn<&script::New<Class>>>;
    using F_GetArchivePath = script::Static<"GetArchivePath", script::Fn<&Class::GetArchivePath>>;
    using F_RemoveItem = script::Static<"RemoveItem", script::Fn<&Class::RemoveItem>>;
    using F_GetBuffer = script::Static<"GetBuffer", script::Fn<&Class::GetBuffer>>;
    using F_SetBuffer = script::Static<"SetBuffer", script::Fn<&SetBuffer>>;
    using F_SetCacheBuffer = script::Static<"SetCacheBuffer", script::Fn<&SetCacheBuffer>>;
    using F_GetCacheBuffer = script::Static<"GetCacheBuffer", script::Fn<&Class::GetCacheBuffer>>;
    using F_GetItem = script::Static<"GetItem", script::Fn<&Class::GetItem>>;
    using F_SetItem = script::Static<"SetItem", script::Fn<&SetItem>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_ArchiveHelper_Wrap, Constructor, F_GetArchivePath, F_RemoveItem,
                                        F_GetBuffer, F_SetBuffer, F_SetCacheBuffer, F_GetCacheBuffer, F_GetItem,
                                        F_SetItem>();
    }
};

}  // namespace ScriptBindings

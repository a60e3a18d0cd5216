#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovik {

// The game's save store: one file per key under "Archives/" of the persistent data folder. Every read
// goes to the file; every write replaces the whole file atomically, so a failed save leaves the
// previous one readable. Storage failures are logged and give the empty result. Main thread only: the
// operations share scratch memory, but no value they return refers to it.
class ArchiveHelper {
public:
    // What a cache buffer read gives back: two HTTP validators and the payload.
    class BufferCache {
    public:
        std::string LastModified;
        std::string ETag;
        std::vector<std::uint8_t> ArrayBuffer;
    };

    // Seed of the text scramble: part of the file format, never to change. It hides nothing from a
    // determined reader.
    static constexpr std::uint8_t EncryptValue = 0x6B;
    static constexpr std::string_view SaveFileExtension = ".bin";

    // Ends with "/Archives/".
    static std::string GetArchivePath();
    // Errors, a missing file among them, are ignored.
    static void RemoveItem(std::string_view saveKey);
    // nullopt when the key has no file or an empty one.
    static std::optional<std::vector<std::uint8_t>> GetBuffer(std::string_view saveKey);
    // A missing value throws.
    static void SetBuffer(std::string_view saveKey, std::optional<std::span<const std::uint8_t>> arrayBuffer);
    // A missing text or value throws; a header text over 65,535 UTF-8 bytes is a logged write failure.
    static void SetCacheBuffer(std::string_view saveKey, std::optional<std::string_view> lastModified,
                               std::optional<std::string_view> etag,
                               std::optional<std::span<const std::uint8_t>> arrayBuffer);
    // Null when the key has no file or an empty one; a file shorter than its header claims is a logged
    // read failure.
    static std::shared_ptr<BufferCache> GetCacheBuffer(std::string_view saveKey);
    // The empty text when there is none.
    static std::string GetItem(std::string_view saveKey);
    // No text (nullopt) is a logged write failure.
    static void SetItem(std::string_view saveKey, std::optional<std::string_view> archiveData);
};

}  // namespace Tovik

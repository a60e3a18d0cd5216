#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tovik {

class FileText;

// Plain file access for scripts, by path used as given. Every failure throws (IOException); nothing
// is caught or logged here.
class FileHelper {
public:
    FileHelper() = delete;

    // A file, not a folder; false for a missing, empty or unusable path.
    static bool Exists(const std::string& fileName);
    // A missing file is fine; a missing folder on the path, a folder, or no permission throws.
    static void Delete(const std::string& fileName);
    // A byte-order mark picks UTF-8, UTF-16 or UTF-32 and is dropped; without one the bytes are UTF-8.
    static std::string ReadAllText(const std::string& fileName);
    // The UTF-8 byte-order mark, then the text.
    static void WriteAllText(const std::string& fileName, std::string_view content);
    // Exactly these bytes; no array (nullopt) throws.
    static void WriteAllBytes(const std::string& fileName, std::optional<std::span<const std::uint8_t>> content);
    // With every missing parent; an existing folder is fine.
    static void CreateDirectory(const std::string& pathName);
    static std::shared_ptr<FileText> CreateText(const std::string& fileName);
};

}  // namespace Tovik

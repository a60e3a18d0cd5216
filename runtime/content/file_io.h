#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace content {

using Bytes = std::vector<std::uint8_t>;

// Whole-file read; none when the file is missing or unreadable.
std::optional<Bytes> ReadFileBytes(const std::filesystem::path& path);
// Writes through a temporary file in the same folder, flushed to disk and renamed over the target,
// so a failed write never leaves a truncated file where a complete one is expected. Creates missing
// folders. False on failure, with the reason in `error` when given.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

std::string BytesToString(std::span<const std::uint8_t> bytes);
Bytes StringToBytes(std::string_view text);

}  // namespace content

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace content {

// Lower-case hexadecimal SHA-256 of the bytes.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);
// Of a file's content; none when the file cannot be read.
std::optional<std::string> Sha256HexOfFile(const std::filesystem::path& path);

}  // namespace content

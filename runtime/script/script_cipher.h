#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/crypto/sealed_box.h"

namespace script {

// Enciphered script files: bytes sealed under the script's name with the script key, so a file
// renamed to another script is refused like a tampered one.
class ScriptCipher {
public:
    static constexpr std::size_t KeySize = crypto::SealedBox::KeySize;
    static constexpr std::size_t NonceSize = crypto::SealedBox::NonceSize;
    static constexpr std::size_t TagSize = crypto::SealedBox::TagSize;
    static constexpr uint8_t Format = crypto::SealedBox::Format;
    static constexpr std::size_t HeaderSize = crypto::SealedBox::HeaderSize;

    static std::vector<uint8_t> Encipher(std::string_view name, std::span<const uint8_t> plain,
                                         std::span<const uint8_t> key);
    // Throws engine::Exception naming the script when the bytes do not authenticate.
    static std::vector<uint8_t> Decipher(std::string_view name, std::span<const uint8_t> bytes,
                                         std::span<const uint8_t> key);
    static bool HasHeader(std::span<const uint8_t> bytes) { return crypto::SealedBox::HasHeader(bytes); }
};

}  // namespace script

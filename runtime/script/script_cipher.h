#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace script {

// Enciphered script files: "TVKS", format byte 1, a random 96-bit nonce, the AES-128-GCM ciphertext,
// then its 16-byte tag. The script's name is authenticated too, so a file renamed to another script
// is refused like a tampered one.
class ScriptCipher {
public:
    static constexpr std::size_t KeySize = 16;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;
    static constexpr uint8_t Format = 1;
    static constexpr std::size_t HeaderSize = 5;

    static std::vector<uint8_t> Encipher(std::string_view name, std::span<const uint8_t> plain,
                                         std::span<const uint8_t> key);
    // Throws engine::Exception naming the script when the bytes do not authenticate.
    static std::vector<uint8_t> Decipher(std::string_view name, std::span<const uint8_t> bytes,
                                         std::span<const uint8_t> key);
    static bool HasHeader(std::span<const uint8_t> bytes);
};

}  // namespace script

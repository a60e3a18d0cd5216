#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace crypto {

// Sealed bytes: "TVKS", format byte 1, a random 96-bit nonce, the AES-128-GCM ciphertext, then its
// 16-byte tag. The name is authenticated too, so bytes sealed under one name never open under another.
class SealedBox {
public:
    static constexpr std::size_t KeySize = 16;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;
    static constexpr std::uint8_t Format = 1;
    static constexpr std::size_t HeaderSize = 5;

    enum class Failure { None, NoHeader, UnknownFormat, Truncated, NotAuthentic };

    // Throws engine::Exception for a key of the wrong size or when no random nonce is to be had.
    static std::vector<std::uint8_t> Seal(std::string_view name, std::span<const std::uint8_t> plain,
                                          std::span<const std::uint8_t> key);
    // Nothing when the bytes do not open; `failure` says why. Throws for a key of the wrong size.
    static std::optional<std::vector<std::uint8_t>> Open(std::string_view name, std::span<const std::uint8_t> bytes,
                                                         std::span<const std::uint8_t> key,
                                                         Failure* failure = nullptr);
    static bool HasHeader(std::span<const std::uint8_t> bytes);
};

}  // namespace crypto

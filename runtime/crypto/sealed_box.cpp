/*
 * Encrypts and decrypts byte blocks with AES-128-GCM through OpenSSL's EVP calls. Seal and Open
 * mirror each other: cipher, nonce length, key with nonce, name, then payload, so a change of
 * layout or order in one needs the same in the other. Wrong key sizes and failed sealing throw,
 * while bytes that do not open give an empty result and a Failure value.
 */
#include "runtime/crypto/sealed_box.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <string>

#include "runtime/engine/exception.h"

namespace crypto {
namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'V', 'K', 'S'};

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// EVP takes the key as a bare pointer without a length, so a shorter span would be read past its
// end.
void checkKey(std::span<const std::uint8_t> key) {
    if (key.size() != SealedBox::KeySize)
        throw engine::Exception("a sealing key must be 16 bytes, got " + std::to_string(key.size()));
}

}  // namespace

bool SealedBox::HasHeader(std::span<const std::uint8_t> bytes) {
    // Asks for all five header bytes though it compares four, so Open may read the format byte at
    // index 4 afterwards.
    return bytes.size() >= HeaderSize && std::equal(kMagic, kMagic + 4, bytes.begin());
}

std::vector<std::uint8_t> SealedBox::Seal(std::string_view name, std::span<const std::uint8_t> plain,
                                          std::span<const std::uint8_t> key) {
    checkKey(key);
    // Sized once, so the pointers into it stay valid: 100 plain bytes give 5 + 12 + 100 + 16 =
    // 133.
    std::vector<std::uint8_t> out(HeaderSize + NonceSize + plain.size() + TagSize);
    std::copy(kMagic, kMagic + 4, out.begin());
    out[4] = Format;
    std::uint8_t* nonce = out.data() + HeaderSize;
    // Each call draws a new nonce, since GCM must not reuse one under the same key.
    if (RAND_bytes(nonce, static_cast<int>(NonceSize)) != 1) throw engine::Exception("no random nonce");
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    // The chain stops at the first step that fails. A null output pointer feeds the name in as
    // authenticated but unencrypted data, which has to come before the payload. The tag can be
    // fetched only after Final.
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const std::uint8_t*>(name.data()),
                                static_cast<int>(name.size())) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nonce + NonceSize, &len, plain.data(), static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), nonce + NonceSize + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize, out.data() + out.size() - TagSize) == 1;
    if (!ok) throw engine::Exception("sealing " + std::string(name) + " failed");
    return out;
}

std::optional<std::vector<std::uint8_t>> SealedBox::Open(std::string_view name, std::span<const std::uint8_t> bytes,
                                                         std::span<const std::uint8_t> key, Failure* failure) {
    checkKey(key);
    auto fail = [failure](Failure why) -> std::optional<std::vector<std::uint8_t>> {
        if (failure != nullptr) *failure = why;
        return std::nullopt;
    };
    // Clears what an earlier call may have left in the caller's variable.
    if (failure != nullptr) *failure = Failure::None;
    if (!HasHeader(bytes)) return fail(Failure::NoHeader);
    if (bytes[4] != Format) return fail(Failure::UnknownFormat);
    // The smallest size let through is 5 + 12 + 16 = 33 bytes; below that the unsigned subtraction
    // for bodySize would wrap around.
    if (bytes.size() < HeaderSize + NonceSize + TagSize) return fail(Failure::Truncated);
    const std::uint8_t* nonce = bytes.data() + HeaderSize;
    const std::uint8_t* body = nonce + NonceSize;
    const std::size_t bodySize = bytes.size() - HeaderSize - NonceSize - TagSize;
    // Copied because the control call takes a pointer to non-const data.
    std::vector<std::uint8_t> tag(bytes.end() - TagSize, bytes.end());
    std::vector<std::uint8_t> plain(bodySize);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const std::uint8_t*>(name.data()),
                                static_cast<int>(name.size())) == 1 &&
              EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, static_cast<int>(bodySize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1;
    int tail = 0;
    // The tag check happens in Final; nothing opened is handed out before it passes.
    if (!ok || EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &tail) != 1) return fail(Failure::NotAuthentic);
    return plain;
}

}  // namespace crypto

#include "runtime/script/script_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <string>

#include "runtime/engine/exception.h"

namespace script {
namespace {

constexpr uint8_t kMagic[4] = {'T', 'V', 'K', 'S'};

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

[[noreturn]] void refuse(std::string_view name, std::string_view why) {
    throw engine::Exception("script " + std::string(name) + " refused: " + std::string(why));
}

void checkKey(std::span<const uint8_t> key) {
    if (key.size() != ScriptCipher::KeySize)
        throw engine::Exception("script key must be 16 bytes, got " + std::to_string(key.size()));
}

}  // namespace

bool ScriptCipher::HasHeader(std::span<const uint8_t> bytes) {
    return bytes.size() >= HeaderSize && std::equal(kMagic, kMagic + 4, bytes.begin());
}

std::vector<uint8_t> ScriptCipher::Encipher(std::string_view name, std::span<const uint8_t> plain,
                                            std::span<const uint8_t> key) {
    checkKey(key);
    std::vector<uint8_t> out(HeaderSize + NonceSize + plain.size() + TagSize);
    std::copy(kMagic, kMagic + 4, out.begin());
    out[4] = Format;
    uint8_t* nonce = out.data() + HeaderSize;
    if (RAND_bytes(nonce, static_cast<int>(NonceSize)) != 1) throw engine::Exception("no random nonce");
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const uint8_t*>(name.data()),
                                static_cast<int>(name.size())) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nonce + NonceSize, &len, plain.data(),
                                static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), nonce + NonceSize + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagSize,
                                  out.data() + out.size() - TagSize) == 1;
    if (!ok) throw engine::Exception("enciphering script " + std::string(name) + " failed");
    return out;
}

std::vector<uint8_t> ScriptCipher::Decipher(std::string_view name, std::span<const uint8_t> bytes,
                                            std::span<const uint8_t> key) {
    checkKey(key);
    if (!HasHeader(bytes)) refuse(name, "not enciphered with the script key");
    if (bytes[4] != Format) refuse(name, "unknown cipher format " + std::to_string(bytes[4]));
    if (bytes.size() < HeaderSize + NonceSize + TagSize) refuse(name, "truncated");
    const uint8_t* nonce = bytes.data() + HeaderSize;
    const uint8_t* body = nonce + NonceSize;
    std::size_t bodySize = bytes.size() - HeaderSize - NonceSize - TagSize;
    std::vector<uint8_t> tag(bytes.end() - TagSize, bytes.end());
    std::vector<uint8_t> plain(bodySize);
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const uint8_t*>(name.data()),
                                static_cast<int>(name.size())) == 1 &&
              EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, static_cast<int>(bodySize)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1;
    int tail = 0;
    // The tag check happens in Final; nothing deciphered is handed out before it passes.
    if (!ok || EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &tail) != 1)
        refuse(name, "authentication failed (tampered, renamed, or enciphered with another key)");
    return plain;
}

}  // namespace script

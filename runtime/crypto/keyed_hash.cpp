/*
 * Computes an HMAC-SHA-256 in one OpenSSL call and throws when that call returns null or reports a
 * digest length other than the 32 bytes of the result.
 */
#include "runtime/crypto/keyed_hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "runtime/engine/exception.h"

namespace crypto {

std::array<std::uint8_t, 32> KeyedHash(std::string_view key, std::string_view message) {
    std::array<std::uint8_t, 32> out{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
             message.size(), out.data(), &length) == nullptr ||
        length != out.size())
        throw engine::Exception("HMAC-SHA-256 unavailable");
    return out;
}

}  // namespace crypto

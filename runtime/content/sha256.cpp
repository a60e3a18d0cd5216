/*
 * Computes SHA-256 digests as lowercase hex with OpenSSL, over bytes in memory or a file read in
 * chunks. Both paths feed the same hasher, so equal content gives equal text.
 */
#include "runtime/content/sha256.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>

namespace content {
namespace {

struct DigestDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

std::string toHex(const unsigned char* digest, unsigned length) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        // High half first, with leading zeros kept: the byte 0x0b becomes "0b", so 32 bytes give
        // 64 digits.
        out.push_back(digits[digest[i] >> 4]);
        out.push_back(digits[digest[i] & 15]);
    }
    return out;
}

// Takes data in as many pieces as needed, in order; Finish ends the digest, so each hasher serves
// one result.
class Hasher {
public:
    Hasher() : _ctx(EVP_MD_CTX_new()) {
        if (!_ctx || EVP_DigestInit_ex(_ctx.get(), EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 digest is not available");
    }
    void Add(const void* data, std::size_t size) { EVP_DigestUpdate(_ctx.get(), data, size); }
    std::string Finish() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned length = 0;
        EVP_DigestFinal_ex(_ctx.get(), digest, &length);
        return toHex(digest, length);
    }

private:
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> _ctx;
};

}  // namespace

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    Hasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Finish();
}

std::optional<std::string> Sha256HexOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Hasher hasher;
    std::vector<char> chunk(1 << 16);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually falls short and sets the fail state, yet its bytes count: 100000
        // bytes arrive as 65536 and then 34464.
        if (in.gcount() > 0) hasher.Add(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // A read error gives no digest, not that of a partial file.
    if (in.bad()) return std::nullopt;
    return hasher.Finish();
}

}  // namespace content

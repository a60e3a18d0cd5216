/*
 * Turns raw bytes into UTF-8 text, replacing what is malformed instead of failing. Decode copies
 * the input whole when IsValid accepts it; otherwise it walks the bytes with sequenceAt, keeping
 * good sequences and writing one U+FFFD per bad stretch. The UTF-16 and UTF-32 readers build
 * numbers with unitAt and pass them to Append, which does the encoding and swaps surrogates and
 * out-of-range values for U+FFFD. Nothing is kept between calls.
 */
#include "services/utf8.h"

#include <cstring>

namespace Tovik::Utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the valid sequence starting at i, or 0 with `bad` set to how many bytes the invalid
// maximal subpart covers.
std::size_t sequenceAt(std::span<const std::uint8_t> b, std::size_t i, char32_t& cp, std::size_t& bad) {
    std::uint8_t c = b[i];
    bad = 1;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t need;
    // Range of the first continuation byte, narrowed below for four lead bytes: E0 and F0 would
    // otherwise allow overlong forms, ED the surrogates D800 to DFFF, and F4 values above 10FFFF.
    // C0, C1 and F5 upwards are refused as leads.
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        cp = c & 0x0F;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        cp = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= b.size()) {
            bad = k;
            return 0;
        }
        std::uint8_t t = b[i + k];
        std::uint8_t l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (t < l || t > h) {
            // The byte that broke the sequence is not counted, since it may start the next
            // character. For E2 82 41 the loop stops at k = 2, so the caller skips two bytes and
            // reads 41 as "A".
            bad = k;
            return 0;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    return need + 1;
}

// Does no bounds check: the caller must make sure that i + width stays within b. The bytes 3D D8
// give 0xD83D in little-endian order and 0x3DD8 in big-endian.
std::uint32_t unitAt(std::span<const std::uint8_t> b, std::size_t i, std::size_t width, bool bigEndian) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
        std::uint32_t byte = b[i + k];
        v |= bigEndian ? byte << (8 * (width - 1 - k)) : byte << (8 * k);
    }
    return v;
}

}  // namespace

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsValid(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    char32_t cp;
    std::size_t bad;
    while (i < bytes.size()) {
        // Texts are mostly ASCII: skip it eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // The mask tests the top bit of all eight bytes at once, so the machine's byte order
            // does not matter. On a hit the code below steps through the word and comes back here
            // after each character.
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= bytes.size()) break;
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = sequenceAt(bytes, i, cp, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Decode(std::span<const std::uint8_t> bytes) {
    if (IsValid(bytes)) return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string out;
    out.reserve(bytes.size() + 8);
    std::size_t i = 0;
    char32_t cp;
    std::size_t bad;
    while (i < bytes.size()) {
        std::size_t n = sequenceAt(bytes, i, cp, bad);
        if (n == 0) {
            Append(out, kReplacement);
            i += bad;
        } else {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        }
    }
    return out;
}

std::string FromUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string out;
    // A 2-byte unit becomes at most 3 bytes of UTF-8, and a surrogate pair turns 4 bytes into 4,
    // so this covers all whole units.
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t units = bytes.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        std::uint32_t a = unitAt(bytes, 2 * u, 2, bigEndian);
        if (a >= 0xD800 && a <= 0xDBFF && u + 1 < units) {
            std::uint32_t b = unitAt(bytes, 2 * (u + 1), 2, bigEndian);
            if (b >= 0xDC00 && b <= 0xDFFF) {
                // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600; the extra ++u then skips the low half.
                Append(out, 0x10000 + ((a - 0xD800) << 10) + (b - 0xDC00));
                ++u;
                continue;
            }
        }
        Append(out, a);  // a lone surrogate is replaced by Append
    }
    if (bytes.size() % 2 != 0) Append(out, kReplacement);
    return out;
}

std::string FromUtf32(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t units = bytes.size() / 4;
    for (std::size_t u = 0; u < units; ++u) Append(out, unitAt(bytes, 4 * u, 4, bigEndian));
    if (bytes.size() % 4 != 0) Append(out, kReplacement);
    return out;
}

}  // namespace Tovik::Utf8

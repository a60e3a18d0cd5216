/*
 * Converts between UTF-8 bytes and 32-bit characters, so that callers can count and cut text by
 * character.
 */
#include "runtime/ui/text/utf8.h"

#include "runtime/engine/font.h"

namespace ui::utf8 {

std::u32string Decode(std::string_view text) {
    const auto chars = engine::DecodeUtf8(text);
    return std::u32string(chars.begin(), chars.end());
}

// The ranges pick one to four bytes; following bytes carry six bits each. U+20AC takes three: E2
// 82 AC.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    else
        out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

std::string Encode(std::u32string_view text) {
    std::string out;
    // One byte per character is the least needed; longer characters make the string grow.
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

}  // namespace ui::utf8

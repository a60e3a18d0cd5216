/*
 * Parses a restrict pattern into a list of inclusive code point ranges and a negation flag, and
 * tests characters against them. Parse strips the optional brackets and a leading ^, then reads
 * single characters and ranges in one pass.
 */
#include "runtime/ui/text/char_class.h"

#include <stdexcept>

#include "runtime/ui/text/utf8.h"

namespace ui {

CharClass CharClass::Parse(std::string_view pattern) {
    CharClass cc;
    cc._pattern = pattern;
    if (pattern.size() > MaxPatternBytes)
        throw std::invalid_argument("a restrict pattern is longer than " + std::to_string(MaxPatternBytes) + " bytes");
    std::u32string p = utf8::Decode(pattern);
    if (p.empty()) return cc;
    if (p.front() == U'[') {
        if (p.size() < 2 || p.back() != U']')
            throw std::invalid_argument("the restrict pattern \"" + std::string(pattern) + "\" opens [ without closing it");
        p = p.substr(1, p.size() - 2);
    }
    std::size_t i = 0;
    if (i < p.size() && p[i] == U'^') {
        cc._negated = true;
        ++i;
    }
    // Reads one character, resolving an escape, and steps past it. The caller has to make sure
    // that i is inside the pattern.
    auto next = [&](char32_t& out) {
        if (p[i] == U'\\') {
            if (++i >= p.size()) throw std::invalid_argument("the restrict pattern \"" + std::string(pattern) + "\" ends with a lone \\");
        } else if (p[i] == U'[' || p[i] == U']') {
            throw std::invalid_argument("the restrict pattern \"" + std::string(pattern) + "\" has an unescaped bracket (write \\[ or \\])");
        }
        out = p[i++];
    };
    while (i < p.size()) {
        char32_t low = 0;
        next(low);
        char32_t high = low;
        // A dash makes a range only with something after it: "a-z" is one range, while "a-" is the
        // two characters a and -. A single character is stored as a range of itself.
        if (i + 1 < p.size() && p[i] == U'-') {
            ++i;
            next(high);
            if (high < low) throw std::invalid_argument("the restrict pattern \"" + std::string(pattern) + "\" has a range that runs backwards");
        }
        cc._ranges.emplace_back(low, high);
    }
    return cc;
}

bool CharClass::Matches(char32_t c) const {
    // Without ranges every character passes, even when the pattern is a lone ^.
    if (_ranges.empty()) return true;
    bool in = false;
    for (const auto& [low, high] : _ranges)
        if (c >= low && c <= high) {
            in = true;
            break;
        }
    return in != _negated;
}

}  // namespace ui

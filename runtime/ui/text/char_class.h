#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// Which characters an input takes, written as a character class: "0-9a-fA-F", "[A-Z ]", "^<>" (a
// leading ^ takes every character but the listed ones); \ escapes the next character (\-, \], \\, \^).
// Empty: every character.
class CharClass {
public:
    static constexpr std::size_t MaxPatternBytes = 1024;

    CharClass() = default;
    // Throws std::invalid_argument naming what is wrong.
    static CharClass Parse(std::string_view pattern);

    bool Matches(char32_t c) const;
    bool IsEmpty() const { return _ranges.empty() && !_negated; }
    const std::string& Pattern() const { return _pattern; }

private:
    std::string _pattern;
    bool _negated = false;
    std::vector<std::pair<char32_t, char32_t>> _ranges;
};

}  // namespace ui

/*
 * Reorders text into the left-to-right sequence its characters are drawn in. Each line is handled
 * on its own: characters are classed as left, right or neutral, neutrals are settled from what
 * surrounds them, and neighbours of one class are gathered into runs. Right-to-left runs are then
 * reversed, and so is the order of the runs when the line's base direction is right-to-left. The
 * UTF-8 forms decode and go through the char32_t ones.
 */
#include "runtime/ui/text/right_to_left.h"

#include <algorithm>
#include <vector>

#include "runtime/ui/text/utf8.h"

namespace ui {

namespace {

enum class Dir { L, R, N };

// Digits count as left-to-right, so a line opening with a number has a left base even when Hebrew
// follows.
bool isLeftToRight(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c < 0x590) ||
           (c >= 0x900 && c < 0xFB1D && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F)) || c >= 0x10000;
}

Dir dirOf(char32_t c) {
    if (RightToLeft::IsRightToLeft(c)) return Dir::R;
    if (isLeftToRight(c)) return Dir::L;
    return Dir::N;
}

char32_t mirrored(char32_t c) {
    switch (c) {
        case U'(': return U')';
        case U')': return U'(';
        case U'[': return U']';
        case U']': return U'[';
        case U'{': return U'}';
        case U'}': return U'{';
        case U'<': return U'>';
        case U'>': return U'<';
        default: return c;
    }
}

std::u32string displayLine(std::u32string_view line) {
    if (!RightToLeft::ContainsRightToLeft(line)) return std::u32string(line);
    std::vector<Dir> dirs(line.size());
    Dir base = Dir::N;
    for (std::size_t i = 0; i < line.size(); ++i) {
        dirs[i] = dirOf(line[i]);
        if (base == Dir::N && dirs[i] != Dir::N) base = dirs[i];
    }
    // A neutral between two letters of one direction takes it; any other, the line's.
    for (std::size_t i = 0; i < line.size();) {
        if (dirs[i] != Dir::N) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && dirs[j] == Dir::N) ++j;
        // dirs[i - 1] is never neutral, because whole neutral stretches are skipped at once. At
        // either end of the line the base stands in for the missing neighbour.
        const Dir before = i > 0 ? dirs[i - 1] : base, after = j < line.size() ? dirs[j] : base;
        std::fill(dirs.begin() + static_cast<std::ptrdiff_t>(i), dirs.begin() + static_cast<std::ptrdiff_t>(j),
                  before == after ? before : base);
        i = j;
    }
    std::vector<std::u32string> runs;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t j = i;
        while (j < line.size() && dirs[j] == dirs[i]) ++j;
        std::u32string run(line.substr(i, j - i));
        if (dirs[i] == Dir::R) {
            std::reverse(run.begin(), run.end());
            // Reversing "(x)" gives ")x(", so the brackets are swapped to enclose the text again.
            for (char32_t& c : run) c = mirrored(c);
        }
        runs.push_back(std::move(run));
        i = j;
    }
    // With Hebrew letters a, b, the line "ab 12" has base R, and the space between R and L takes
    // it. The runs "ab " and "12" become " ba" and "12", and swapping them draws "12 ba".
    if (base == Dir::R) std::reverse(runs.begin(), runs.end());
    std::u32string out;
    for (const auto& run : runs) out += run;
    return out;
}

}  // namespace

bool RightToLeft::IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool RightToLeft::ContainsRightToLeft(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return IsRightToLeft(c); });
}

bool RightToLeft::ContainsRightToLeft(std::string_view text) {
    return ContainsRightToLeft(utf8::Decode(text));
}

std::u32string RightToLeft::ToDisplay(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find(U'\n', start);
        // The piece after the last break is handled too, so a trailing newline survives.
        out += displayLine(text.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start));
        if (nl == std::u32string_view::npos) break;
        out += U'\n';
        start = nl + 1;
    }
    return out;
}

std::string RightToLeft::ToDisplay(std::string_view text) {
    return utf8::Encode(ToDisplay(utf8::Decode(text)));
}

}  // namespace ui

#pragma once

#include <string>
#include <string_view>

namespace ui {

// Hebrew and Arabic text for display: which characters run right to left, and a line put into the order
// its characters are drawn in from left to right. Runs of Hebrew or Arabic letters are reversed (their
// brackets mirrored), numbers and Latin runs keep their order, and a line that starts (by its first
// letter) in a right-to-left script also lays its runs out from the right. Letter joining forms are
// not made.
class RightToLeft {
public:
    RightToLeft() = delete;

    static bool IsRightToLeft(char32_t c);
    static bool ContainsRightToLeft(std::u32string_view text);
    static bool ContainsRightToLeft(std::string_view text);
    // Lines keep their breaks; text without right-to-left letters comes back as it is.
    static std::u32string ToDisplay(std::u32string_view text);
    static std::string ToDisplay(std::string_view text);
};

}  // namespace ui

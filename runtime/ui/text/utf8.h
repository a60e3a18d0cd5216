#pragma once

#include <string>
#include <string_view>

namespace ui::utf8 {

// Broken sequences read as U+FFFD.
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t c);
std::string Encode(std::u32string_view text);

}  // namespace ui::utf8

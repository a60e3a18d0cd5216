#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/text/emoji.h"
#include "runtime/ui/text/text_layout.h"

namespace ui {

// The markup of rich texts: <b>, <i>, <u>, <color=#rrggbb[aa]>, <size=N>, <font=name>, <a href="...">,
// <img src="url" width="N" height="N"/> and <br/>, closed by </name>; &lt; &gt; &amp; &quot; &apos; and
// &#N; stand for their characters. Texts outside tags may hold emoji codes, drawn as their pictures.
class RichTextMarkup {
public:
    static constexpr std::size_t MaxBytes = 64 * 1024;
    static constexpr int MaxDepth = 32;
    static constexpr int MaxSize = TextFormat::MaxSize;

    struct Result {
        std::vector<TextElement> Elements;
        std::vector<std::string> Links;  // hrefs by link index
        // Empty when the markup is sound; else what is wrong and where (a byte offset).
        std::string Error;
    };

    static Result Parse(std::string_view markup, const TextFormat& format,
                        const std::map<std::string, Emoji>* emojies = nullptr);
    // The characters as plain text: one element in the format (no tags read).
    static std::vector<TextElement> Plain(std::string_view text, const TextFormat& format);
    // "#rrggbb" or "#rrggbbaa"; false for anything else.
    static bool ParseColor(std::string_view text, engine::Color& color);
};

}  // namespace ui

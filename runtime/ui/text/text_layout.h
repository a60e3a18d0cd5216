#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/text/text_format.h"

namespace ui {

class BaseFont;

// A piece of text to lay out: a run of characters in one format, or an inline picture (an image item's
// url) of a size; either may belong to a link.
struct TextElement {
    enum class Kind { Text, Image };
    Kind Type = Kind::Text;
    std::u32string Text;
    TextFormat Format;
    std::string Url;
    float Width = 0;
    float Height = 0;
    int Link = -1;
};

// Where a text goes: its box, how lines sit in it, wrapping and single-line, and the scale of the pixels
// it is drawn at (layout positions stay in box units).
struct LayoutOptions {
    float BoxWidth = 0;
    float BoxHeight = 0;
    TextFormat::AlignType Align = TextFormat::AlignType::Left;
    int VerticalAlign = 0;  // 0 top, 1 middle, 2 bottom
    bool WordWrap = false;
    bool SingleLine = false;
    float LineSpacing = 3;
    float Scale = 1;
};

// The elements laid out in lines: every character (a picture counts as one) with its place, every line
// with its extent, all in box units from the box's top-left corner (y down).
class TextLayout {
public:
    struct Char {
        char32_t Code = 0;
        int Element = 0;
        int Line = 0;
        float X = 0;       // the pen's position, the line's offset included
        float Advance = 0;  // with the letter spacing
        int Size = 0;       // pixels at the layout's scale
        std::shared_ptr<BaseFont> Font;
    };
    struct Line {
        float Y = 0;
        float Height = 0;
        float Ascent = 0;  // from the line's top to its baseline
        float X = 0;
        float Width = 0;
        int First = 0;
        int Count = 0;
    };

    static TextLayout Build(const std::vector<TextElement>& elements, const LayoutOptions& options);

    const std::vector<Char>& Chars() const { return _chars; }
    const std::vector<Line>& Lines() const { return _lines; }
    // The text's size (its widest line, its lines' height).
    float TextWidth() const { return _width; }
    float TextHeight() const { return _height; }
    const LayoutOptions& Options() const { return _options; }

    // The caret before character `index` (0..count): its top-left point and height.
    engine::Rect CaretAt(int index) const;
    // The caret index nearest to a point.
    int IndexAt(engine::Vector2 point) const;
    // The character under a point, or -1.
    int CharAt(engine::Vector2 point) const;
    // One rectangle per line the characters [start, end) cover.
    std::vector<engine::Rect> SelectionRects(int start, int end) const;

private:
    std::vector<Char> _chars;
    std::vector<Line> _lines;
    float _width = 0;
    float _height = 0;
    LayoutOptions _options;
};

}  // namespace ui

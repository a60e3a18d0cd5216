/*
 * Turns formatted text and inline pictures into positioned characters and lines, and answers
 * caret, hit and selection queries from the result. Build first measures each character, then cuts
 * the sequence into ranges, then stacks the ranges as lines, and last aligns them in the box. The
 * query methods only read the characters and lines that Build stored, so a change to the text or
 * the box needs a new Build. Fonts are measured in scaled pixels and divided back, which keeps
 * positions in box units.
 */
#include "runtime/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/font.h"
#include "runtime/ui/render/font_manager.h"

namespace ui {

namespace {

// One entry per laid-out character, at the same index as in _chars; the two lists must grow
// together.
struct Measured {
    float advance = 0;   // units
    float ascent = 0;    // units
    float descent = 0;   // units
};

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextElement>& elements, const LayoutOptions& options) {
    TextLayout layout;
    layout._options = options;
    // The font measures are divided by the scale below, so one that is not finite or not above
    // 0.001 is replaced by 1.
    const float scale = std::isfinite(options.Scale) && options.Scale > 1e-3f ? options.Scale : 1.0f;
    layout._options.Scale = scale;

    std::vector<Measured> measures;
    FontMetrics emptyLine{};  // the measures of a line without characters: the first format's
    bool haveEmptyLine = false;
    for (int e = 0; e < static_cast<int>(elements.size()); ++e) {
        const auto& el = elements[e];
        // The glyph size is rounded to whole pixels: size 15 at scale 1.5 gives 22.5, so 23 before
        // clamping.
        const int pixels = BaseFont::ClampSize(static_cast<int>(std::lround(el.Format.Size * scale)));
        auto font = FontManager::GetFont(el.Format.Font);
        if (font && !font->IsAlive()) font = nullptr;
        // Without a live font the line still gets a height: at 20 pixels, 16 above the baseline
        // and 4 below.
        FontMetrics m = font ? font->Metrics(pixels) : FontMetrics{pixels * 0.8f, pixels * 0.2f, static_cast<float>(pixels)};
        if (!haveEmptyLine) {
            emptyLine = m;
            haveEmptyLine = true;
        }
        if (el.Type == TextElement::Kind::Image) {
            // A picture stands on the baseline with its whole height as ascent, and takes one
            // index like a letter, so caret and selection indices count it.
            Char c{U'\uFFFC', e, 0, 0, std::max(0.0f, el.Width) + el.Format.LetterSpacing, pixels, nullptr};
            layout._chars.push_back(c);
            measures.push_back({c.Advance, std::max(0.0f, el.Height), 0});
            continue;
        }
        for (char32_t code : el.Text) {
            Char c{code, e, 0, 0, 0, pixels, font};
            // Line breaks keep an entry but no advance, not even letter spacing, so they never
            // widen a line.
            if (code != U'\n' && code != U'\r') c.Advance = (font ? font->Advance(code, pixels) / scale : 0) + el.Format.LetterSpacing;
            layout._chars.push_back(c);
            measures.push_back({c.Advance, m.Ascent / scale, m.Descent / scale});
        }
    }
    if (!haveEmptyLine) emptyLine = {18 * scale, 6 * scale, 24 * scale};

    // Lines as ranges of characters: a line break ends its line (and belongs to it), a character that
    // would pass the width moves down with the word it ends.
    const bool wrap = options.WordWrap && !options.SingleLine && options.BoxWidth > 0;
    std::vector<std::pair<int, int>> ranges;  // first, count
    const int n = static_cast<int>(layout._chars.size());
    int first = 0, breakAt = -1;
    float width = 0;
    // With a box of 100 and advances of 30, "a bcd" reaches 90 at "b"; "c" would make 120. If the
    // space gives the only break, the first line takes "a" and the space, and "b" moves down, so
    // the new line starts at 30 before "c" is added.
    for (int i = 0; i < n; ++i) {
        const char32_t c = layout._chars[i].Code;
        if (c == U'\n' && !options.SingleLine) {
            ranges.emplace_back(first, i + 1 - first);
            first = i + 1;
            breakAt = -1;
            width = 0;
            continue;
        }
        if (i > first) {
            const char32_t prev = layout._chars[i - 1].Code;
            // Records the latest place a line may start. After a space that holds for whatever
            // follows; elsewhere a character that may not begin a line, or a space, rules it out.
            if (prev == U' ' || ((engine::BreaksAroundCharacter(prev) || engine::BreaksAroundCharacter(c)) && !engine::ClosesLine(c) && c != U' ')) breakAt = i;
        }
        // Spaces never start a new line but run past the edge. The small tolerance keeps rounding
        // from wrapping text that just fits.
        if (wrap && c != U' ' && i > first && width + measures[i].advance > options.BoxWidth + 1e-3f) {
            // Without a break inside the line the word itself is cut before this character; i >
            // first guarantees that each line keeps at least one.
            const int end = breakAt > first ? breakAt : i;
            ranges.emplace_back(first, end - first);
            first = end;
            breakAt = -1;
            width = 0;
            for (int k = first; k < i; ++k) width += measures[k].advance;
        }
        width += measures[i].advance;
    }
    // Added even when empty, so a layout has at least one line and text ending in a line break
    // gets an empty last line for the caret.
    ranges.emplace_back(first, n - first);

    float y = 0;
    for (std::size_t li = 0; li < ranges.size(); ++li) {
        const auto [start, count] = ranges[li];
        Line line;
        line.First = start;
        line.Count = count;
        float ascent = 0, descent = 0, w = 0, trailing = 0;
        for (int k = start; k < start + count; ++k) {
            ascent = std::max(ascent, measures[k].ascent);
            descent = std::max(descent, measures[k].descent);
            w += measures[k].advance;
            // Spaces that end a line take no room in it.
            const char32_t c = layout._chars[k].Code;
            // Sums only the unbroken run at the end; any other character sets it back to 0, so
            // spaces between words count.
            trailing = (c == U' ' || c == U'\n') ? trailing + measures[k].advance : 0;
        }
        if (count == 0 || ascent + descent <= 0) {
            ascent = std::max(ascent, emptyLine.Ascent / scale);
            descent = std::max(descent, emptyLine.Descent / scale);
        }
        line.Ascent = ascent;
        line.Height = ascent + descent;
        line.Width = w - trailing;
        line.Y = y;
        // Spacing goes between lines but not after the last: three lines of 24 with spacing 3 make
        // 78.
        y += line.Height + (li + 1 < ranges.size() ? options.LineSpacing : 0);
        layout._width = std::max(layout._width, line.Width);
        layout._lines.push_back(line);
    }
    layout._height = y;

    // Across the box, and the block of lines within its height.
    const float blockY = options.VerticalAlign == 1   ? (options.BoxHeight - layout._height) / 2
                         : options.VerticalAlign == 2 ? options.BoxHeight - layout._height
                                                      : 0;
    for (int li = 0; li < static_cast<int>(layout._lines.size()); ++li) {
        auto& line = layout._lines[li];
        // Text taller than the box gives a negative shift when aligned to the middle or bottom, so
        // it starts above the box.
        line.Y += blockY;
        const float room = options.BoxWidth - line.Width;
        line.X = options.Align == TextFormat::AlignType::Center  ? room / 2
                 : options.Align == TextFormat::AlignType::Right ? room
                                                                 : 0;
        float x = line.X;
        for (int k = line.First; k < line.First + line.Count; ++k) {
            layout._chars[k].Line = li;
            layout._chars[k].X = x;
            x += measures[k].advance;
        }
    }
    return layout;
}

// An index where a line wraps gives the start of the lower line. The index after the last
// character has no entry of its own, so it is placed from the last line, at its start when that
// line is empty.
engine::Rect TextLayout::CaretAt(int index) const {
    if (_lines.empty()) return {0, 0, 1, 0};
    const int n = static_cast<int>(_chars.size());
    index = std::clamp(index, 0, n);
    if (index < n) {
        const auto& c = _chars[index];
        const auto& line = _lines[c.Line];
        return {c.X, line.Y, 1, line.Height};
    }
    const auto& line = _lines.back();
    float x = line.X;
    if (line.Count > 0) {
        const auto& last = _chars[line.First + line.Count - 1];
        x = last.X + last.Advance;
    }
    return {x, line.Y, 1, line.Height};
}

int TextLayout::IndexAt(engine::Vector2 p) const {
    if (_lines.empty()) return 0;
    // Points above the text fall to the first line, those below to the last, and a gap between
    // lines to the line above it.
    std::size_t li = 0;
    while (li + 1 < _lines.size() && p.y >= _lines[li + 1].Y) ++li;
    const auto& line = _lines[li];
    int end = line.First + line.Count;
    // The caret goes before a line break, never after it on the same line.
    if (line.Count > 0 && _chars[end - 1].Code == U'\n') --end;
    // The middle of a character decides the side: one at x 10 with advance 8 gives its own index
    // below 14 and the next from 14 on.
    for (int k = line.First; k < end; ++k)
        if (p.x < _chars[k].X + _chars[k].Advance / 2) return k;
    return end;
}

// Unlike IndexAt this does not look for the nearest: spacing between lines and room beside a line
// give -1.
int TextLayout::CharAt(engine::Vector2 p) const {
    for (const auto& line : _lines) {
        if (p.y < line.Y || p.y >= line.Y + line.Height) continue;
        for (int k = line.First; k < line.First + line.Count; ++k)
            if (p.x >= _chars[k].X && p.x < _chars[k].X + _chars[k].Advance) return k;
    }
    return -1;
}

std::vector<engine::Rect> TextLayout::SelectionRects(int start, int end) const {
    std::vector<engine::Rect> rects;
    const int n = static_cast<int>(_chars.size());
    start = std::clamp(start, 0, n);
    end = std::clamp(end, 0, n);
    if (start > end) std::swap(start, end);
    if (start == end) return rects;
    for (const auto& line : _lines) {
        // The part of the selection on this line: for lines [0, 5) and [5, 9), selecting 3 to 7
        // gives [3, 5) and [5, 7).
        const int a = std::max(start, line.First), b = std::min(end, line.First + line.Count);
        if (a >= b) continue;
        const float x0 = _chars[a].X;
        const auto& last = _chars[b - 1];
        const float x1 = last.X + (last.Code == U'\n' ? 0 : last.Advance);
        rects.push_back({x0, line.Y, std::max(0.0f, x1 - x0), line.Height});
    }
    return rects;
}

}  // namespace ui

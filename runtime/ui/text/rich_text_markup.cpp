/*
 * Reads markup into a flat list of styled text and picture elements, plus the hrefs of its links.
 * Parser walks the bytes once: plain characters and entities gather in _run, and a tag flushes
 * that run in the style on top of _stack before it pushes or pops a level. Elements carry their
 * complete format and link index, so nothing after the parser needs to know how tags were nested.
 * An error is thrown as a string and caught in Run, which then returns the message with no
 * elements or links.
 */
#include "runtime/ui/text/rich_text_markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "runtime/ui/text/utf8.h"

namespace ui {

namespace {

// Makes tag and attribute names match in either case, so <B> is closed by </b>. The cast matters:
// std::tolower is undefined for a negative char.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The whole text has to be a number in the range: "12px", "+5" and an empty text fail. On failure
// out keeps its value.
bool parseInt(std::string_view s, int low, int high, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < low || v > high) return false;
    out = v;
    return true;
}

// One tag as written, before its meaning is checked. <size=20> fills value, while <img src="x">
// fills attributes; the name is in lower case and has no slashes.
struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::string value;  // <name=value>
    std::vector<std::pair<std::string, std::string>> attributes;
};

class Parser {
public:
    Parser(std::string_view text, const TextFormat& format, const std::map<std::string, Emoji>* emojies)
        : _text(text), _emojies(emojies) {
        // The base level: the caller's format and no link. It is not popped, because a closing tag
        // needs at least two levels, so _stack.back() is valid throughout.
        _stack.push_back({"", format, -1});
    }

    // Moves the result out, so a Parser is good for one run.
    RichTextMarkup::Result Run() {
        if (_text.size() > RichTextMarkup::MaxBytes) {
            _result.Error = "the markup is longer than " + std::to_string(RichTextMarkup::MaxBytes) + " bytes";
            return std::move(_result);
        }
        try {
            std::size_t i = 0;
            while (i < _text.size()) {
                const char c = _text[i];
                if (c == '<') i = tag(i);
                else if (c == '&') i = entity(i);
                else {
                    // Copies up to the next special byte in one step. Both are ASCII, which does
                    // not occur inside a multi-byte UTF-8 character, so no character is split.
                    const std::size_t next = _text.find_first_of("<&", i);
                    _run += _text.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
                    i = next == std::string_view::npos ? _text.size() : next;
                }
            }
            // More than the base level left means an open tag; the innermost one is named.
            if (_stack.size() > 1) fail(_text.size(), "<" + _stack.back().name + "> is never closed");
            flush();
        } catch (const std::string& error) {
            // Drops what was read before the error, so that a caller does not show half a text.
            _result.Elements.clear();
            _result.Links.clear();
            _result.Error = error;
        }
        return std::move(_result);
    }

private:
    struct Level {
        std::string name;
        TextFormat format;
        int link;
    };

    // Throws a std::string, the type that Run catches. The position counts bytes, not characters.
    [[noreturn]] void fail(std::size_t at, const std::string& what) const { throw what + " (at byte " + std::to_string(at) + ")"; }

    // The collected characters as elements in the current format, emoji codes as their pictures.
    void flush() {
        if (_run.empty()) return;
        // The style the run was collected under, which is why flush has to come before a change of
        // _stack.
        const Level& top = _stack.back();
        std::u32string chars = utf8::Decode(_run);
        _run.clear();
        auto emit = [&](std::u32string piece) {
            if (piece.empty()) return;
            TextElement e;
            e.Text = std::move(piece);
            e.Format = top.format;
            e.Link = top.link;
            _result.Elements.push_back(std::move(e));
        };
        if (!_emojies || _emojies->empty()) {
            emit(std::move(chars));
            return;
        }
        // Compared as whole code points. Entities are already resolved in the run, so a code "<3"
        // is found in "&lt;3"; a code with a tag in its middle is not found, as the tag splits the
        // run.
        std::vector<std::pair<std::u32string, const Emoji*>> codes;
        for (const auto& [code, emoji] : *_emojies) {
            std::u32string c32 = utf8::Decode(code);
            // An empty code would match everywhere and advance by nothing, so the loop below would
            // not end.
            if (!c32.empty()) codes.emplace_back(std::move(c32), &emoji);
        }
        // The longest code that matches wins.
        std::sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        std::u32string piece;
        // With codes ":)" and ":))", the text "a:))b" becomes the text "a", the picture of ":))"
        // and the text "b".
        for (std::size_t i = 0; i < chars.size();) {
            const std::pair<std::u32string, const Emoji*>* hit = nullptr;
            for (const auto& code : codes)
                if (chars.compare(i, code.first.size(), code.first) == 0) {
                    hit = &code;
                    break;
                }
            if (!hit) {
                piece += chars[i++];
                continue;
            }
            emit(std::move(piece));
            // A moved-from string has an unspecified value, so it is cleared before it collects
            // again.
            piece.clear();
            image(hit->second->Url, hit->second->Width, hit->second->Height);
            i += hit->first.size();
        }
        emit(std::move(piece));
    }

    void image(const std::string& url, float width, float height) {
        const Level& top = _stack.back();
        TextElement e;
        e.Type = TextElement::Kind::Image;
        e.Url = url;
        e.Format = top.format;
        // A size of 0 takes the font size of the surrounding text: width 32 and no height in a
        // text of size 20 gives 32 by 20.
        e.Width = width > 0 ? width : static_cast<float>(top.format.Size);
        e.Height = height > 0 ? height : static_cast<float>(top.format.Size);
        e.Link = top.link;
        _result.Elements.push_back(std::move(e));
    }

    std::size_t entity(std::size_t at) {
        const std::size_t end = _text.find(';', at);
        // The limit of 12 bytes keeps a lone '&' from pairing with a semicolon much further on.
        // The longest numeric form needed, &#x10FFFF;, has its semicolon 9 bytes after the '&'.
        if (end == std::string_view::npos || end - at > 12) fail(at, "an '&' that starts no entity (write &amp;)");
        const std::string_view name = _text.substr(at + 1, end - at - 1);
        if (name == "lt") _run += '<';
        else if (name == "gt") _run += '>';
        else if (name == "amp") _run += '&';
        else if (name == "quot") _run += '"';
        else if (name == "apos") _run += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            int code = 0;
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // Refuses leftovers after the digits, zero, values past the end of Unicode and the
            // surrogate range, which encodes no character. &#65; and &#x41; both give "A".
            if (ec != std::errc() || p != digits.data() + digits.size() || code <= 0 || code > 0x10FFFF ||
                (code >= 0xD800 && code <= 0xDFFF))
                fail(at, "&" + std::string(name) + "; is no character");
            utf8::Append(_run, static_cast<char32_t>(code));
        } else {
            fail(at, "unknown entity &" + std::string(name) + ";");
        }
        return end + 1;
    }

    // Changes no parser state, so tag() can also use it to look at the </img> after a picture. On
    // return end is the index of the '>'.
    Tag readTag(std::size_t at, std::size_t& end) const {
        end = _text.find('>', at);
        if (end == std::string_view::npos) fail(at, "a '<' that starts no tag (write &lt;)");
        std::string_view body = _text.substr(at + 1, end - at - 1);
        Tag tag;
        if (!body.empty() && body[0] == '/') {
            tag.closing = true;
            body.remove_prefix(1);
        }
        if (!body.empty() && body.back() == '/') {
            tag.selfClosing = true;
            body.remove_suffix(1);
        }
        std::size_t i = 0;
        while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])))) ++i;
        tag.name = lower(body.substr(0, i));
        if (tag.name.empty()) fail(at, "a tag without a name");
        // Reads a value at k and moves k behind it. A quoted value may hold spaces and the other
        // kind of quote; an unquoted one ends at the next space.
        auto value = [&](std::size_t& k) {
            std::string v;
            if (k < body.size() && (body[k] == '"' || body[k] == '\'')) {
                const char q = body[k];
                const std::size_t close = body.find(q, k + 1);
                if (close == std::string_view::npos) fail(at, "an attribute value of <" + tag.name + "> is not closed");
                v = body.substr(k + 1, close - k - 1);
                k = close + 1;
            } else {
                const std::size_t s = k;
                while (k < body.size() && body[k] != ' ') ++k;
                v = body.substr(s, k - s);
            }
            return v;
        };
        if (i < body.size() && body[i] == '=') {
            ++i;
            tag.value = value(i);
        }
        while (i < body.size()) {
            if (body[i] == ' ' || body[i] == '\t') {
                ++i;
                continue;
            }
            const std::size_t s = i;
            while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-')) ++i;
            // A name has to be followed directly by '=', so a bare word or a space before the '='
            // is an error.
            if (s == i || i >= body.size() || body[i] != '=') fail(at, "attributes of <" + tag.name + "> are written name=\"value\"");
            std::string name = lower(body.substr(s, i - s));
            ++i;
            tag.attributes.emplace_back(std::move(name), value(i));
        }
        return tag;
    }

    std::size_t tag(std::size_t at) {
        std::size_t end = 0;
        const Tag t = readTag(at, end);
        // The text before the tag belongs to the style that was current there, so it is emitted
        // before the stack changes.
        flush();
        if (t.closing) {
            // Tags close in reverse order of opening: in <b><i>x</b> the innermost level is i, so
            // </b> is an error.
            if (_stack.size() < 2 || _stack.back().name != t.name)
                fail(at, "</" + t.name + "> closes no open <" + t.name + ">");
            _stack.pop_back();
            return end + 1;
        }
        // Finds the first attribute of that name, so a repeated one has no effect.
        auto attribute = [&](const char* name) -> const std::string* {
            for (const auto& [k, v] : t.attributes)
                if (k == name) return &v;
            return nullptr;
        };
        for (const auto& [k, v] : t.attributes) {
            // Tags missing from this table take no attributes, so a misspelt one is reported
            // instead of ignored.
            static const std::map<std::string, std::vector<std::string>> allowed{{"img", {"src", "width", "height"}}, {"a", {"href"}}};
            auto it = allowed.find(t.name);
            if (it == allowed.end() || std::find(it->second.begin(), it->second.end(), k) == it->second.end())
                fail(at, "<" + t.name + "> has no attribute " + k);
        }
        if (t.name == "br") {
            // A line break is a character in the run and opens no level.
            _run += '\n';
            if (!t.selfClosing) fail(at, "write <br/>");
            return end + 1;
        }
        if (t.name == "img") {
            const std::string* src = attribute("src");
            if (!src || src->empty()) fail(at, "<img> needs a src");
            int w = 0, h = 0;
            // A missing width stays 0, which image() replaces by the font size; the same holds for
            // the height.
            if (const auto* s = attribute("width"); s && !parseInt(*s, 0, 4096, w)) fail(at, "the width of <img> must be 0 to 4096");
            if (const auto* s = attribute("height"); s && !parseInt(*s, 0, 4096, h)) fail(at, "the height of <img> must be 0 to 4096");
            image(*src, static_cast<float>(w), static_cast<float>(h));
            // <img .../> or <img ...></img>
            if (!t.selfClosing) {
                // Without the closing slash, </img> has to follow at once, with not even a space
                // between. Both tags are consumed here, so no level is pushed for a picture.
                std::size_t closeEnd = 0;
                if (end + 1 >= _text.size() || _text[end + 1] != '<') fail(at, "write <img .../>");
                const Tag close = readTag(end + 1, closeEnd);
                if (!close.closing || close.name != "img") fail(at, "write <img .../>");
                return closeEnd + 1;
            }
            return end + 1;
        }
        if (t.selfClosing) fail(at, "<" + t.name + "/> holds no text");
        // The base level is counted in the size, so exactly MaxDepth tags can be open at once.
        if (static_cast<int>(_stack.size()) > RichTextMarkup::MaxDepth) fail(at, "tags nest deeper than " + std::to_string(RichTextMarkup::MaxDepth));
        // Starts as a copy of the parent, so styles add up and popping the level restores the old
        // one. In <color=#ff0000><b>x</b>y</color>, x is bold and red and y is just red.
        Level next{t.name, _stack.back().format, _stack.back().link};
        if (t.name == "b") next.format.Bold = true;
        else if (t.name == "i") next.format.Italic = true;
        else if (t.name == "u") next.format.Underline = true;
        else if (t.name == "color") {
            if (!RichTextMarkup::ParseColor(t.value, next.format.Color)) fail(at, "<color> takes #rrggbb or #rrggbbaa");
        } else if (t.name == "size") {
            if (!parseInt(t.value, 1, RichTextMarkup::MaxSize, next.format.Size))
                fail(at, "<size> takes a size of 1 to " + std::to_string(RichTextMarkup::MaxSize));
        } else if (t.name == "font") {
            if (t.value.empty()) fail(at, "<font> takes a font name");
            next.format.Font = t.value;
        } else if (t.name == "a") {
            const std::string* href = attribute("href");
            if (!href) fail(at, "<a> needs an href");
            // The index the new entry is about to get. Two links to the same href get separate
            // entries, and a link inside another takes its own index.
            next.link = static_cast<int>(_result.Links.size());
            _result.Links.push_back(*href);
            next.format.Underline = true;
        } else {
            fail(at, "unknown tag <" + t.name + ">");
        }
        // Checked after the names, so an unknown tag is reported as unknown and not for its value.
        if (t.name != "color" && t.name != "size" && t.name != "font" && !t.value.empty())
            fail(at, "<" + t.name + "> takes no value");
        _stack.push_back(std::move(next));
        return end + 1;
    }

    std::string_view _text;
    const std::map<std::string, Emoji>* _emojies;
    std::vector<Level> _stack;
    std::string _run;
    RichTextMarkup::Result _result;
};

}  // namespace

RichTextMarkup::Result RichTextMarkup::Parse(std::string_view markup, const TextFormat& format,
                                             const std::map<std::string, Emoji>* emojies) {
    return Parser(markup, format, emojies).Run();
}

// One element with the text untouched, or none for an empty text. Tags, entities and emoji codes
// stay as written.
std::vector<TextElement> RichTextMarkup::Plain(std::string_view text, const TextFormat& format) {
    std::vector<TextElement> out;
    if (text.empty()) return out;
    TextElement e;
    e.Text = utf8::Decode(text);
    e.Format = format;
    out.push_back(std::move(e));
    return out;
}

bool RichTextMarkup::ParseColor(std::string_view s, engine::Color& color) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 255, so the short form is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // Reads two hex digits at a time: #ff8000 runs for k = 0 to 2 and gives 255, 128, 0; the
    // nine-character form adds a fourth round for alpha.
    for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        auto [p, ec] = std::from_chars(s.data() + 1 + k * 2, s.data() + 3 + k * 2, v[k], 16);
        if (ec != std::errc() || p != s.data() + 3 + k * 2) return false;
    }
    // Assigned at the end, so a text that cannot be read leaves the caller's color as it was.
    color = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace ui

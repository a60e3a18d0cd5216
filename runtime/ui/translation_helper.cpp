/*
 * Keeps one table of translated texts, by package and key, and puts them into the JSON
 * descriptions of UI children. LoadFromXML runs a TableReader over the whole input and replaces
 * the table only once Read has returned, so refused input throws TranslationError and leaves the
 * earlier texts in place. TranslateChild builds keys from the item's id and the child's id or
 * name, looks them up under the package's name and hands back a changed copy through its out
 * parameter. The table has no lock, so a load must not overlap with lookups on another thread.
 */
#include "runtime/ui/translation_helper.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/ui/package.h"
#include "runtime/ui/package_item.h"

namespace ui {

namespace {

using Table = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

Table& table() {
    static Table t;
    return t;
}

// Reads the strings table: <translation> holding <package name="..."> elements holding
// <text key="...">...</text> elements. Comments, a declaration, character references and CDATA
// sections are read; document types, other elements and attributes are refused. Nothing nests
// deeper than those three levels, so the reader keeps a stack of at most three names.
class TableReader {
public:
    explicit TableReader(std::string_view xml) : _s(xml) {}

    Table Read() {
        if (_s.size() > TranslationHelper::MaxBytes)
            throw TranslationError("translation table: larger than " + std::to_string(TranslationHelper::MaxBytes) + " bytes");
        // Steps over a UTF-8 byte order mark, which would otherwise be refused as text outside a
        // text element.
        if (_s.substr(0, 3) == "\xEF\xBB\xBF") _at = 3;
        bool rootSeen = false, rootClosed = false;
        while (true) {
            // Each round takes the text up to the next '<' and then one piece of markup. Comments
            // and CDATA sections are tried before the bare "<!", since they begin with the same
            // two characters and would be refused with it.
            const std::size_t textStart = _at;
            while (_at < _s.size() && _s[_at] != '<') ++_at;
            if (_at > textStart) characters(_s.substr(textStart, _at - textStart));
            if (_at >= _s.size()) break;
            if (starts("<!--")) {
                skipPast("-->", "a comment is not closed");
            } else if (starts("<?")) {
                if (rootSeen) fail("a declaration belongs before the elements");
                skipPast("?>", "a declaration is not closed");
            } else if (starts("<![CDATA[")) {
                _at += 9;
                const std::size_t end = _s.find("]]>", _at);
                if (end == std::string_view::npos) fail("a CDATA section is not closed");
                if (_stack.size() != 3) fail("CDATA belongs inside a text element");
                // Appended without decode(), so "&amp;" in a CDATA section stays five characters.
                // Text before, inside and after the section adds up to one string.
                append(_s.substr(_at, end - _at));
                advanceTo(end + 3);
            } else if (starts("<!")) {
                fail("document types are not read");
            } else if (starts("</")) {
                endTag();
                // endTag has already popped the element, so an empty stack means the root has just
                // closed. Another element after that is refused, while comments and white space
                // may still follow.
                if (_stack.empty()) rootClosed = true;
            } else {
                if (rootClosed) fail("only one root element");
                if (!rootSeen && _stack.empty()) rootSeen = true;
                startTag();
                if (_stack.empty()) rootClosed = true;  // a self-closed root
            }
        }
        if (!rootSeen) fail("no <translation> element");
        if (!_stack.empty()) fail("<" + _stack.back() + "> is not closed");
        return std::move(_result);
    }

private:
    // Counts the line feeds before _at, and only when something fails. The line is where the
    // reader stands, which for bad text is the end of that stretch and not the character itself.
    [[noreturn]] void fail(const std::string& what) const {
        int line = 1;
        for (std::size_t i = 0; i < _at && i < _s.size(); ++i) line += _s[i] == '\n';
        throw TranslationError("translation table: line " + std::to_string(line) + ": " + what);
    }
    // Near the end substr returns fewer characters and the comparison is false. _at may equal the
    // size but must not pass it, or substr throws.
    bool starts(std::string_view prefix) const { return _s.substr(_at, prefix.size()) == prefix; }
    void advanceTo(std::size_t at) { _at = at; }
    void skipPast(std::string_view end, const char* error) {
        const std::size_t found = _s.find(end, _at);
        if (found == std::string_view::npos) fail(error);
        _at = found + end.size();
    }
    static bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool nameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':' || c == '.';
    }
    void skipSpace() {
        while (_at < _s.size() && space(_s[_at])) ++_at;
    }
    std::string name() {
        const std::size_t start = _at;
        while (_at < _s.size() && nameChar(_s[_at])) ++_at;
        if (_at == start) fail("a name is expected");
        return std::string(_s.substr(start, _at - start));
    }

    // Text between tags: kept inside <text>, only white space elsewhere.
    void characters(std::string_view text) {
        if (_stack.size() == 3) {
            append(decode(text));
            return;
        }
        for (char c : text)
            if (!space(c)) fail("text belongs inside a text element");
    }
    void append(std::string_view text) {
        // The limit is tested against the sum, as one text can arrive in several pieces, split by
        // comments or CDATA sections.
        if (_text.size() + text.size() > TranslationHelper::MaxTextBytes)
            fail("a text is longer than " + std::to_string(TranslationHelper::MaxTextBytes) + " bytes");
        _text.append(text);
    }

    std::string decode(std::string_view raw) const {
        std::string out;
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t end = raw.find(';', i);
            // The ';' may stand at most 12 places after the '&', so a bare '&' does not pair up
            // with a ';' far along the text. "&#x10FFFF;" needs 9.
            if (end == std::string_view::npos || end - i > 12) fail("an '&' starts no reference");
            const std::string_view ref = raw.substr(i + 1, end - i - 1);
            if (ref == "lt") out += '<';
            else if (ref == "gt") out += '>';
            else if (ref == "amp") out += '&';
            else if (ref == "quot") out += '"';
            else if (ref == "apos") out += '\'';
            else if (ref.size() > 1 && ref[0] == '#') codePoint(ref, out);
            else fail("unknown reference &" + std::string(ref) + ";");
            i = end;
        }
        return out;
    }
    void codePoint(std::string_view ref, std::string& out) const {
        // decode() comes here only with a '#' and at least one more character, so ref[1] exists.
        const bool hex = ref[1] == 'x' || ref[1] == 'X';
        const std::string_view digits = ref.substr(hex ? 2 : 1);
        if (digits.empty()) fail("an empty character reference");
        std::uint32_t cp = 0;
        for (char c : digits) {
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) fail("a character reference with a bad digit");
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
            // Tested after each digit, which also keeps cp from overflowing: a value that passes
            // gives at most 0x10FFFF * 16 + 15 in the next step, well inside 32 bits.
            if (cp > 0x10FFFF) fail("a character reference beyond Unicode");
        }
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) fail("a character reference to no character");
        // Writes UTF-8, with more bytes for larger values: 0x20AC is below 0x10000 and gives 0xE0
        // | 2, 0x80 | 2 and 0x80 | 0x2C, the bytes E2 82 AC.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    void startTag() {
        ++_at;  // '<'
        const std::string element = name();
        static const char* const expected[] = {"translation", "package", "text"};
        // Has to come before the next test, which uses the depth as an index into the three names.
        if (_stack.size() >= 3) fail("<" + element + "> cannot stand inside <text>");
        if (element != expected[_stack.size()])
            fail("<" + element + "> where <" + expected[_stack.size()] + "> belongs");
        std::map<std::string, std::string> attributes;
        bool selfClosed = false;
        while (true) {
            skipSpace();
            if (_at >= _s.size()) fail("<" + element + "> is not closed");
            if (starts("/>")) {
                _at += 2;
                selfClosed = true;
                break;
            }
            if (_s[_at] == '>') {
                ++_at;
                break;
            }
            const std::string attribute = name();
            skipSpace();
            if (_at >= _s.size() || _s[_at] != '=') fail("attribute \"" + attribute + "\" has no value");
            ++_at;
            skipSpace();
            if (_at >= _s.size() || (_s[_at] != '"' && _s[_at] != '\'')) fail("attribute \"" + attribute + "\" is not quoted");
            const char quote = _s[_at++];
            const std::size_t end = _s.find(quote, _at);
            if (end == std::string_view::npos) fail("attribute \"" + attribute + "\" is not closed");
            const std::string_view raw = _s.substr(_at, end - _at);
            // Tested on the raw text, so a '<' written as a reference is still accepted.
            if (raw.find('<') != std::string_view::npos) fail("attribute \"" + attribute + "\" holds '<'");
            if (!attributes.emplace(attribute, decode(raw)).second) fail("attribute \"" + attribute + "\" given twice");
            _at = end + 1;
        }
        // The depth before the push tells which element this is: 0 is the root, which takes no
        // attributes, 1 a package with its name, 2 a text with its key.
        const char* allowed = _stack.size() == 1 ? "name" : _stack.size() == 2 ? "key" : nullptr;
        for (const auto& [key, value] : attributes) {
            (void)value;
            if (!allowed || key != allowed) fail("<" + element + "> has no attribute \"" + key + "\"");
        }
        if (allowed && (!attributes.count(allowed) || attributes[allowed].empty()))
            fail("<" + element + "> needs a non-empty \"" + allowed + "\"");
        if (_stack.size() == 1) _package = attributes["name"];
        if (_stack.size() == 2) {
            _key = attributes["key"];
            if (_key.size() > TranslationHelper::MaxKeyBytes)
                fail("a key is longer than " + std::to_string(TranslationHelper::MaxKeyBytes) + " bytes");
            // Drops what the text before left here, since append() only adds to it.
            _text.clear();
        }
        _stack.push_back(element);
        // A self-closed text goes through close() as well and is stored as an empty string.
        if (selfClosed) close();
    }

    void endTag() {
        _at += 2;
        const std::string element = name();
        skipSpace();
        if (_at >= _s.size() || _s[_at] != '>') fail("</" + element + "> is not closed");
        ++_at;
        if (_stack.empty() || _stack.back() != element) fail("</" + element + "> closes nothing open");
        close();
    }

    void close() {
        if (_stack.size() == 3) {
            if (_entries >= TranslationHelper::MaxEntries)
                fail("more than " + std::to_string(TranslationHelper::MaxEntries) + " texts");
            // Two package elements with the same name share one entry, so their texts are merged
            // and a key repeated across them fails too. A package without texts gets no entry.
            auto& texts = _result[_package];
            if (!texts.emplace(_key, _text).second) fail("the key \"" + _key + "\" stands twice in package \"" + _package + "\"");
            ++_entries;
        }
        _stack.pop_back();
    }

    // Only a view: the caller's text must stay alive until Read returns. The table itself holds
    // copies.
    std::string_view _s;
    std::size_t _at = 0;
    std::vector<std::string> _stack;
    std::string _package, _key, _text;
    std::size_t _entries = 0;
    Table _result;
};

}  // namespace

void TranslationHelper::LoadFromXML(std::string_view xml) { table() = TableReader(xml).Read(); }

void TranslationHelper::Clear() { table().clear(); }

std::size_t TranslationHelper::Count() {
    std::size_t n = 0;
    for (const auto& [package, texts] : table()) n += texts.size();
    return n;
}

// The text is returned as a copy, so it stays valid after a later load or Clear.
std::optional<std::string> TranslationHelper::Get(const std::string& packageName, const std::string& key) {
    auto p = table().find(packageName);
    if (p == table().end()) return std::nullopt;
    auto t = p->second.find(key);
    if (t == p->second.end()) return std::nullopt;
    return t->second;
}

bool TranslationHelper::TranslateChild(const PackageItem& item, const nlohmann::json& child, nlohmann::json& out) {
    if (table().empty() || !child.is_object()) return false;
    auto package = item.GetPackage();
    if (!package) return false;
    auto texts = table().find(package->Name());
    if (texts == table().end()) return false;
    std::string childKey;
    // The id wins over the name, and an empty or non-string id counts as none. With item.Id "ab1"
    // and child id "n3" the base key becomes "ab1/n3".
    if (auto id = child.find("id"); id != child.end() && id->is_string()) childKey = id->get<std::string>();
    if (childKey.empty())
        if (auto n = child.find("name"); n != child.end() && n->is_string()) childKey = n->get<std::string>();
    if (childKey.empty()) return false;
    const std::string base = item.Id + "/" + childKey;
    auto lookup = [&](const std::string& key) -> const std::string* {
        auto it = texts->second.find(key);
        return it == texts->second.end() ? nullptr : &it->second;
    };

    nlohmann::json copy;
    bool changed = false;
    auto set = [&](const char* member, const std::string& text) {
        // The child is copied on the first hit only, so one without translations costs no copy.
        if (!changed) copy = child;
        changed = true;
        copy[member] = text;
    };
    const std::string kind = child.value("kind", std::string());
    // The key without a member names the child's main text.
    const char* main = kind == "component" || kind == "label" || kind == "comboBox" ? "title" : "text";
    if (const std::string* t = lookup(base)) set(main, *t);
    // Runs after the main text, so for a label the text under "ab1/n3/title" replaces the one
    // under "ab1/n3". A member the child lacks is added.
    for (const char* member : {"text", "title", "selectedTitle", "prompt"})
        if (const std::string* t = lookup(base + "/" + member)) set(member, *t);
    if (kind == "list") {
        // Entries are keyed by position from 0, with "ab1/n3/0" for the first, so a change of
        // their order in the description needs the same change in the keys.
        if (auto items = child.find("items"); items != child.end() && items->is_array())
            for (std::size_t i = 0; i < items->size(); ++i)
                if (const std::string* t = lookup(base + "/" + std::to_string(i))) {
                    if (!changed) copy = child;
                    changed = true;
                    if (copy["items"][i].is_object()) copy["items"][i]["title"] = *t;
                }
    }
    if (changed) out = std::move(copy);
    return changed;
}

}  // namespace ui

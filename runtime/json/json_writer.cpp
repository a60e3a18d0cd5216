/*
 * Builds JSON text in one growing string. Values and names first go through beforeValue, which
 * places the comma the innermost open container needs, and then append their own text. Begin and
 * End calls must pair up, and an object member needs Name before its value.
 */
#include "runtime/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace json {

void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// In {"a":1,"b":2}, Name for a finds false and sets it to true, Int for 1 only clears _afterName,
// and Name for b finds true and writes the comma.
void Writer::beforeValue() {
    if (_afterName) {
        _afterName = false;
        return;
    }
    if (!_hasValue.empty()) {
        if (_hasValue.back()) _out += ',';
        _hasValue.back() = true;
    }
}

void Writer::BeginObject() {
    beforeValue();
    _out += '{';
    _hasValue.push_back(false);
}

void Writer::EndObject() {
    _out += '}';
    if (!_hasValue.empty()) _hasValue.pop_back();
}

void Writer::BeginArray() {
    beforeValue();
    _out += '[';
    _hasValue.push_back(false);
}

void Writer::EndArray() {
    _out += ']';
    if (!_hasValue.empty()) _hasValue.pop_back();
}

void Writer::Name(std::string_view name) {
    beforeValue();
    AppendEscaped(_out, name);
    _out += ':';
    _afterName = true;
}

void Writer::Null() {
    beforeValue();
    _out += "null";
}

void Writer::Bool(bool value) {
    beforeValue();
    _out += value ? "true" : "false";
}

void Writer::Int(std::int64_t value) {
    beforeValue();
    _out += std::to_string(value);
}

namespace {
template <class F>
void appendNumber(std::string& out, F value) {
    // JSON has no NaN or infinities.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[64];
    // Without a format argument this gives the shortest digits that read back as the same F, at
    // most 24 characters for a double, so the buffer always suffices.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}
}  // namespace

void Writer::Number(double value) {
    beforeValue();
    appendNumber(_out, value);
}

void Writer::Single(float value) {
    beforeValue();
    appendNumber(_out, value);
}

void Writer::String(std::string_view value) {
    beforeValue();
    AppendEscaped(_out, value);
}

void Writer::Raw(std::string_view text) {
    beforeValue();
    _out += text;
}

}  // namespace json

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace json {

// Streaming JSON text writer. Commas and member separators are placed by the writer; callers only
// say what comes next.
class Writer {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Name(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Number(double value);
    // Shortest text that reads back as the same 32-bit float; never widened to double first.
    void Single(float value);
    void String(std::string_view value);
    // Already-formed JSON text, inserted as one value.
    void Raw(std::string_view json);

    const std::string& Text() const { return _out; }
    std::string Take() { return std::move(_out); }

private:
    void beforeValue();
    std::string _out;
    // One entry per open container: whether it already holds a value.
    std::vector<bool> _hasValue;
    bool _afterName = false;
};

void AppendEscaped(std::string& out, std::string_view text);

}  // namespace json

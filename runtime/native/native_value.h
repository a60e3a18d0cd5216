#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace native {

// One value crossing the native boundary. Null stands for a null text (an argument or a text result
// the native side left empty); NoValue for "no value", the result of a call that returns nothing.
struct NoValue {
    bool operator==(const NoValue&) const = default;
};
using Value = std::variant<NoValue, std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, std::string>;

// What a call expects back.
enum class ResultKind { None, Text, Bool, Int32, Int64, Float, Double };

const char* ResultKindName(ResultKind kind);

// Arguments as the callers hold them: texts (nullable or not), numbers, flags.
inline Value ToValue(const std::string& s) { return s; }
inline Value ToValue(std::string&& s) { return std::move(s); }
inline Value ToValue(const char* s) { return s ? Value(std::string(s)) : Value(nullptr); }
inline Value ToValue(std::string_view s) { return std::string(s); }
inline Value ToValue(const std::optional<std::string>& s) { return s ? Value(*s) : Value(nullptr); }
inline Value ToValue(std::nullptr_t) { return nullptr; }
inline Value ToValue(bool b) { return b; }
inline Value ToValue(std::int32_t i) { return i; }
inline Value ToValue(std::int64_t i) { return i; }
inline Value ToValue(float f) { return f; }
inline Value ToValue(double d) { return d; }

// One recorded call into the native layer.
struct Call {
    std::string ClassName;   // a native class ("com.tovik.sdk.TovikSDK") or a plug-in ("plugin:advert")
    std::string Member;      // method, or field for a field read
    std::vector<Value> Args;
    ResultKind Result = ResultKind::None;
    bool FieldRead = false;
    bool MainThread = true;  // made on the engine's main thread

    // The text argument at i; nullopt when it is null, absent or not text.
    std::optional<std::string> TextArg(std::size_t i) const;
};

// "com.tovik.sdk.Bugly.postError(\"msg\", \"trace\")", for test messages.
std::string Describe(const Call& call);

}  // namespace native

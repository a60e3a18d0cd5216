/*
 * Renders native calls and their values as text for messages, and reads text arguments back out of
 * a recorded call. Describe joins class and member and, for method calls, passes each argument
 * through a visitor over the Value variant.
 */
#include "runtime/native/native_value.h"

#include <cstdio>

namespace native {

const char* ResultKindName(ResultKind kind) {
    switch (kind) {
        case ResultKind::None: return "none";
        case ResultKind::Text: return "text";
        case ResultKind::Bool: return "bool";
        case ResultKind::Int32: return "int32";
        case ResultKind::Int64: return "int64";
        case ResultKind::Float: return "float";
        case ResultKind::Double: return "double";
    }
    return "?";
}

std::optional<std::string> Call::TextArg(std::size_t i) const {
    // An index past the end is a normal case, so callers need not check the argument count first.
    if (i >= Args.size()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&Args[i])) return *s;
    return std::nullopt;
}

namespace {
std::string describe(const Value& v) {
    // One overload per variant alternative, so no implicit conversion decides between them. The
    // suffixes keep types apart: an int32 5 prints as 5, an int64 5 as 5L.
    struct V {
        std::string operator()(NoValue) const { return "none"; }
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i) + "L"; }
        std::string operator()(float f) const { return std::to_string(f) + "f"; }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(V{}, v);
}
}  // namespace

std::string Describe(const Call& call) {
    std::string s = call.ClassName + "." + call.Member;
    if (call.FieldRead) return s;
    s += "(";
    // The separator goes before each argument but the first: a text msg, the number 3 and a null
    // give ("msg", 3, null).
    for (std::size_t i = 0; i < call.Args.size(); ++i) s += (i ? ", " : "") + describe(call.Args[i]);
    return s + ")";
}

}  // namespace native

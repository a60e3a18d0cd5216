#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/engine/exception.h"

namespace Tovik {

// A composite format that cannot be applied: a malformed item or format, or an item without an argument.
class FormatException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "FormatException"; }
};

// The host's run-time description of a type, as far as naming needs it. `Name` includes any
// enclosing types; `Namespace` is empty for a type outside every namespace.
struct TypeDescription {
    std::string Namespace;
    std::string Name;
    std::string FullName() const { return Namespace.empty() ? Name : Namespace + "." + Name; }
};

// One argument of composite formatting or concatenation. Numbers keep their width and signedness so
// that hexadecimal shows the two's complement of the argument's own type. Other types give their text
// at construction (a `ToString()` member, else `operator<<`), so their conversion runs before any
// formatting starts. Text arguments are viewed, not copied, except temporaries; keep text alive while
// the argument is in use.
class FormatArg {
public:
    enum class Type { Null, Bool, Signed, Unsigned, Float, Double, Text };

    FormatArg(std::nullptr_t) noexcept {}
    FormatArg(bool value) noexcept : _type(Type::Bool) { _number.b = value; }
    FormatArg(char value) : _type(Type::Text), _owned(1, value), _ownsText(true) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T value) noexcept : _type(std::is_signed_v<T> ? Type::Signed : Type::Unsigned), _bytes(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) _number.i = value;
        else _number.u = value;
    }
    FormatArg(float value) noexcept : _type(Type::Float) { _number.f = value; }
    FormatArg(double value) noexcept : _type(Type::Double) { _number.d = value; }
    FormatArg(const char* text) noexcept : _type(text ? Type::Text : Type::Null), _text(text ? text : "") {}
    FormatArg(std::string_view text) noexcept : _type(Type::Text), _text(text) {}
    FormatArg(const std::string& text) noexcept : _type(Type::Text), _text(text) {}
    FormatArg(std::string&& text) : _type(Type::Text), _owned(std::move(text)), _ownsText(true) {}
    template <class T>
        requires requires(const T& v) {
            { v.ToString() } -> std::convertible_to<std::string>;
        }
    FormatArg(const T& value) : _type(Type::Text), _owned(value.ToString()), _ownsText(true) {}
    template <class T>
        requires(!requires(const T& v) { v.ToString(); } && !std::is_arithmetic_v<T> &&
                 !std::is_convertible_v<const T&, std::string_view> &&
                 requires(std::ostream& os, const T& v) { os << v; })
    FormatArg(const T& value) : _type(Type::Text), _ownsText(true) {
        std::ostringstream os;
        os << value;
        _owned = std::move(os).str();
    }

    Type GetType() const noexcept { return _type; }
    bool Bool() const noexcept { return _number.b; }
    std::int64_t Signed() const noexcept { return _number.i; }
    std::uint64_t Unsigned() const noexcept { return _number.u; }
    float Float() const noexcept { return _number.f; }
    double Double() const noexcept { return _number.d; }
    // Size in bytes of the integer type the argument was made from.
    int Bytes() const noexcept { return _bytes; }
    std::string_view Text() const noexcept { return _ownsText ? std::string_view(_owned) : _text; }

private:
    Type _type = Type::Null;
    union {
        bool b;
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
    } _number{};
    int _bytes = 0;
    std::string_view _text;
    std::string _owned;
    bool _ownsText = false;
};

// Composite formatting: literal text with items {index[,alignment][:format]}; "{{" and "}}" stand for
// single braces. A positive alignment pads on the left to that many characters, a negative one on the
// right. Numbers take the standard formats D, E, F, G, N, P, R, X (a letter and an optional precision
// up to 99; "." and "," as separators) or a custom pattern of 0 # . , % E0 with quoted literals and ;
// sections; text ignores the format. Raises FormatException. Appends to `out`.
void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args);
// The text of one argument under a format, as an item would give it.
void AppendFormatted(std::string& out, const FormatArg& arg, std::string_view format);

// Formatting and concatenation through one shared builder, reused for the whole process (main thread
// only). Every operation empties the builder, writes into it and returns a copy of its text.
class StringHelper {
public:
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
    static std::string Format(std::string_view format, const FormatArg& arg0);
    static std::string Format(std::string_view format, const FormatArg& arg0, const FormatArg& arg1);
    static std::string Format(std::string_view format, const FormatArg& arg0, const FormatArg& arg1,
                              const FormatArg& arg2);

    // Text forms concatenated; a null argument adds nothing.
    static std::string Append(const FormatArg& value0);
    static std::string Append(const FormatArg& value0, const FormatArg& value1);
    static std::string Append(const FormatArg& value0, const FormatArg& value1, const FormatArg& value2);

    // The type's full name, then "." and `name` unless `name` is empty. Without a type it throws
    // TovikException "type为空".
    static std::string GetFullName(const TypeDescription* type, std::string_view name);

    // Capacity the shared builder has grown to; it never shrinks.
    static std::size_t BuilderCapacity();

private:
    static std::string& cachedStringBuilder();
    static std::string formatArgs(std::string_view format, std::span<const FormatArg* const> args);
};

}  // namespace Tovik

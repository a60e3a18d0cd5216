#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/json/converters.h"
#include "runtime/json/parse.h"

namespace json {

// Kind of a document node. Parsed numbers are Int when they fit 32 bits, Long when they fit 64,
// Double otherwise; Float only comes from wrapping a host float.
enum class Kind { None, Object, Array, String, Int, Long, Double, Float, Boolean };

const char* KindName(Kind kind);

// A node of a JSON document tree, held by value (copies are deep). Conversions are strict: each
// accepts its own kind only, except that both integer kinds convert to either integer width. A refused
// conversion or a wrong-kind access raises json::Error and changes nothing.
class Value {
public:
    Value() noexcept;
    Value(std::nullptr_t) noexcept : Value() {}
    Value(bool value) noexcept;
    Value(float value) noexcept;
    Value(double value) noexcept;
    Value(std::string value);
    Value(std::string_view value);
    Value(const char* value);
    // Integers take the narrowest integer kind of their type; an unsigned 64-bit value beyond the
    // 64-bit signed range cannot be wrapped and raises.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    Value(T value) : Value(integerKind<T>(value), static_cast<std::int64_t>(value)) {}

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    // Parses a whole text; invalid text, trailing content or nesting deeper than MaxDepth raises.
    static Value Parse(std::string_view text);
    static constexpr int MaxDepth = json::MaxDepth;

    Kind GetKind() const noexcept { return _kind; }
    bool IsObject() const noexcept { return _kind == Kind::Object; }
    bool IsArray() const noexcept { return _kind == Kind::Array; }
    bool IsString() const noexcept { return _kind == Kind::String; }
    bool IsInt() const noexcept { return _kind == Kind::Int; }
    bool IsLong() const noexcept { return _kind == Kind::Long; }
    bool IsDouble() const noexcept { return _kind == Kind::Double; }
    bool IsFloat() const noexcept { return _kind == Kind::Float; }
    bool IsBoolean() const noexcept { return _kind == Kind::Boolean; }
    bool IsNone() const noexcept { return _kind == Kind::None; }

    // Makes this node of the given kind. The same kind keeps the content; another kind starts from
    // that kind's empty value (0, false, "", no elements).
    void SetKind(Kind kind);

    // Long narrows to its low 32 bits.
    std::int32_t ToInt() const;
    std::int64_t ToLong() const;
    double ToDouble() const;
    float ToFloat() const;
    bool ToBool() const;
    const std::string& ToString() const;

    // Printed form of any node: a string's own text, numbers and booleans as written in JSON,
    // "" for None, and fixed placeholders for containers.
    std::string Text() const;
    static constexpr std::string_view ArrayText = "(JSON array)";
    static constexpr std::string_view ObjectText = "(JSON object)";

    // Elements of an array or members of an object; other kinds raise.
    std::size_t Count() const;
    // Element by position, in arrays and (in member order) objects.
    Value& operator[](std::size_t index);
    const Value& operator[](std::size_t index) const;
    // Member by name. A None node becomes an object and a missing member is added as None.
    Value& operator[](std::string_view key);
    // Member by name without adding; nullptr when missing or when this is not an object.
    const Value* Find(std::string_view key) const;
    const std::string& Key(std::size_t index) const;
    // Appends to an array; a None node becomes an array first.
    Value& Add(Value element);

    // JSON text; doubles and floats keep a decimal point so they read back as numbers with fractions.
    std::string ToJson() const;
    void Write(Writer& writer) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    template <class T>
    static Kind integerKind(T value) {
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
            return Kind::Int;
        } else {
            if constexpr (!std::is_signed_v<T> && sizeof(T) >= 8) {
                if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max()))
                    throw Error("integer out of the range of a JSON value");
            }
            return Kind::Long;
        }
    }
    Value(Kind integerKind, std::int64_t value) noexcept;

    struct Container;
    const Container& container(Kind kind, const char* what) const;
    Container& container(Kind kind, const char* what);

    Kind _kind = Kind::None;
    union {
        bool b;
        std::int32_t i;
        std::int64_t l;
        double d;
        float f;
    } _scalar{};
    std::string _string;
    std::unique_ptr<Container> _items;
};

}  // namespace json

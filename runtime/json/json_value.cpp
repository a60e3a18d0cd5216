/*
 * Holds a JSON value as a tagged tree, reads it from text and writes it back. The kind tag says
 * which store counts: a scalar, a string, or a container of child values that is allocated only
 * for arrays and objects. Parsing feeds the events of nlohmann's reader to a builder, which puts
 * each value into the innermost open container and hands over the root at the end. Writing walks
 * the tree recursively into a Writer. Getters are strict about the kind and raise Error on a
 * mismatch, while indexing by name or adding an element turns an empty value into an object or
 * array.
 */
#include "runtime/json/json_value.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace json {

namespace {
// With std::equal_to<> beside it, this lets the index be searched by string_view without building
// a std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
}  // namespace

// Arrays use `values` only; objects keep member names beside their values, in insertion order.
struct Value::Container {
    std::vector<Value> values;
    std::vector<std::string> keys;
    // Position of each name, so that index[keys[i]] == i. A new member must be added to all three
    // stores together.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Object: return "object";
        case Kind::Array: return "array";
        case Kind::String: return "string";
        case Kind::Int: return "int";
        case Kind::Long: return "long";
        case Kind::Double: return "double";
        case Kind::Float: return "float";
        case Kind::Boolean: return "boolean";
    }
    return "unknown";
}

namespace {
// Being noreturn, it lets the getters end on a call to it without a return value.
[[noreturn]] void refuse(const char* target, Kind kind) {
    throw Error(std::string("JSON value of kind ") + KindName(kind) + " is not " + target);
}

bool isContainer(Kind kind) { return kind == Kind::Array || kind == Kind::Object; }

// Writes the fewest digits that read back as the same value of type F, so 0.1f gives "0.1" and not
// its longer double form. The buffer is ample for that form. Callers sort out NaN and infinities
// first.
template <class F>
void appendShortest(std::string& out, F value, bool keepFraction) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    out += text;
    // Without the fraction 1.0 would be written as "1" and come back from parsing as an Int.
    if (keepFraction && text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// For display text rather than JSON: non-finite values are spelled out, and 2.0 appears as "2".
template <class F>
void appendNumberText(std::string& out, F value) {
    if (std::isnan(value)) out += "NaN";
    else if (std::isinf(value)) out += value < 0 ? "-Infinity" : "Infinity";
    else appendShortest(out, value, false);
}

template <class F>
void writeNumber(Writer& writer, F value) {
    if (!std::isfinite(value)) {
        writer.Null();  // JSON has no NaN or infinities
        return;
    }
    std::string text;
    appendShortest(text, value, true);
    writer.Raw(text);
}
}  // namespace

Value::Value() noexcept = default;
Value::Value(bool value) noexcept : _kind(Kind::Boolean) { _scalar.b = value; }
Value::Value(float value) noexcept : _kind(Kind::Float) { _scalar.f = value; }
Value::Value(double value) noexcept : _kind(Kind::Double) { _scalar.d = value; }
Value::Value(std::string value) : _kind(Kind::String), _string(std::move(value)) {}
Value::Value(std::string_view value) : Value(std::string(value)) {}
// Building a std::string from a null pointer is undefined, so null becomes an empty string value.
Value::Value(const char* value) : Value(std::string(value ? value : "")) {}

// The scalar member written must be the one that the getters read for this kind.
Value::Value(Kind integerKind, std::int64_t value) noexcept : _kind(integerKind) {
    if (integerKind == Kind::Int) _scalar.i = static_cast<std::int32_t>(value);
    else _scalar.l = value;
}

Value::Value(const Value& other) : _kind(other._kind), _scalar(other._scalar), _string(other._string) {
    // The container has a single owner, so a copy needs its own; copying its values repeats this
    // for the whole subtree.
    if (other._items) _items = std::make_unique<Container>(*other._items);
}

Value::Value(Value&& other) noexcept
    : _kind(other._kind), _scalar(other._scalar), _string(std::move(other._string)), _items(std::move(other._items)) {
    // The container has moved away, and an Array or Object tag left behind would make the
    // accessors follow a null pointer.
    other._kind = Kind::None;
}

Value& Value::operator=(const Value& other) {
    // The copy is finished before anything here is dropped, so assigning a value from inside this
    // tree works, and a failed copy leaves the old content in place.
    if (this != &other) *this = Value(other);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // `other` may live inside our own tree; detach it before dropping ours.
        Value taken(static_cast<Value&&>(other));
        _kind = taken._kind;
        _scalar = taken._scalar;
        _string = std::move(taken._string);
        _items = std::move(taken._items);
    }
    return *this;
}

Value::~Value() = default;

// Switching to another kind discards the content; asking for the current kind keeps it. This
// upholds the rule that a container exists exactly when the kind is Array or Object.
void Value::SetKind(Kind kind) {
    if (kind == _kind) return;
    _kind = kind;
    _scalar = {};
    _string.clear();
    _items = isContainer(kind) ? std::make_unique<Container>() : nullptr;
}

std::int32_t Value::ToInt() const {
    if (_kind == Kind::Int) return _scalar.i;
    // Only the low 32 bits are kept: 4294967297 gives 1.
    if (_kind == Kind::Long) return static_cast<std::int32_t>(_scalar.l);
    refuse("an integer", _kind);
}

std::int64_t Value::ToLong() const {
    if (_kind == Kind::Int) return _scalar.i;
    if (_kind == Kind::Long) return _scalar.l;
    refuse("an integer", _kind);
}

// Integers are not converted: parsed from text, 3 is an Int and raises Error here, while 3.0 is a
// Double.
double Value::ToDouble() const {
    if (_kind != Kind::Double) refuse("a double", _kind);
    return _scalar.d;
}

float Value::ToFloat() const {
    if (_kind != Kind::Float) refuse("a float", _kind);
    return _scalar.f;
}

bool Value::ToBool() const {
    if (_kind != Kind::Boolean) refuse("a boolean", _kind);
    return _scalar.b;
}

const std::string& Value::ToString() const {
    if (_kind != Kind::String) refuse("a string", _kind);
    return _string;
}

// Works for each kind without raising: an empty value gives an empty string, and containers give a
// fixed text instead of their content.
std::string Value::Text() const {
    std::string out;
    switch (_kind) {
        case Kind::None: break;
        case Kind::Object: out = ObjectText; break;
        case Kind::Array: out = ArrayText; break;
        case Kind::String: out = _string; break;
        case Kind::Int: out = std::to_string(_scalar.i); break;
        case Kind::Long: out = std::to_string(_scalar.l); break;
        case Kind::Double: appendNumberText(out, _scalar.d); break;
        case Kind::Float: appendNumberText(out, _scalar.f); break;
        case Kind::Boolean: out = _scalar.b ? "true" : "false"; break;
    }
    return out;
}

const Value::Container& Value::container(Kind kind, const char* what) const {
    if (_kind != kind) refuse(what, _kind);
    return *_items;
}

Value::Container& Value::container(Kind kind, const char* what) {
    if (_kind != kind) refuse(what, _kind);
    return *_items;
}

std::size_t Value::Count() const {
    if (!isContainer(_kind)) refuse("an array or an object", _kind);
    return _items->values.size();
}

// Objects can be indexed by number too, in the order their members were added.
const Value& Value::operator[](std::size_t index) const {
    if (!isContainer(_kind)) refuse("an array or an object", _kind);
    if (index >= _items->values.size())
        throw Error("JSON index " + std::to_string(index) + " out of range (count " +
                    std::to_string(_items->values.size()) + ")");
    return _items->values[index];
}

Value& Value::operator[](std::size_t index) {
    return const_cast<Value&>(static_cast<const Value&>(*this)[index]);
}

// Creates what is missing: on an empty value, v["a"]["b"] builds an object "a" holding an empty
// member "b". The reference lasts only until another member is added, since the vector of values
// may move as it grows.
Value& Value::operator[](std::string_view key) {
    if (_kind == Kind::None) SetKind(Kind::Object);
    Container& c = container(Kind::Object, "an object");
    if (auto it = c.index.find(key); it != c.index.end()) return c.values[it->second];
    // The size before the append is the position the new value is about to take.
    c.index.emplace(std::string(key), c.values.size());
    c.keys.emplace_back(key);
    return c.values.emplace_back();
}

// Unlike operator[], a lookup here adds nothing, and a value that is not an object simply gives
// null.
const Value* Value::Find(std::string_view key) const {
    if (_kind != Kind::Object) return nullptr;
    auto it = _items->index.find(key);
    return it == _items->index.end() ? nullptr : &_items->values[it->second];
}

const std::string& Value::Key(std::size_t index) const {
    const Container& c = container(Kind::Object, "an object");
    if (index >= c.keys.size()) throw Error("JSON member index " + std::to_string(index) + " out of range");
    return c.keys[index];
}

// The returned reference may be invalidated by the next Add to the same array.
Value& Value::Add(Value element) {
    if (_kind == Kind::None) SetKind(Kind::Array);
    return container(Kind::Array, "an array").values.emplace_back(std::move(element));
}

void Value::Write(Writer& writer) const {
    switch (_kind) {
        case Kind::None: writer.Null(); break;
        case Kind::Object:
            writer.BeginObject();
            for (std::size_t i = 0; i < _items->values.size(); ++i) {
                writer.Name(_items->keys[i]);
                _items->values[i].Write(writer);
            }
            writer.EndObject();
            break;
        case Kind::Array:
            writer.BeginArray();
            for (const Value& v : _items->values) v.Write(writer);
            writer.EndArray();
            break;
        case Kind::String: writer.String(_string); break;
        case Kind::Int: writer.Int(_scalar.i); break;
        case Kind::Long: writer.Int(_scalar.l); break;
        case Kind::Double: writeNumber(writer, _scalar.d); break;
        case Kind::Float: writeNumber(writer, _scalar.f); break;
        case Kind::Boolean: writer.Bool(_scalar.b); break;
    }
}

std::string Value::ToJson() const {
    Writer writer;
    Write(writer);
    return writer.Take();
}

// Kinds must match, so Int 1 differs from Double 1.0 and from Long 1. Member order counts as well,
// because the name lists are compared in sequence. A Double or Float holding NaN is unequal to
// itself.
bool operator==(const Value& a, const Value& b) {
    if (a._kind != b._kind) return false;
    switch (a._kind) {
        case Kind::None: return true;
        case Kind::Object: return a._items->keys == b._items->keys && a._items->values == b._items->values;
        case Kind::Array: return a._items->values == b._items->values;
        case Kind::String: return a._string == b._string;
        case Kind::Int: return a._scalar.i == b._scalar.i;
        case Kind::Long: return a._scalar.l == b._scalar.l;
        case Kind::Double: return a._scalar.d == b._scalar.d;
        case Kind::Float: return a._scalar.f == b._scalar.f;
        case Kind::Boolean: return a._scalar.b == b._scalar.b;
    }
    return false;
}

namespace {
// Builds the tree from the reader's events with an explicit stack, so deep input cannot overflow
// the call stack here; the depth limit keeps the later recursive walks bounded too.
class TreeBuilder {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    bool null() { return put(Value()); }
    bool boolean(bool v) { return put(Value(v)); }
    // Picks the narrower kind whenever the number fits in 32 bits; the reader reports negative
    // whole numbers here and the others through number_unsigned.
    bool number_integer(number_integer_t v) {
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return put(Value(static_cast<std::int32_t>(v)));
        return put(Value(static_cast<std::int64_t>(v)));
    }
    // 2147483647 becomes an Int, 2147483648 a Long, and 9223372036854775808, one past the signed
    // 64-bit range, a Double that may lose low digits.
    bool number_unsigned(number_unsigned_t v) {
        if (v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
            return put(Value(static_cast<std::int32_t>(v)));
        if (v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return put(Value(static_cast<std::int64_t>(v)));
        return put(Value(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) { return put(Value(static_cast<double>(v))); }
    bool string(string_t& v) { return put(Value(std::move(v))); }
    bool binary(binary_t&) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(Kind::Object); }
    bool key(string_t& k) {
        // Held until the member's value arrives. A nested container is placed under this name as
        // it opens, before its own names overwrite the field.
        _key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Kind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) { return fail(e.what()); }

    Value Take() {
        // A stored error takes precedence, so a half-built tree is not handed out. The root is
        // moved away, so this is to be called once.
        if (!_error.empty()) throw Error(_error);
        return std::move(_root);
    }

private:
    // Returning false tells the reader to stop; the message waits for Take.
    bool fail(std::string message) {
        _error = std::move(message);
        return false;
    }
    // Puts the value at the root when nothing is open, else into the innermost container, and
    // returns where it now lives so that open can push that address.
    Value* place(Value v) {
        if (_stack.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Value& parent = *_stack.back();
        // Repeated member names: the last one wins, in the first one's place.
        return parent.IsObject() ? &(parent[_key] = std::move(v)) : &parent.Add(std::move(v));
    }
    bool put(Value v) {
        place(std::move(v));
        return true;
    }
    bool open(Kind kind) {
        // The outermost container counts as level one. The check comes before placing, so the
        // stack never holds more than MaxDepth entries.
        if (static_cast<int>(_stack.size()) >= Value::MaxDepth) return fail("JSON nesting deeper than " + std::to_string(Value::MaxDepth));
        Value v;
        v.SetKind(kind);
        _stack.push_back(place(std::move(v)));
        return true;
    }
    bool close() {
        _stack.pop_back();
        return true;
    }

    Value _root;
    // Open containers, outermost first. The pointers stay good because only the last container
    // grows: its parent gets no new value, and so cannot move it, until it has been closed and
    // popped.
    std::vector<Value*> _stack;
    std::string _key;
    std::string _error;
};
}  // namespace

Value Value::Parse(std::string_view text) {
    TreeBuilder builder;
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    // Taken before ok is looked at, so that the builder's specific message is raised first; the
    // general one below is left for a failure that stored none.
    Value result = builder.Take();
    if (!ok) throw Error("invalid JSON text");
    return result;
}

}  // namespace json

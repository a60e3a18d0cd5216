#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/engine/exception.h"

namespace Tovik {

// An index or length outside what a host array or list allows.
class ArgumentOutOfRangeException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

// `index` as a position in a container of `count` elements; outside it raises.
std::size_t CheckedIndex(std::int32_t index, std::size_t count);

// A fixed-length host array. Scripts receive it as a host object (Length, get, set) and hand it back to
// host operations whose parameters are typed arrays.
template <class T>
class HostArray {
public:
    explicit HostArray(std::size_t length) : _items(length) {}
    explicit HostArray(std::vector<T> items) : _items(std::move(items)) {}

    std::int32_t Length() const { return static_cast<std::int32_t>(_items.size()); }
    const T& Get(std::int32_t index) const { return _items[CheckedIndex(index, _items.size())]; }
    void Set(std::int32_t index, T value) { _items[CheckedIndex(index, _items.size())] = std::move(value); }

    std::span<T> Items() { return _items; }
    std::span<const T> Items() const { return _items; }

private:
    std::vector<T> _items;
};

// CreateInt, CreateString and CreateFloat of the helpers: a new container C<T> of exactly the values
// given, in order (1 to 5 numbers, 1 to MaxStrings strings, which may be null).
template <template <class> class C, std::size_t MaxStrings>
class FilledCreators {
public:
    template <std::convertible_to<std::int32_t>... V>
        requires(sizeof...(V) >= 1 && sizeof...(V) <= 5)
    static std::shared_ptr<C<std::int32_t>> CreateInt(V... values) {
        return filled<std::int32_t>(values...);
    }
    template <std::convertible_to<std::optional<std::string>>... V>
        requires(sizeof...(V) >= 1 && sizeof...(V) <= MaxStrings)
    static std::shared_ptr<C<std::optional<std::string>>> CreateString(V... values) {
        return filled<std::optional<std::string>>(std::move(values)...);
    }
    template <std::convertible_to<float>... V>
        requires(sizeof...(V) >= 1 && sizeof...(V) <= 5)
    static std::shared_ptr<C<float>> CreateFloat(V... values) {
        return filled<float>(values...);
    }

private:
    template <class T, class... V>
    static std::shared_ptr<C<T>> filled(V&&... values) {
        return std::make_shared<C<T>>(std::vector<T>{T(std::forward<V>(values))...});
    }
};

using IntArray = HostArray<std::int32_t>;
using StringArray = HostArray<std::optional<std::string>>;  // elements may be null
using FloatArray = HostArray<float>;

// Typed host arrays made from script values (strings: up to six). Every call returns a new array.
class ArrayHelper : public FilledCreators<HostArray, 6> {
public:
    ArrayHelper() = delete;

    // All 0 (null for strings); a negative length raises.
    static std::shared_ptr<IntArray> CreatIntArray(std::int32_t length);
    static std::shared_ptr<StringArray> CreatStringArray(std::int32_t length);
    static std::shared_ptr<FloatArray> CreatFloatArray(std::int32_t length);
};

}  // namespace Tovik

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

// A new container of C holding exactly these values, each as a T.
template <class C, class T, class... V>
std::shared_ptr<C> MakeFilled(V&&... values) {
    return std::make_shared<C>(std::vector<T>{T(std::forward<V>(values))...});
}

using IntArray = HostArray<std::int32_t>;
using StringArray = HostArray<std::optional<std::string>>;  // elements may be null
using FloatArray = HostArray<float>;

// Typed host arrays made from script values. Every call returns a new array.
class ArrayHelper {
public:
    ArrayHelper() = delete;

    // All 0 (null for strings); a negative length raises.
    static std::shared_ptr<IntArray> CreatIntArray(std::int32_t length);
    static std::shared_ptr<StringArray> CreatStringArray(std::int32_t length);
    static std::shared_ptr<FloatArray> CreatFloatArray(std::int32_t length);

    // Exactly the values given, in order.
    template <std::convertible_to<std::int32_t>... V>
        requires(sizeof...(V) >= 1 && sizeof...(V) <= 5)
    static std::shared_ptr<IntArray> CreateInt(V... values) {
        return MakeFilled<IntArray, std::int32_t>(values...);
    }
    template <std::convertible_to<std::optional<std::string>>... V>
        requires(sizeof...(V) >= 1 && sizeof...(V) <= 6)
    static std::shared_ptr<StringArray> CreateString(V... values) {
        return MakeFilled<StringArray, std::optional<std::string>>(std::move(values)...);
    }
    template <std::convertible_to<float>... V>
        requires(sizeof...(V) >= 1 && sizeof...(V) <= 5)
    static std::shared_ptr<FloatArray> CreateFloat(V... values) {
        return MakeFilled<FloatArray, float>(values...);
    }
};

}  // namespace Tovik

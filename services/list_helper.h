#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "services/array_helper.h"

namespace Tovik {

// A growable host list. Scripts receive it as a host object (Count, get, set, Add) and hand it back to
// host operations whose parameters are typed lists.
template <class T>
class HostList {
public:
    HostList() = default;
    explicit HostList(std::vector<T> items) : _items(std::move(items)) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(_items.size()); }
    // By value for bool: its vector packs bits and has no element to refer to.
    std::conditional_t<std::is_same_v<T, bool>, bool, const T&> Get(std::int32_t index) const {
        return _items[CheckedIndex(index, _items.size())];
    }
    void Set(std::int32_t index, T value) { _items[CheckedIndex(index, _items.size())] = std::move(value); }
    void Add(T value) { _items.push_back(std::move(value)); }

    std::vector<T>& Items() { return _items; }
    const std::vector<T>& Items() const { return _items; }

private:
    std::vector<T> _items;
};

using IntList = HostList<std::int32_t>;
using StringList = HostList<std::optional<std::string>>;  // elements may be null
using FloatList = HostList<float>;
using BoolList = HostList<bool>;

// Typed host lists made from script values (strings: up to five). Every call returns a new list.
class ListHelper : public FilledCreators<HostList, 5> {
public:
    ListHelper() = delete;
};

}  // namespace Tovik

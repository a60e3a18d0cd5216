#pragma once

// The helpers' CreateInt/CreateString/CreateFloat take one to N values of one kind; their bindings offer
// one overload per count, so the count picks the overload and every value must be of that kind.

#include <cstddef>
#include <utility>

#include "runtime/script/binding.h"

namespace ScriptBindings {

template <class T, std::size_t>
using Repeated = T;

// Maker::Make<V...> forwards to the helper's creator of that many values.
template <script::FixedString Name, class Maker, class T, class Counts>
struct ByCountImpl;
template <script::FixedString Name, class Maker, class T, std::size_t... Count>
struct ByCountImpl<Name, Maker, T, std::index_sequence<Count...>> {
    template <std::size_t... I>
    static constexpr auto Creator(std::index_sequence<I...>) {
        return &Maker::template Make<Repeated<T, I>...>;
    }
    using Type = script::Static<Name, script::Fn<Creator(std::make_index_sequence<Count + 1>{})>...>;
};

// Makers over a helper class's three creators.
template <class Helper>
struct IntsOf {
    template <class... V>
    static auto Make(V... values) { return Helper::CreateInt(values...); }
};
template <class Helper>
struct StringsOf {
    template <class... V>
    static auto Make(V... values) { return Helper::CreateString(std::move(values)...); }
};
template <class Helper>
struct FloatsOf {
    template <class... V>
    static auto Make(V... values) { return Helper::CreateFloat(values...); }
};

// Static<Name> with overloads of 1 to Max parameters of type T.
template <script::FixedString Name, class Maker, class T, std::size_t Max>
using CreatorsByCount = typename ByCountImpl<Name, Maker, T, std::make_index_sequence<Max>>::Type;

}  // namespace ScriptBindings

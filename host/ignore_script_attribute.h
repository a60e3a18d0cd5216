#pragma once

#include <type_traits>

namespace Tovik {

// Marks a member that binding classes must not expose to scripts:
//   template <> struct Tovik::IgnoreScript<&Foo::Secret> : Tovik::IgnoreScriptAttribute {};
// Binding classes test ScriptVisible<&Member> before they expose a member.
struct IgnoreScriptAttribute : std::true_type {};

template <auto Member>
struct IgnoreScript : std::false_type {};

template <auto Member>
inline constexpr bool ScriptVisible = !IgnoreScript<Member>::value;

}  // namespace Tovik

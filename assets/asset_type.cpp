/*
 * Turns type keys into readable names for messages. The short form prefers the name of a
 * registered content kind and otherwise cuts the demangled C++ name; the "no type" key gives an
 * empty string.
 */
#include "assets/asset_type.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Tovik {
namespace {

std::string demangled(TypeKey type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace

std::string TypeFullName(TypeKey type) {
    if (type == content::AnyType()) return {};
    return demangled(type);
}

std::string TypeShortName(TypeKey type) {
    if (type == content::AnyType()) return {};
    if (const auto* kind = content::AssetKinds::Find(type)) return kind->Name;
    std::string full = demangled(type);
    // The last name outside template arguments.
    std::size_t start = 0;
    // For A::B<C::D> the cut falls after A:: and gives B<C::D>, since colons inside the angle
    // brackets are skipped.
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Tovik

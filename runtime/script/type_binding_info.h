#pragma once

#include <map>
#include <string>

#include <jsapi.h>

namespace script {

// A binding entry is a native the script engine calls directly: one native call per dispatch. The
// binding layer (binding.h) generates them; each runs its whole body under one error guard.
using MemberEntry = JSNative;
using ConstructorEntry = JSNative;

struct MethodKey {
    std::string Name;
    bool IsStatic = false;
    bool operator<(const MethodKey& other) const {
        return IsStatic != other.IsStatic ? IsStatic < other.IsStatic : Name < other.Name;
    }
};

struct PropertyRegisterInfo {
    bool IsStatic = false;
    MemberEntry Getter = nullptr;
    MemberEntry Setter = nullptr;
};

// The registration record of one script-visible host type.
struct TypeBindingInfo {
    bool BlittableCopy = false;
    ConstructorEntry Constructor = nullptr;  // none: every construction is refused
    std::map<MethodKey, MemberEntry> Methods;
    std::map<std::string, PropertyRegisterInfo> Properties;
};

}  // namespace script

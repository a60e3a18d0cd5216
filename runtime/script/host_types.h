#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace script {

// Process-wide id of a host type; 0 is "no type".
using TypeId = int32_t;

struct HostTypeInfo {
    TypeId id = 0;
    std::string fullName;             // "Tovik.JsEngine"; empty until declared
    std::type_index cpp{typeid(void)};
    TypeId base = 0;                  // nearest registered base class
    void* (*toBase)(void*) = nullptr; // this type's pointer -> base's pointer
    bool declared = false;
};

// The host type registry: one id per C++ type, with its full script name and registered base chain,
// which the argument tests use for assignability. Written under a lock, read from the script thread.
class HostTypes {
public:
    static TypeId Intern(std::type_index type);
    static TypeId Find(std::type_index type);  // 0 when never interned
    static TypeId FindByName(std::string_view fullName);
    static void Declare(TypeId id, std::string_view fullName, TypeId base, void* (*toBase)(void*));
    static const HostTypeInfo& Get(TypeId id);
    // For messages: the script name, or the host type's own name when it has none.
    static std::string NameOf(TypeId id);
    static bool IsAssignable(TypeId from, TypeId to);
    // `p` as a pointer of type `to`; nullptr when `from` is not `to` or one of its registered subclasses.
    static void* Upcast(void* p, TypeId from, TypeId to);
};

template <class T>
TypeId TypeIdOf() {
    static const TypeId id = HostTypes::Intern(typeid(std::remove_cv_t<T>));
    return id;
}

template <class T, class Base>
void* UpcastTo(void* p) {
    return static_cast<Base*>(static_cast<T*>(p));
}

// Declares T with its full name and nearest registered base (void for none); idempotent.
template <class T, class Base = void>
TypeId DeclareType(std::string_view fullName) {
    TypeId id = TypeIdOf<T>();
    if constexpr (std::is_void_v<Base>) {
        HostTypes::Declare(id, fullName, 0, nullptr);
    } else {
        static_assert(std::is_base_of_v<Base, T>, "a binding's base must be a base class of its class");
        HostTypes::Declare(id, fullName, TypeIdOf<Base>(), &UpcastTo<T, Base>);
    }
    return id;
}

// The most derived registered type of *p (as far as the registry knows) and the matching pointer.
template <class T>
std::pair<void*, TypeId> DynamicTypeOf(T* p) {
    using U = std::remove_cv_t<T>;
    U* q = const_cast<U*>(p);
    if constexpr (std::is_polymorphic_v<U>) {
        TypeId dyn = HostTypes::Find(typeid(*q));
        TypeId stat = TypeIdOf<U>();
        if (dyn != 0 && dyn != stat) {
            void* most = dynamic_cast<void*>(q);
            if (HostTypes::Upcast(most, dyn, stat) == static_cast<void*>(q)) return {most, dyn};
            // A base that scripts cannot see (no binding, so on no registered chain): the object is
            // still of its own registered type, and `most` points at it.
            if (!HostTypes::Get(stat).declared && HostTypes::Get(dyn).declared) return {most, dyn};
        }
    }
    return {static_cast<void*>(q), TypeIdOf<U>()};
}

}  // namespace script

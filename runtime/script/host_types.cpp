/*
 * Hands out small numeric ids for C++ types and answers questions about names and inheritance from
 * them. A type is first interned, which gives it an id, and may later be declared, which adds its
 * script name, base id and pointer conversion. IsAssignable and Upcast then follow the base ids
 * upwards until they meet the wanted type or a type without a base.
 */
#include "runtime/script/host_types.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace script {
namespace {

struct Registry {
    std::mutex lock;
    std::deque<HostTypeInfo> types;  // index = id - 1; deque keeps references stable
    std::unordered_map<std::type_index, TypeId> byType;
    std::unordered_map<std::string, TypeId> byName;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

TypeId HostTypes::Intern(std::type_index type) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.byType.find(type);
    if (it != r.byType.end()) return it->second;
    HostTypeInfo info;
    // Ids start at 1 because 0 means no type: the first type interned gets 1 and sits at index 0.
    info.id = static_cast<TypeId>(r.types.size() + 1);
    info.cpp = type;
    r.types.push_back(std::move(info));
    r.byType.emplace(type, r.types.back().id);
    return r.types.back().id;
}

TypeId HostTypes::Find(std::type_index type) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? 0 : it->second;
}

TypeId HostTypes::FindByName(std::string_view fullName) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.byName.find(std::string(fullName));
    return it == r.byName.end() ? 0 : it->second;
}

void HostTypes::Declare(TypeId id, std::string_view fullName, TypeId base, void* (*toBase)(void*)) {
    auto& r = registry();
    std::lock_guard guard(r.lock);
    // The id must come from Intern; at() throws std::out_of_range for 0 or an id past the end.
    auto& info = r.types.at(static_cast<std::size_t>(id - 1));
    // The first declaration wins, so repeating it with another name or base changes nothing.
    if (info.declared) return;
    info.fullName = std::string(fullName);
    info.base = base;
    info.toBase = toBase;
    info.declared = true;
    r.byName.emplace(info.fullName, id);
}

const HostTypeInfo& HostTypes::Get(TypeId id) {
    // An id out of range gets this empty entry, whose id and base are 0, so loops over ids or
    // bases end there.
    static const HostTypeInfo none;
    auto& r = registry();
    if (id <= 0 || static_cast<std::size_t>(id) > r.types.size()) return none;
    return r.types[static_cast<std::size_t>(id - 1)];
}

std::string HostTypes::NameOf(TypeId id) {
    const HostTypeInfo& info = Get(id);
    if (!info.fullName.empty()) return info.fullName;
    if (info.cpp == typeid(void)) return "an unknown type";
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.cpp.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.cpp.name();
    // __cxa_demangle allocates with malloc, so the buffer is freed here after the copy; free
    // accepts null.
    std::free(demangled);
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            // Skips the second colon, so "a::B" becomes "a.B".
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

bool HostTypes::IsAssignable(TypeId from, TypeId to) {
    for (TypeId t = from; t != 0; t = Get(t).base)
        if (t == to) return true;
    return false;
}

void* HostTypes::Upcast(void* p, TypeId from, TypeId to) {
    for (TypeId t = from; t != 0;) {
        if (t == to) return p;
        const auto& info = Get(t);
        if (info.base == 0 || !info.toBase) return nullptr;
        // Each step converts the pointer too, since a base subobject may lie at another offset
        // than the whole object.
        p = info.toBase(p);
        t = info.base;
    }
    return nullptr;
}

}  // namespace script

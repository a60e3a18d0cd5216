/*
 * Keeps live objects in a registry keyed by instance id and takes them out again, at once or
 * through a queue. Registration sets the alive flag and stores an owning pointer; destroyNow
 * clears the flag and drops that pointer. Destroy only marks and queues, and DestroyPending later
 * sends the queued objects that are still alive through DestroyImmediate. The flags on the object
 * keep it from being queued twice or torn down again from inside its own teardown.
 */
#include "runtime/engine/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>
#include <vector>

#include "runtime/engine/delayed_calls.h"
#include "runtime/engine/log.h"

namespace engine {

namespace {

struct Registry {
    // Ordered by id so that teardown of everything runs in creation order.
    std::map<int, std::shared_ptr<Object>> live;
    std::vector<Ref<Object>> pending;
    int nextId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void ThrowDestroyed(const Object& object) {
    throw ObjectDestroyedException("the " + object.TypeName() + " \"" + object.Name() +
                                   "\" was destroyed and can no longer be used");
}

void ThrowNullReference() { throw NullReferenceException("the object is missing (null reference)"); }

Object::Object(std::string name) : _name(std::move(name)), _instanceId(registry().nextId++) {}

Object::~Object() = default;

std::string Object::TypeName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    // The demangler allocates its result with malloc, so it is released here once copied; after a
    // failure the pointer is null and free does nothing.
    std::free(demangled);
    const auto colon = name.rfind("::");
    // Cuts after the last "::", so "engine::MeshFilter" gives "MeshFilter".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Object::registerLive() {
    _alive = true;
    // shared_from_this needs a shared_ptr that already owns the object, so Make calls this after
    // construction; the constructor could not.
    registry().live[_instanceId] = shared_from_this();
}

void Object::destroyNow() {
    _alive = false;
    _destroyPending = false;
    registry().live.erase(_instanceId);
}

void Object::Destroy(Object* object) {
    if (!object || !object->_alive || object->_destroyPending || object->_destroying) return;
    if (!object->canDestroyAlone()) {
        Log::Error("a " + object->TypeName() + " cannot be destroyed on its own; destroy its scene object");
        return;
    }
    object->markDestroyPending();
    registry().pending.push_back(Ref<Object>(object));
}

void Object::DestroyAfter(Object* object, float seconds) {
    // Like Destroy, nothing to do for an object that is already gone.
    if (!object || !object->_alive) return;
    DelayedCalls::Destroy(*object, seconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->_alive || object->_destroying) return;
    if (!object->canDestroyAlone()) {
        Log::Error("a " + object->TypeName() + " cannot be destroyed on its own; destroy its scene object");
        return;
    }
    // The registry's hold goes inside; keep the memory until the teardown has returned.
    auto keep = object->shared_from_this();
    object->_destroying = true;
    object->destroyNow();
    object->_destroying = false;
}

void Object::DestroyPending() {
    auto& pending = registry().pending;
    // Goes by index and re-reads the size because a teardown callback may call Destroy, which
    // appends here and can reallocate the vector.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Ref<Object> object = pending[i];
        if (object.Alive()) DestroyImmediate(object.Get());
    }
    pending.clear();
}

bool Object::AnyDestroyPending() { return !registry().pending.empty(); }

void Object::DestroyAll() {
    auto& r = registry();
    while (!r.live.empty()) {
        // Looks up the lowest id afresh on each pass, since one teardown may remove other entries
        // and invalidate a kept iterator.
        auto object = r.live.begin()->second;
        if (object->canDestroyAlone())
            DestroyImmediate(object.get());
        else
            object->destroyNow();
    }
    r.pending.clear();
}

Ref<Object> Object::Find(int instanceId) {
    auto& live = registry().live;
    auto it = live.find(instanceId);
    return it == live.end() ? Ref<Object>() : Ref<Object>(it->second);
}

std::size_t Object::LiveCount() { return registry().live.size(); }

}  // namespace engine

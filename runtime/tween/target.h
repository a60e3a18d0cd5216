#pragma once

#include <memory>

#include "runtime/engine/object.h"
#include "runtime/engine/ref.h"

namespace tween {

// What a tween is tied to: an identity for kill by target and, for engine objects, a liveness test.
// A tween whose target is gone stops without touching anything.
struct Target {
    const void* Key = nullptr;
    std::shared_ptr<const void> Keep;          // keeps the object's memory while it is checked
    bool (*IsAlive)(const void* key) = nullptr;  // null: always alive

    bool Empty() const { return Key == nullptr; }
    bool Alive() const { return !IsAlive || IsAlive(Key); }

    static Target Of(const engine::Object* object) {
        Target t;
        if (!object) return t;
        t.Key = object;
        t.Keep = object->shared_from_this();
        t.IsAlive = [](const void* key) { return static_cast<const engine::Object*>(key)->IsAlive(); };
        return t;
    }
    template <class T>
    static Target Of(const engine::Ref<T>& object) {
        return Of(static_cast<const engine::Object*>(object.Get()));
    }
    // An identity of a front end's own, without a liveness test.
    static Target Identity(const void* key) {
        Target t;
        t.Key = key;
        return t;
    }
};

}  // namespace tween

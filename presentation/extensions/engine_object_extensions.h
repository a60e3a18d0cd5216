#pragma once

#include "runtime/engine/object.h"

namespace Tovik {

class EngineObjectExtensions {
public:
    EngineObjectExtensions() = delete;

    // False for null and for an object the engine destroyed, though handles to it remain.
    static bool IsValid(const engine::Object* obj) { return obj && obj->IsAlive(); }
    template <class T>
    static bool IsValid(const engine::Ref<T>& obj) {
        return IsValid(static_cast<const engine::Object*>(obj.Get()));
    }
    // The engine's ordinary destruction, at the end of the frame.
    static void DestroySelf(engine::Object* obj) { engine::Object::Destroy(obj); }
};

}  // namespace Tovik

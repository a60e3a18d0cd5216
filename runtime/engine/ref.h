#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "runtime/engine/exception.h"

namespace engine {

class Object;

[[noreturn]] void ThrowDestroyed(const Object& object);
[[noreturn]] void ThrowNullReference();

// Handle to an engine object. It shares the object's memory, so an object destroyed by the engine
// stays addressable through it: Alive() turns false and -> raises ObjectDestroyedException.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> object) : _object(std::move(object)) {}
    // From an object the engine made (every engine object is).
    explicit Ref(T* object) {
        if (object) _object = std::static_pointer_cast<T>(object->shared_from_this());
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _object(other.Shared()) {}

    // The raw pointer, null or not alive as it may be.
    T* Get() const { return _object.get(); }
    const std::shared_ptr<T>& Shared() const { return _object; }
    bool Alive() const { return _object && _object->IsAlive(); }
    bool IsNull() const { return !_object; }
    // True while the object is alive: a destroyed object counts as gone.
    explicit operator bool() const { return Alive(); }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    T* Checked() const {
        if (!_object) ThrowNullReference();
        if (!_object->IsAlive()) ThrowDestroyed(*_object);
        return _object.get();
    }

    // Null when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(_object));
    }

    void Reset() { _object.reset(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(addressOf()) == static_cast<const void*>(o.addressOf());
    }
    bool operator==(std::nullptr_t) const { return !_object; }

    // The most derived engine object, for identity across handle types.
    const Object* addressOf() const { return _object.get(); }

private:
    std::shared_ptr<T> _object;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.addressOf()); }
};

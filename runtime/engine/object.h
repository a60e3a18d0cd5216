#pragma once

#include <memory>
#include <string>
#include <utility>

#include "runtime/engine/ref.h"

namespace engine {

// Base of every engine object. The engine holds live objects in its registry; destroying an object
// drops that hold, and the memory lives on while handles (Ref) still point at it.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual std::string Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceId() const { return _instanceId; }
    bool IsAlive() const { return _alive; }
    // True once Destroy was asked for, until the object is gone.
    bool IsDestroyPending() const { return _destroyPending; }
    // Raises ObjectDestroyedException when the object was destroyed.
    void CheckAlive() const {
        if (!_alive) ThrowDestroyed(*this);
    }
    // Type name without namespace, for messages.
    std::string TypeName() const;

    // Destroys at the end of the current frame (or of the next one, when called between frames).
    static void Destroy(Object* object);
    // Destroys (as Destroy) once `seconds` of frame time have passed; see DelayedCalls.
    static void DestroyAfter(Object* object, float seconds);
    // Destroys now: disable and destroy callbacks run inside this call.
    static void DestroyImmediate(Object* object);
    template <class T>
    static void Destroy(const Ref<T>& object) {
        Destroy(static_cast<Object*>(object.Get()));
    }
    template <class T>
    static void DestroyAfter(const Ref<T>& object, float seconds) {
        DestroyAfter(static_cast<Object*>(object.Get()), seconds);
    }
    template <class T>
    static void DestroyImmediate(const Ref<T>& object) {
        DestroyImmediate(static_cast<Object*>(object.Get()));
    }

    // Makes an object and registers it with the engine.
    template <class T, class... Args>
    static Ref<T> Make(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        object->registerLive();
        return Ref<T>(std::move(object));
    }

    // A live object by id, or null.
    static Ref<Object> Find(int instanceId);
    static std::size_t LiveCount();
    // Runs the deferred destroys in request order, including those requested meanwhile.
    static void DestroyPending();
    // False when no object waits for a deferred destroy (nothing is destroy-pending then).
    static bool AnyDestroyPending();
    // Destroys every live object at once; for shutdown and tests.
    static void DestroyAll();

protected:
    explicit Object(std::string name = {});

    // The object's own teardown; overrides run their callbacks, then call this to mark it dead.
    virtual void destroyNow();
    // False for objects that only go with their owner.
    virtual bool canDestroyAlone() const { return true; }
    // Marks this object as asked to be destroyed; overrides mark what goes with it.
    virtual void markDestroyPending() { _destroyPending = true; }
    bool isDestroying() const { return _destroying; }

private:
    void registerLive();

    std::string _name;
    int _instanceId;
    bool _alive = false;
    bool _destroyPending = false;
    bool _destroying = false;
};

}  // namespace engine

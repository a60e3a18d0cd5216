#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/object.h"

namespace engine {

class Scene;
class Transform;

// An object of a scene: a transform in the hierarchy, an active switch, a layer and components.
class SceneObject : public Object {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // A new root object of the current scene, active, on layer 0.
    static Ref<SceneObject> Create(std::string name = "SceneObject");

    SceneObject(Passkey, std::string name);

    Ref<Transform> GetTransform() const { return _transform; }
    // The scene of the object's root.
    std::shared_ptr<Scene> GetScene() const;

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every object above it active.
    bool ActiveInHierarchy() const;
    // Switching an object off disables the components below it; on again enables them.
    void SetActive(bool active);

    int Layer() const { return _layer; }
    // 0 to 31; see Layers for names.
    void SetLayer(int layer);

    // Makes the component, attaches it and runs its creation and enable when the object is active.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "a component derives from engine::Component");
        CheckAlive();
        auto component = Object::Make<T>(std::forward<Args>(args)...);
        attach(*component.Get());
        return component;
    }

    // The first component that is a T (subclasses included), or null.
    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.Get()); t && c.Alive()) return Ref<T>(t);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.Get()); t && c.Alive()) found.push_back(Ref<T>(t));
        return found;
    }
    // Searches this object, then its children depth first; inactive objects only when asked.
    template <class T>
    Ref<T> GetComponentInSubtree(bool includeInactive = false) const {
        Ref<T> found;
        visit([&](const SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return false;
            found = o.GetComponent<T>();
            return !found.IsNull();
        });
        return found;
    }

    // Components in the order they were added, the transform first.
    const std::vector<Ref<Component>>& Components() const { return _components; }

    // True when this object or any above it waits for a deferred destroy.
    bool DestroyPendingInHierarchy() const;

protected:
    void destroyNow() override;

private:
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    void attach(Component& component);
    void detach(Component& component);
    // Pre-order walk of this object and those below; stops when visit returns true.
    bool visit(const std::function<bool(const SceneObject&)>& fn) const;
    std::vector<Ref<SceneObject>> subtree() const;
    // Runs a change of hierarchy or activity, then enables or disables what it switched.
    void changeActivity(const std::function<void()>& change);

    Ref<Transform> _transform;
    std::vector<Ref<Component>> _components;
    bool _activeSelf = true;
    bool _tearingDown = false;
    int _layer = 0;
    std::weak_ptr<Scene> _scene;  // kept on roots; others take their root's
};

template <class T>
Ref<T> Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : Ref<T>();
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "runtime/engine/ref.h"

namespace engine {

class SceneObject;

// A loaded scene: a name and its root scene objects. Owned by the scene manager; holders of a
// scene see IsLoaded() turn false when it is unloaded.
class Scene {
public:
    Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    // Live root objects in the order they became roots.
    std::vector<Ref<SceneObject>> RootObjects() const;
    std::size_t RootCount() const;

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;

    void addRoot(SceneObject& root);
    void removeRoot(const SceneObject& root);

    std::string _name;
    int _handle;
    bool _loaded = true;
    std::vector<Ref<SceneObject>> _roots;
};

}  // namespace engine

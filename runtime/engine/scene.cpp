/*
 * Keeps a scene's root list; entries whose object has died may linger until removeRoot, so both
 * readers filter by Alive().
 */
#include "runtime/engine/scene.h"

#include <algorithm>

#include "runtime/engine/scene_object.h"

namespace engine {

// Returns a copy, so a caller can destroy the roots it walks while _roots changes underneath.
std::vector<Ref<SceneObject>> Scene::RootObjects() const {
    std::vector<Ref<SceneObject>> live;
    for (auto& r : _roots)
        if (r.Alive()) live.push_back(r);
    return live;
}

std::size_t Scene::RootCount() const {
    return static_cast<std::size_t>(std::count_if(_roots.begin(), _roots.end(), [](auto& r) { return r.Alive(); }));
}

void Scene::addRoot(SceneObject& root) { _roots.push_back(Ref<SceneObject>(&root)); }

void Scene::removeRoot(const SceneObject& root) {
    std::erase_if(_roots, [&](const Ref<SceneObject>& r) { return r.Get() == &root; });
}

}  // namespace engine

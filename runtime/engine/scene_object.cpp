/*
 * Implements scene objects as component lists headed by a transform, with the hierarchy itself
 * held in the transforms' parent and child pointers. Walks up the parents answer questions of
 * scene, activity and pending destruction. Walks down go through visit, which subtree uses to take
 * the snapshots that activity changes and destruction work from. Those snapshots matter because
 * component callbacks may alter the hierarchy or the component lists midway.
 */
#include "runtime/engine/scene_object.h"

#include <algorithm>

#include "runtime/engine/exception.h"
#include "runtime/engine/layers.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/transform.h"

namespace engine {

SceneObject::SceneObject(Passkey, std::string name) : Object(std::move(name)) {}

Ref<SceneObject> SceneObject::Create(std::string name) {
    auto object = Object::Make<SceneObject>(Passkey{}, std::move(name));
    auto transform = Object::Make<Transform>(Transform::Passkey{});
    transform->_owner = object.Get();
    transform->Object::SetName(object->Name());
    object->_transform = transform;
    // The transform enters the list directly, not through attach, so it is first and attachTo is
    // not run for it.
    object->_components.push_back(transform);
    auto scene = SceneManager::CurrentScene();
    object->_scene = scene;
    scene->addRoot(*object.Get());
    return object;
}

std::shared_ptr<Scene> SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->_transform && root->_transform->_parent) root = root->_transform->_parent->_owner;
    return root->_scene.lock();
}

// One inactive object on the way up is enough for false: an object with its own switch on under a
// switched-off parent is inactive. A destroyed object is inactive too, since destroyNow clears its
// transform's owner.
bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = _transform.Get(); t; t = t->_parent)
        if (!t->_owner || !t->_owner->_activeSelf) return false;
    return _transform.Get() != nullptr;
}

bool SceneObject::DestroyPendingInHierarchy() const {
    // Asked for every component at every frame pass: most frames nothing waits, and no walk is due.
    if (!AnyDestroyPending()) return false;
    for (const Transform* t = _transform.Get(); t; t = t->_parent)
        if (t->_owner && t->_owner->IsDestroyPending()) return true;
    return false;
}

void SceneObject::SetLayer(int layer) {
    CheckAlive();
    if (layer < 0 || layer >= Layers::Count)
        throw Exception("layer " + std::to_string(layer) + " is out of range 0 to " + std::to_string(Layers::Count - 1));
    _layer = layer;
}

bool SceneObject::visit(const std::function<bool(const SceneObject&)>& fn) const {
    if (fn(*this)) return true;
    if (!_transform) return false;
    // A copy, so that fn may change the child list during the walk.
    const auto children = _transform->_children;
    for (const Transform* child : children)
        if (child->_owner && child->_owner->visit(fn)) return true;
    return false;
}

std::vector<Ref<SceneObject>> SceneObject::subtree() const {
    std::vector<Ref<SceneObject>> all;
    visit([&](const SceneObject& o) {
        all.push_back(Ref<SceneObject>(const_cast<SceneObject*>(&o)));
        return false;
    });
    return all;
}

// Compares activity before and after the change and refreshes only what flipped. If A is active
// and its child B is switched off itself, switching A off turns A from true to false while B stays
// false, so only A's components are refreshed.
void SceneObject::changeActivity(const std::function<void()>& change) {
    const auto objects = subtree();
    std::vector<bool> before;
    before.reserve(objects.size());
    for (auto& o : objects) before.push_back(o->ActiveInHierarchy());
    change();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto& o = objects[i];
        // Refreshing an earlier object may have destroyed this one or switched it back, so both
        // are checked at the moment of use.
        if (!o.Alive() || o->ActiveInHierarchy() == before[i]) continue;
        const auto components = o->_components;
        for (auto& c : components)
            if (c.Get() != o->_transform.Get()) c->refreshActivation();
    }
}

// Under an inactive parent the switch is stored but no component is refreshed, because activity in
// the hierarchy does not change.
void SceneObject::SetActive(bool active) {
    CheckAlive();
    if (_activeSelf == active) return;
    changeActivity([&] { _activeSelf = active; });
}

void SceneObject::attach(Component& component) {
    // Listed before attachTo runs, so the component can already be found on its object by then.
    _components.push_back(Ref<Component>(&component));
    component.attachTo(*this);
}

void SceneObject::detach(Component& component) {
    std::erase_if(_components, [&](const Ref<Component>& c) { return c.Get() == &component; });
}

void SceneObject::destroyNow() {
    // Holds a reference for the whole call, because removeRoot below erases the scene's own.
    auto keep = Ref<SceneObject>(this);
    // Out of the hierarchy first, so that nothing outside still reaches the dying objects.
    if (_transform->_parent) {
        std::erase(_transform->_parent->_children, _transform.Get());
        _transform->_parent = nullptr;
    } else if (auto scene = _scene.lock()) {
        scene->removeRoot(*this);
    }
    // Collected while the child lists are still intact; the last loop clears them and relies on
    // this snapshot to reach the descendants.
    auto objects = subtree();
    // Every object is marked before the first component is disabled, so the flag is already set
    // throughout the tree when that work begins.
    for (auto& o : objects) o->_tearingDown = true;
    // Every component below is disabled before any is destroyed.
    for (auto& o : objects) {
        const auto components = o->_components;
        for (auto& c : components)
            if (c.Get() != o->_transform.Get()) c->disableForTeardown();
    }
    for (auto& o : objects) {
        const auto components = o->_components;
        for (auto& c : components)
            if (c.Get() != o->_transform.Get()) c->teardown();
        Transform* t = o->_transform.Get();
        t->_children.clear();
        t->_parent = nullptr;
        t->Object::destroyNow();
        t->_owner = nullptr;
        o->_components.clear();
        o->_components.push_back(o->_transform);
        o->_scene.reset();
        // The qualified call runs the base version; an unqualified one would dispatch back into
        // this override.
        o->Object::destroyNow();
    }
}

}  // namespace engine

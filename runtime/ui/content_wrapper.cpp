/*
 * Hangs a foreign scene object under one of the wrapper's own and keeps a flat list of the
 * renderers found in it. The material look-ups read that list and not the tree, so it has to be
 * collected again when the target's renderers change. Once disposed, the wrapper takes no new
 * target.
 */
#include "runtime/ui/content_wrapper.h"

#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/transform.h"

namespace ui {

ContentWrapper::ContentWrapper(std::string name) : _object(engine::SceneObject::Create(std::move(name))) {}

ContentWrapper::~ContentWrapper() { Dispose(); }

void ContentWrapper::SetWrapTarget(engine::Ref<engine::SceneObject> target) {
    if (IsDisposed()) return;
    // Wrapping the same target again skips the release but still refreshes its parent, layer and
    // renderers.
    if (!(_target == target)) ClearTarget(false);
    _target = std::move(target);
    if (_target) {
        _target->GetTransform()->SetParent(_object->GetTransform(), false);
        SetLayerRecursively(*_target, _object->Layer());
    }
    CacheRenderers();
}

void ContentWrapper::ClearTarget(bool destroy) {
    // The members are emptied before the engine object is touched, so the wrapper no longer refers
    // to a target that is being destroyed.
    auto target = std::move(_target);
    _target.Reset();
    _renderers.clear();
    if (!target) return;
    // A target that is kept is unparented only while it still hangs here; one that was moved
    // elsewhere meanwhile keeps its new parent.
    if (destroy) engine::Object::DestroyImmediate(target);
    else if (_object && target->GetTransform()->Parent() == _object->GetTransform())
        target->GetTransform()->SetParent(nullptr, false);
}

void ContentWrapper::CacheRenderers() {
    _renderers.clear();
    if (!_target) return;
    std::vector<engine::Transform*> pending{_target->GetTransform().Get()};
    while (!pending.empty()) {
        auto* transform = pending.back();
        pending.pop_back();
        for (auto& renderer : transform->GetSceneObject()->GetComponents<engine::Renderer>())
            _renderers.push_back(std::move(renderer));
        const auto children = transform->Children();
        // Pushed last to first, so the first child is popped next: the list runs depth first,
        // parents before children, and this order gives the indexes that Materials takes.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->Get());
    }
}

std::vector<engine::Ref<engine::Material>> ContentWrapper::Materials(std::size_t index) const {
    if (index >= _renderers.size() || !_renderers[index]) return {};
    return _renderers[index]->SharedMaterials();
}

std::vector<engine::Ref<engine::Material>> ContentWrapper::FirstMeshMaterials() const {
    for (const auto& renderer : _renderers) {
        if (!renderer || !renderer.As<engine::MeshRenderer>()) continue;
        if (!renderer->SharedMaterials().empty()) return renderer->SharedMaterials();
    }
    return {};
}

void ContentWrapper::Dispose() {
    if (IsDisposed()) return;
    _target.Reset();
    _renderers.clear();
    // With _object emptied first, IsDisposed already holds while the engine destroys the object.
    auto object = std::move(_object);
    _object.Reset();
    if (object) engine::Object::DestroyImmediate(object);
}

void SetLayerRecursively(engine::SceneObject& object, int layer) {
    std::vector<engine::Transform*> pending{object.GetTransform().Get()};
    while (!pending.empty()) {
        auto* transform = pending.back();
        pending.pop_back();
        transform->GetSceneObject()->SetLayer(layer);
        for (const auto& child : transform->Children()) pending.push_back(child.Get());
    }
}

}  // namespace ui

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/engine/material.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/renderer.h"
#include "runtime/engine/scene_object.h"

namespace ui {

// Engine objects shown as a loader's content: one scene object of its own (placed and scaled by the
// loader) that carries the wrapped object, the renderers found in it and their material arrays.
class ContentWrapper {
public:
    explicit ContentWrapper(std::string name = "ContentWrapper");
    ~ContentWrapper();
    ContentWrapper(const ContentWrapper&) = delete;
    ContentWrapper& operator=(const ContentWrapper&) = delete;

    // The wrapper's own scene object; null once disposed.
    const engine::Ref<engine::SceneObject>& GetSceneObject() const { return _object; }

    // Puts `target` under the wrapper (its local placement kept, on the wrapper's layer) and collects
    // its renderers. A target wrapped before is let go of, not destroyed.
    void SetWrapTarget(engine::Ref<engine::SceneObject> target);
    const engine::Ref<engine::SceneObject>& WrapTarget() const { return _target; }
    // Forgets the target: destroys it at once with `destroy`, else takes it out from under the wrapper.
    void ClearTarget(bool destroy);
    // Collects the renderers again (the target may have added some since it was wrapped).
    void CacheRenderers();

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }
    // The materials renderer `index` draws with; empty for an index out of range or a dead renderer.
    std::vector<engine::Ref<engine::Material>> Materials(std::size_t index) const;
    // The material array of the first wrapped mesh renderer that has materials; empty when none.
    std::vector<engine::Ref<engine::Material>> FirstMeshMaterials() const;

    // The address of what is wrapped on behalf of an asset-managed loader; empty when none.
    std::string AssetUrl;

    // Destroys the wrapper's object and the target with it; idempotent.
    void Dispose();
    bool IsDisposed() const { return _object.IsNull(); }

private:
    engine::Ref<engine::SceneObject> _object;
    engine::Ref<engine::SceneObject> _target;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
};

// Puts an object and everything under it on one layer.
void SetLayerRecursively(engine::SceneObject& object, int layer);

}  // namespace ui

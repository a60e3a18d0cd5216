#pragma once

#include <string>
#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/material.h"
#include "runtime/engine/matrix4.h"

namespace engine {

class Rasterizer;

// Something a camera draws. Enabled renderers on active objects are drawn sorting layer by sorting
// layer (in the project's order), in ascending sorting order inside a layer, then farthest first,
// then in the order they were enabled.
class Renderer : public Behaviour {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    // The name of the layer; setting a name the project does not list puts the renderer on "Default".
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);

    // The materials the renderer draws with, one a sub-mesh; shared with whoever else holds them.
    const std::vector<Ref<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { _materials = std::move(materials); }
    // The first material, or null.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);

    // Draws with the camera's view-projection (OpenGL conventions).
    virtual void Draw(Rasterizer& target, const Matrix4& viewProjection) const = 0;

    // Enabled renderers, in the order they were enabled.
    static const std::vector<Renderer*>& Enabled();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int _sortingOrder = 0;
    int _sortingLayerId = 0;
    std::vector<Ref<Material>> _materials;
};

}  // namespace engine

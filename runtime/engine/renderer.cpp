/*
 * Stores a renderer's sorting layer and materials, and keeps one shared list of enabled renderers.
 * OnEnabled appends to that list and OnDisabled erases from it, so its order is the enable order
 * that Enabled() promises.
 */
#include "runtime/engine/renderer.h"

#include <algorithm>

#include "runtime/engine/sorting_layer.h"

namespace engine {

namespace {
// Holds raw pointers and owns nothing, so a renderer has to pass through OnDisabled before it is
// destroyed.
std::vector<Renderer*>& enabled() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

std::string Renderer::SortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }

void Renderer::SetSortingLayerName(const std::string& name) { _sortingLayerId = SortingLayer::NameToID(name); }

Ref<Material> Renderer::SharedMaterial() const { return _materials.empty() ? Ref<Material>() : _materials.front(); }

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials.front() = std::move(material);
}

const std::vector<Renderer*>& Renderer::Enabled() { return enabled(); }

void Renderer::OnEnabled() { enabled().push_back(this); }

void Renderer::OnDisabled() { std::erase(enabled(), this); }

}  // namespace engine

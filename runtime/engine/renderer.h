#pragma once

#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/matrix4.h"

namespace engine {

class Rasterizer;

// Something a camera draws. Enabled renderers on active objects are drawn in ascending sorting
// order, then farthest first, then in the order they were enabled.
class Renderer : public Behaviour {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Draws with the camera's view-projection (OpenGL conventions).
    virtual void Draw(Rasterizer& target, const Matrix4& viewProjection) const = 0;

    // Enabled renderers, in the order they were enabled.
    static const std::vector<Renderer*>& Enabled();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int _sortingOrder = 0;
};

}  // namespace engine

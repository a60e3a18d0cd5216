#pragma once

#include <optional>
#include <vector>

#include "runtime/engine/rasterizer.h"
#include "runtime/ui/render/ui_renderer.h"

namespace ui {

// The state of one paint pass over the tree: the clip areas of the scroll views entered, the alpha
// and colour filters in force, whether renderers draw only into a painting, and the count of renderers
// given their order. The stage runs a pass whenever the tree changed, never per frame otherwise.
class UpdateContext {
public:
    void Begin();
    void End() { _active = false; }
    bool Active() const { return _active; }

    // A view whose local rectangle (engine axes of `space`) clips everything entered after it.
    void EnterClipping(engine::Ref<engine::Transform> space, engine::Rect rect);
    void LeaveClipping();
    bool Clipped() const { return !_clips.empty(); }
    const std::vector<UIRenderer::ClipArea>& ClipAreas() const { return _clips; }

    void EnterAlpha(float alpha);
    void LeaveAlpha();
    float Alpha() const { return _alpha.empty() ? 1.0f : _alpha.back(); }

    // The matrix combines with the one in force (the inner one applied first).
    void EnterColorFilter(const engine::ColorMatrix& matrix);
    void LeaveColorFilter();
    const std::optional<engine::ColorMatrix>& ColorMatrix() const;

    void EnterPaintingOnly() { ++_paintingOnly; }
    void LeavePaintingOnly() { if (_paintingOnly > 0) --_paintingOnly; }
    bool PaintingOnly() const { return _paintingOnly > 0; }

    // Whether the pass groups renderers by what they draw with; kept for renderers that batch.
    bool Batching = false;

    // Gives a renderer the next order and the state in force.
    void Apply(engine::Renderer& renderer);
    int RendererCount() const { return _order - 1; }
    int NextOrder() const { return _order; }

private:
    bool _active = false;
    int _order = 1;
    std::vector<UIRenderer::ClipArea> _clips;
    std::vector<float> _alpha;
    std::vector<std::optional<engine::ColorMatrix>> _matrices;
    int _paintingOnly = 0;
};

}  // namespace ui

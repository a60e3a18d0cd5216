#pragma once

#include <optional>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/renderer.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/render/vertex_buffer.h"

namespace ui {

// The base of the UI's renderers: a box of Width x Height in its transform's space, drawn with UI-local
// coordinates (px, -py) from the top-left corner (y down in the UI, up in the engine). The UI object
// that owns the renderer sets the alpha and colour multipliers it inherits from its parents, and whether
// it is grayed; they apply on top of the renderer's own colours. The mesh is built only after a change.
class UIRenderer : public engine::Renderer {
public:
    float Width() const { return _width; }
    float Height() const { return _height; }
    void SetSize(float width, float height);

    // The alpha multiplier (the object's alpha times its parents').
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    // The colour multiplier (white: none).
    engine::Color Tint() const { return _tint; }
    void SetTint(engine::Color tint) { _tint = tint; }
    // Drawn in shades of gray.
    bool Grayed() const { return _grayed; }
    void SetGrayed(bool grayed) { _grayed = grayed; }

    // The colour filter over the object (its own and its parents', combined); none when empty. The
    // stage's paint pass sets it.
    const std::optional<engine::ColorMatrix>& ColorMatrix() const { return _colorMatrix; }
    void SetColorMatrix(std::optional<engine::ColorMatrix> matrix) { _colorMatrix = std::move(matrix); }
    // A rectangle in the local space of a transform (engine axes) outside which nothing is drawn.
    struct ClipArea {
        engine::Ref<engine::Transform> space;
        engine::Rect rect;
    };
    // The views the object shows in (scroll panes); nothing outside any of them is drawn. The stage's
    // paint pass sets them.
    const std::vector<ClipArea>& ClipAreas() const { return _clipAreas; }
    void SetClipAreas(std::vector<ClipArea> areas) { _clipAreas = std::move(areas); }

    // Where the renderer draws: everywhere, only into paintings (an object whose filter shows its
    // painting instead), or only on camera pictures (what shows a painting).
    enum class DrawTarget : int { Everywhere = 0, PaintingOnly = 1, ScreenOnly = 2 };
    DrawTarget GetDrawTarget() const { return _drawTarget; }
    void SetDrawTarget(DrawTarget target) { _drawTarget = target; }

    // Drawn with the blend factors of its material (see BlendModeUtils), plain alpha blending without.
    void Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const override;

    // The mesh as it would be drawn now, built when something changed (for tests and hit tests).
    const VertexBuffer& Mesh() const;

protected:
    // Fills the empty buffer (its content rect is the box) with the mesh in content coordinates.
    virtual void populate(VertexBuffer& vb) const = 0;
    // What the mesh is drawn with: a texture (or none) and the colour multiplying its vertex colours.
    virtual const engine::Texture* texture() const { return nullptr; }
    virtual engine::Color color() const { return engine::Color::White(); }
    // Drawn when asked; nothing to do per frame.
    bool takesFrameCallbacks() const override { return false; }
    // The mesh is built again before it is next drawn.
    void markDirty() const { _dirty = true; }
    virtual void handleSizeChanged() {}

    // Target pixels per unit of the box (up its y axis) as drawn with this view-projection; 0 when it
    // does not show.
    float pixelsPerUnit(const engine::Rasterizer& target, const engine::Matrix4& viewProjection) const;
    // Draws a built buffer with the renderer's multipliers.
    void drawBuffer(engine::Rasterizer& target, const engine::Matrix4& viewProjection, const VertexBuffer& vb,
                    const engine::Texture* texture, engine::Color color) const;

    template <class V>
    void change(V& field, V value) {
        if (field == value) return;
        field = std::move(value);
        _dirty = true;
    }

private:
    float _width = 0;
    float _height = 0;
    float _alpha = 1;
    engine::Color _tint = engine::Color::White();
    bool _grayed = false;
    mutable bool _dirty = true;
    mutable VertexBuffer _vb;
    std::optional<engine::ColorMatrix> _colorMatrix;
    std::vector<ClipArea> _clipAreas;
    DrawTarget _drawTarget = DrawTarget::Everywhere;
};

}  // namespace ui

#pragma once

#include <cstdint>
#include <memory>

#include "presentation/bars/fill_bar_mesh.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/color.h"
#include "runtime/engine/mesh.h"
#include "runtime/engine/mesh_renderer.h"

namespace Tovik {

// A world-space progress bar: its renderer's main texture cut by a clock-wipe that fills clockwise
// from twelve o'clock by FillAmount, 100 texels to a world unit, centred on the object. The mesh is
// rebuilt only in frames after the fill changed; a colour change rewrites only the vertex colours.
class SpriteBar : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    engine::Ref<engine::MeshFilter> MeshFilter;

    // The authored component "SpriteBar".
    static void RegisterAuthoredTypes();

    engine::Color Color() const { return _color; }
    // Always recolours on the next step, even with the same colour.
    void SetColor(engine::Color color);
    float FillAmount() const { return _fillAmount; }
    // Stored as given (clamped only when drawn); an equal value changes nothing.
    void SetFillAmount(float amount);
    const std::shared_ptr<FillBarMesh>& FillMesh();

    // The frame step: rebuilds after a fill change, or else recolours after a colour change.
    void Update();

    // The 8-bit form of a colour channel: clamped to 0..1, nearest step, halves to the even one.
    static std::uint8_t ToByte(float channel);

    // For tests and tools: the mesh built (null until set up) and whether the set-up is done.
    const engine::Ref<engine::Mesh>& Mesh() const { return _mesh; }
    bool IsSetUp() const { return _setUp; }

protected:
    void OnCreate() override;
    void OnFrame() override { Update(); }
    void OnDestruction() override;

private:
    // Takes the buffer, makes the mesh and sizes the bar from the main texture. A missing renderer,
    // material, texture or mesh filter is reported once; the next steps try again, so a bar whose
    // pieces a script sets after adding it still shows.
    bool setUp();
    engine::Color8 color8() const;

    static int MainTextID();

    engine::Ref<engine::Mesh> _mesh;
    std::shared_ptr<FillBarMesh> _fillMesh;
    engine::Color _color = engine::Color::White();
    float _fillAmount = 1;
    bool _meshDirty = false;
    bool _colorDirty = false;
    std::unique_ptr<ui::VertexBuffer> _vb;
    bool _setUp = false;
    bool _reported = false;
};

}  // namespace Tovik

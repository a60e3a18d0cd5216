/*
 * Draws a progress bar as a mesh generated from a clock-wipe and sized by the material's main
 * texture. The setters just store a value and raise a dirty flag; Update turns the flags into mesh
 * writes, so several changes between two updates cost one write. A full rebuild takes precedence
 * and covers a pending colour change. Nothing is drawn until setUp has found all the pieces it
 * needs, and Update retries it until then.
 */
#include "presentation/bars/sprite_bar.h"

#include <algorithm>
#include <cmath>

#include "presentation/debug/debugger.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/material.h"

namespace Tovik {

void SpriteBar::RegisterAuthoredTypes() {
    // The static initialiser runs once, so repeated calls do not register the type again.
    static const bool registered = [] {
        engine::AuthoredData::Component<SpriteBar>("SpriteBar")
            .Field("MeshRenderer", &SpriteBar::MeshRenderer)
            .Field("MeshFilter", &SpriteBar::MeshFilter);
        return true;
    }();
    (void)registered;
}

int SpriteBar::MainTextID() {
    static const int id = engine::Shader::PropertyToID("_MainTex");
    return id;
}

std::uint8_t SpriteBar::ToByte(float channel) {
    if (!(channel > 0)) return 0;  // NaN too
    if (channel >= 1) return 255;
    // For example 0.5 becomes 127.5 and rounds to the even 128.
    return static_cast<std::uint8_t>(std::nearbyint(channel * 255.0f));  // the default mode: halves to even
}

engine::Color8 SpriteBar::color8() const {
    return {ToByte(_color.r), ToByte(_color.g), ToByte(_color.b), ToByte(_color.a)};
}

void SpriteBar::SetColor(engine::Color color) {
    _color = color;
    _colorDirty = true;
}

void SpriteBar::SetFillAmount(float amount) {
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    _meshDirty = true;
}

const std::shared_ptr<FillBarMesh>& SpriteBar::FillMesh() {
    if (!_fillMesh) _fillMesh = std::make_shared<FillBarMesh>();
    return _fillMesh;
}

void SpriteBar::OnCreate() {
    // The buffer comes first because setUp writes its rects. A failed set-up needs no handling
    // here, as Update tries again.
    _vb = ui::VertexBuffer::TakeFromPool();
    setUp();
}

bool SpriteBar::setUp() {
    // Once done, the set-up is not repeated, so a texture exchanged later does not resize the bar.
    if (_setUp) return true;
    const char* missing = nullptr;
    engine::Ref<engine::Texture> texture;
    // The order matters: each check relies on the piece found by the one before it.
    if (!MeshFilter) {
        missing = "MeshFilter";
    } else if (!MeshRenderer) {
        missing = "MeshRenderer";
    } else if (auto material = MeshRenderer->SharedMaterial(); !material) {
        missing = "a material on its MeshRenderer";
    } else if (texture = material->GetTexture(MainTextID()); !texture) {
        missing = "a main texture in its material";
    }
    if (missing) {
        // One warning per bar, even if a different piece turns out to be missing on a later try.
        if (!_reported) Debugger::LogWarning(std::string("SpriteBar ") + Name() + " has no " + missing + ": nothing is drawn until it has", this);
        _reported = true;
        return false;
    }
    if (!_mesh) {
        _mesh = engine::Mesh::Create();
        _mesh->MarkDynamic();
    }
    MeshFilter->SetSharedMesh(_mesh);
    // A texture of 200 by 50 texels gives a bar of 2 by 0.5 units.
    _vb->ContentRect = {0, 0, texture->Width() * 0.01f, texture->Height() * 0.01f};
    _vb->UvRect = {0, 0, 1, 1};
    // Forces the first build, since a bar left at its default fill has raised no flag.
    _meshDirty = true;
    _setUp = true;
    return true;
}

void SpriteBar::Update() {
    if (!_vb || !setUp()) return;
    if (_meshDirty) {
        _meshDirty = false;
        FillBarMesh& fill = *FillMesh();
        fill.amount = _fillAmount;
        _vb->Clear();
        _vb->VertexColor = color8();
        fill.OnPopulateMesh(*_vb);
        _mesh->Clear();
        _mesh->SetVertices(_vb->Vertices);
        _mesh->SetUVs(0, _vb->Uvs);
        _mesh->SetColors32(_vb->Colors);
        _mesh->SetTriangles(_vb->Triangles, 0);
        // The rebuild carries the colour as well.
        _colorDirty = false;
    } else if (_colorDirty) {
        _colorDirty = false;
        // Read for their number alone, so that the new array matches the mesh's vertices; the
        // values are all overwritten.
        const auto& colors = _mesh->Colors32();
        _vb->Colors.assign(colors.begin(), colors.end());
        std::fill(_vb->Colors.begin(), _vb->Colors.end(), color8());
        _mesh->SetColors32(_vb->Colors);
    }
}

void SpriteBar::OnDestruction() {
    ui::VertexBuffer::ReturnToPool(std::move(_vb));
    // The mesh was made by setUp, so the bar destroys it; there is none if the set-up never got
    // that far.
    if (_mesh) engine::Object::Destroy(_mesh);
}

}  // namespace Tovik

/*
 * Turns a text into a texture and one quad, redone only when a property has changed. The first
 * text created registers a camera hook that refreshes the texts of enabled mesh renderers before
 * drawing. Refresh fills the mesh, texture and material, creating each on first need and reusing
 * it afterwards, and destroyNow removes them with the component.
 */
#include "runtime/engine/text_mesh.h"

#include <cmath>

#include "runtime/engine/camera.h"
#include "runtime/engine/lifecycle.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/scene_object.h"

namespace engine {

namespace {

// Texts are drawn before each camera draws, whichever camera it is.
void refreshBeforeDrawing() {
    // A function-local static, so the hook is added once however many texts are created.
    static const int hook = Camera::AddPreRenderHook([](Camera&) {
        for (Renderer* renderer : Renderer::Enabled()) {
            if (!renderer->IsAlive() || !dynamic_cast<MeshRenderer*>(renderer)) continue;
            if (auto text = renderer->GetComponent<TextMesh>()) Lifecycle::Guarded(*text.Get(), [&] { text->Refresh(); });
        }
    });
    (void)hook;
}

}  // namespace

void TextMesh::OnCreate() { refreshBeforeDrawing(); }

void TextMesh::Refresh() {
    CheckAlive();
    if (!_dirty) return;
    // Cleared before the work, so a text that throws below is not tried again for every camera,
    // only after its next change.
    _dirty = false;
    if (!_mesh) {
        _mesh = Mesh::Create();
        _mesh->SetName(Name());
    }
    // Emptied ahead of the early return, so removing the text or font also removes the old quad.
    _mesh->Clear();
    _width = _height = 0;
    if (auto object = GetSceneObject()) {
        auto filter = object->GetComponent<MeshFilter>();
        if (!filter) filter = object->AddComponent<MeshFilter>();
        filter->SetSharedMesh(_mesh);
    }
    if (!_font || _text.empty()) return;
    if (!std::isfinite(_characterSize)) throw Exception("a text's character size must be a finite number");
    const TextImage image = _font->Render(_text, _fontSize > 0 ? _fontSize : DefaultFontSize, _lineSpacing, _alignment);
    if (!_texture) {
        _texture = Object::Make<Texture2D>(image.Width, image.Height, TextureFormat::Alpha8);
        _texture->SetName(Name());
    } else if (_texture->Width() != image.Width || _texture->Height() != image.Height) {
        // The size must match first, because SetRawData accepts only the exact byte count.
        _texture->Reinitialize(image.Width, image.Height, TextureFormat::Alpha8);
    }
    _texture->SetRawData(image.Alpha);
    if (!_material) {
        _material = Material::Create(Shader::Find("Text"));
        _material->SetName(Name());
        _material->SetMainTexture(_texture);
    }
    if (auto renderer = GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(_material);

    // At character size 1 a drawn pixel is 0.1 units, so an 80x20 image becomes a box of 8x2.
    const float unit = _characterSize / 10;
    _width = image.Width * unit;
    _height = image.Height * unit;
    // Relies on the enum order: a % 3 is the column and a / 3 the row. MiddleRight is 5, so column
    // 2 and row 1; an 8x2 box then has left -8 and top 1, with the origin halfway up its right
    // edge.
    const int a = static_cast<int>(_anchor);
    const float left = a % 3 == 0 ? 0 : a % 3 == 1 ? -_width / 2 : -_width;
    const float top = a / 3 == 0 ? 0 : a / 3 == 1 ? _height / 2 : _height;
    const Vector3 corners[4] = {{left, top - _height, 0}, {left + _width, top - _height, 0}, {left + _width, top, 0}, {left, top, 0}};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color8 c = Color8::From(_color);
    const Color8 colors[4] = {c, c, c, c};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int triangles[6] = {0, 1, 2, 2, 3, 0};
    _mesh->SetVertices(corners);
    _mesh->SetUVs(0, uv);
    _mesh->SetColors32(colors);
    _mesh->SetTriangles(triangles, 0);
}

// Works before the first Refresh as well, when the three references are still empty. The base
// class goes last.
void TextMesh::destroyNow() {
    // The mesh, texture and material were made for this text alone.
    for (Object* owned : {static_cast<Object*>(_mesh.Get()), static_cast<Object*>(_texture.Get()),
                          static_cast<Object*>(_material.Get())})
        if (owned && owned->IsAlive()) Object::DestroyImmediate(owned);
    Component::destroyNow();
}

}  // namespace engine

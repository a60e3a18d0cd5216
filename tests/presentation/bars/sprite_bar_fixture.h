#pragma once

#include <cmath>
#include <string>

#include "presentation/bars/sprite_bar.h"
#include "runtime/engine/material.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/vector.h"

namespace bartest {

// A texture whose texels show where they are: red rises to the right, green upwards, blue constant.
inline engine::Ref<engine::Texture2D> Gradient(int width, int height) {
    auto texture = engine::Object::Make<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(80 + 175 * x / std::max(1, width - 1)),
                                     static_cast<std::uint8_t>(80 + 175 * y / std::max(1, height - 1)), 160, 255});
    return texture;
}

// A bar object with its renderer, filter and a material showing `texture`, created (set up) at once.
inline engine::Ref<Tovik::SpriteBar> MakeBar(const std::string& name, engine::Ref<engine::Texture> texture) {
    auto object = engine::SceneObject::Create(name);
    object->SetActive(false);
    auto renderer = object->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    material->SetMainTexture(std::move(texture));
    renderer->SetSharedMaterial(material);
    auto bar = object->AddComponent<Tovik::SpriteBar>();
    bar->MeshRenderer = renderer;
    bar->MeshFilter = object->AddComponent<engine::MeshFilter>();
    object->SetActive(true);
    return bar;
}

// Twice the signed area of a triangle of the mesh (positive: counter-clockwise seen from -z, y up).
inline float Cross(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The area the mesh covers (its triangles do not overlap).
inline float FilledArea(const engine::Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.GetTriangles(0);
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) area += std::fabs(Cross(v[t[i]], v[t[i + 1]], v[t[i + 2]])) / 2;
    return area;
}

// Whether a point lies inside one of the mesh's triangles (edges included).
inline bool Covers(const engine::Mesh& mesh, float x, float y) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.GetTriangles(0);
    const engine::Vector3 p{x, y, 0};
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (Cross(a, b, c) != 0 && !(neg && pos)) return true;
    }
    return false;
}

}  // namespace bartest

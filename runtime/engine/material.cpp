/*
 * Keeps a list of shaders looked up by name, and the textures and floats that materials store by
 * property id. Ids come from ShaderGlobals for Shader and Material alike, so an id from
 * PropertyToID fits a material's getters and setters.
 */
#include "runtime/engine/material.h"

#include <vector>

#include "runtime/engine/exception.h"
#include "runtime/engine/shader_globals.h"

namespace engine {

namespace {

std::vector<Ref<Shader>>& shaders() {
    static std::vector<Ref<Shader>> list;
    return list;
}

}  // namespace

Ref<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return {};
    auto& list = shaders();
    // Sweeping destroyed shaders first means a name whose shader was destroyed gets a new one
    // below.
    std::erase_if(list, [](const Ref<Shader>& s) { return !s.Alive(); });
    for (const auto& s : list)
        if (s->Name() == name) return s;
    list.push_back(Object::Make<Shader>(std::string(name)));
    return list.back();
}

int Shader::PropertyToID(std::string_view name) { return ShaderGlobals::PropertyId(name); }

// Goes through SetShader so that a null shader is refused at construction too.
Material::Material(Ref<engine::Shader> shader) { SetShader(std::move(shader)); }

Material::Material(const Material& source)
    : Object(source.Name()), _shader(source._shader), _textures(source._textures), _floats(source._floats),
      _keywords(source._keywords) {
    source.CheckAlive();
}

void Material::SetShader(Ref<engine::Shader> shader) {
    if (shader.IsNull()) throw NullReferenceException("a material needs a shader");
    _shader = std::move(shader);
}

int Material::MainTexId() {
    // The name is looked up once; later calls reuse the id.
    static const int id = ShaderGlobals::PropertyId("_MainTex");
    return id;
}

Ref<Texture> Material::GetTexture(int id) const {
    CheckAlive();
    auto it = _textures.find(id);
    // A destroyed texture reads as null although its entry stays in the map.
    return it != _textures.end() && it->second.Alive() ? it->second : Ref<Texture>();
}

void Material::SetTexture(int id, Ref<Texture> texture) {
    CheckAlive();
    _textures[id] = std::move(texture);
}

float Material::GetFloat(int id) const {
    CheckAlive();
    auto it = _floats.find(id);
    return it != _floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(int id, float value) {
    CheckAlive();
    _floats[id] = value;
}

bool Material::HasProperty(int id) const {
    CheckAlive();
    // Tests for an entry, not a usable value: a texture set to null still counts.
    return _floats.contains(id) || _textures.contains(id);
}

}  // namespace engine

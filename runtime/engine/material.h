#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "runtime/engine/object.h"
#include "runtime/engine/texture.h"

namespace engine {

// A shader by name. The software rasteriser draws every shader the same way (textured, tinted by
// vertex colours, alpha-blended); what a shader does with its properties is the device's business.
class Shader : public Object {
public:
    explicit Shader(std::string name) : Object(std::move(name)) {}

    // The shader of that name, made on first use and kept while it lives; null for an empty name.
    static Ref<Shader> Find(std::string_view name);
    // The property id of a name; the same name always gives the same id (shared with global values).
    static int PropertyToID(std::string_view name);
};

// A shader with its values: textures and floats by property id. The main texture is the texture
// of "_MainTex".
class Material : public Object {
public:
    explicit Material(Ref<engine::Shader> shader);
    // A copy: same shader, name and values; changing one leaves the other alone.
    explicit Material(const Material& source);
    static Ref<Material> Create(Ref<engine::Shader> shader) { return Object::Make<Material>(std::move(shader)); }
    static Ref<Material> Copy(const Material& source) { return Object::Make<Material>(source); }

    const Ref<engine::Shader>& GetShader() const { return _shader; }
    // A null shader is refused.
    void SetShader(Ref<engine::Shader> shader);

    static int MainTexId();
    Ref<Texture> MainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(Ref<Texture> texture) { SetTexture(MainTexId(), std::move(texture)); }

    Ref<Texture> GetTexture(int id) const;
    void SetTexture(int id, Ref<Texture> texture);
    // 0 for a float never set.
    float GetFloat(int id) const;
    void SetFloat(int id, float value);
    // Whether a float or texture of this id was set.
    bool HasProperty(int id) const;

    const std::map<int, float>& Floats() const { return _floats; }

    // Shader keywords: switches of the shader's variants, by name.
    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.contains(keyword); }
    const std::set<std::string>& Keywords() const { return _keywords; }

private:
    Ref<engine::Shader> _shader;
    std::map<int, Ref<Texture>> _textures;
    std::map<int, float> _floats;
    std::set<std::string> _keywords;
};

}  // namespace engine

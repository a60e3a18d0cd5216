/*
 * Turns a material's JSON file into an engine material. The document is parsed and checked first,
 * then the texture is resolved through the decode context, and only then is the material created
 * and filled. Each problem found on the way is thrown as a ContentException naming the material's
 * address.
 */
#include "runtime/content/material_kind.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/content/content_system.h"
#include "runtime/engine/material.h"
#include "runtime/json/parse.h"

namespace content {

namespace {

using json = nlohmann::json;

// Never returns, which lets callers use it as the last statement of a function that must return a
// value.
[[noreturn]] void fail(const DecodeContext& context, const std::string& problem) {
    throw ContentException("the material '" + context.Address + "': " + problem);
}

engine::Ref<engine::Texture> mainTexture(const json& value, const DecodeContext& context) {
    if (value.is_null()) return {};
    // The size check refuses extra members beside "asset", so a misspelt or unsupported option is
    // reported and not ignored.
    if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string())
        fail(context, "\"mainTexture\" must be {\"asset\": address} or null");
    const std::string address = value["asset"].get<std::string>();
    if (!context.Resolve) fail(context, "\"mainTexture\" names '" + address + "', but no content is at hand");
    auto object = context.Resolve(address, typeid(engine::Texture2D));
    // The resolved object's type is checked again here; an empty or different object falls through
    // to the failure below.
    if (auto texture = object.As<engine::Texture2D>()) return texture;
    fail(context, "\"mainTexture\" names '" + address + "', which is not a texture");
}

}  // namespace

engine::Ref<engine::Object> DecodeMaterial(const DecodeContext& context) {
    json root;
    try {
        // The leading :: picks the global json namespace, as plain `json` is the nlohmann alias in
        // this file.
        root = ::json::ParseText(context.Bytes);
    } catch (const ::json::Error& e) {
        fail(context, std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) fail(context, "expected a JSON object at the top");
    // Strict on purpose of typing errors: a member called "float" fails the load instead of
    // silently dropping its values.
    for (const auto& [key, value] : root.items())
        if (key != "shader" && key != "mainTexture" && key != "floats") fail(context, "unknown member '" + key + "'");
    if (!root.contains("shader") || !root["shader"].is_string() || root["shader"].get<std::string>().empty())
        fail(context, "\"shader\" must be the shader's name");
    std::vector<std::pair<int, float>> floats;
    if (root.contains("floats")) {
        const json& f = root["floats"];
        if (!f.is_object()) fail(context, "\"floats\" must be an object of property names and numbers");
        for (const auto& [name, value] : f.items()) {
            if (name.empty() || !value.is_number() || !std::isfinite(value.get<double>()))
                fail(context, "the float \"" + name + "\" must be a finite number");
            // Collected by property id and applied once the material exists, so a bad later entry
            // throws before anything is created.
            floats.emplace_back(engine::Shader::PropertyToID(name), value.get<float>());
        }
    }
    // Checked whole before anything is made, so a bad file leaves nothing behind.
    auto texture = mainTexture(root.value("mainTexture", json()), context);
    auto material = engine::Material::Create(engine::Shader::Find(root["shader"].get<std::string>()));
    material->SetName(context.Name);
    // Also called with an empty reference when the file gives null or no texture.
    material->SetMainTexture(texture);
    for (auto [id, value] : floats) material->SetFloat(id, value);
    return material;
}

void RegisterMaterialKind() { AssetKinds::Register<engine::Material>("Material", std::nullopt, DecodeMaterial); }

}  // namespace content

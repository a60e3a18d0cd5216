/*
 * Binds the classes that drawing depends on, so scripts can create meshes and materials, find
 * shaders, and adjust textures and renderers. Where a C++ member does not fit the arguments a
 * script passes, a small static function in the wrap struct adapts it and is bound in its place.
 * Materials and shaders meet through property ids: Shader::PropertyToID turns a name into an id,
 * and the id selects the material's value. The wraps themselves keep no state.
 */
#pragma once

// Bindings of what the engine draws with: shaders, materials, meshes and renderers.

#include <string_view>
#include <vector>

#include "runtime/engine/font.h"
#include "runtime/engine/material.h"
#include "runtime/engine/mesh.h"
#include "runtime/engine/renderer.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/system_info.h"
#include "runtime/engine/texture.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The query is made on the type itself, so there is neither a Base nor a constructor.
struct Engine_SystemInfo_Wrap {
    using Class = engine::SystemInfo;
    static constexpr script::FixedString FullName = "Engine.SystemInfo";
    using Constructor = script::NoConstructor;  // static
    using F_SupportsTextureFormat = script::Static<"SupportsTextureFormat", script::Fn<&Class::SupportsTextureFormat>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_SystemInfo_Wrap, Constructor, F_SupportsTextureFormat>();
    }
};

// The size is read-only to scripts; filterMode is the one setting they can change here.
struct Engine_Texture_Wrap {
    using Class = engine::Texture;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Texture";
    using Constructor = script::NoConstructor;  // abstract
    using G_width = script::Getter<"width", &Class::Width>;
    using G_height = script::Getter<"height", &Class::Height>;
    using P_filterMode = script::Property<"filterMode", &Class::GetFilterMode, &Class::SetFilterMode>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Texture_Wrap, Constructor, G_width, G_height, P_filterMode>();
    }
};

struct Engine_Font_Wrap {
    using Class = engine::Font;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Font";
    using Constructor = script::NoConstructor;  // loaded as content
    // True only when the text decodes to exactly one code point and the font has it. An empty
    // string gives 0 code points and "ab" gives 2, so both return false. U+00E9 takes two bytes in
    // UTF-8 but is one code point, so it is looked up. A base letter followed by a combining mark
    // counts as 2 and is refused.
    static bool HasCharacter(const Class& self, std::string_view character) {
        const auto characters = engine::DecodeUtf8(character);
        // The size test comes first, so characters[0] is not read from an empty result.
        return characters.size() == 1 && self.HasCharacter(characters[0]);
    }
    using G_familyName = script::Getter<"familyName", &Class::FamilyName>;
    using M_HasCharacter = script::Method<"HasCharacter", script::Fn<&HasCharacter>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Font_Wrap, Constructor, G_familyName, M_HasCharacter>();
    }
};

// Scripts may construct a mesh, unlike the textures and fonts above. The vertex count is
// read-only, while subMeshCount can be assigned.
struct Engine_Mesh_Wrap {
    using Class = engine::Mesh;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Mesh";
    static engine::Ref<Class> New() { return Class::Create(); }
    using Constructor = script::Constructor<Engine_Mesh_Wrap, script::Fn<&New>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using M_MarkDynamic = script::Method<"MarkDynamic", script::Fn<&Class::MarkDynamic>>;
    using G_vertexCount = script::Getter<"vertexCount", &Class::VertexCount>;
    using P_subMeshCount = script::Property<"subMeshCount", &Class::SubMeshCount, &Class::SetSubMeshCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Mesh_Wrap, Constructor, M_Clear, M_MarkDynamic, G_vertexCount,
                                        P_subMeshCount>();
    }
};

// Float and texture access each have two forms under one script name, by integer id and by string
// name, told apart by the kind of argument. An id reaches the C++ member directly, and a string
// goes through the matching ByName function. The Overload casts select the integer signature.
struct Engine_Material_Wrap {
    using Class = engine::Material;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Material";
    static engine::Ref<Class> FromShader(engine::Ref<engine::Shader> shader) { return Class::Create(std::move(shader)); }
    // Takes a reference rather than a handle, so it needs an existing source material.
    static engine::Ref<Class> FromMaterial(const Class& source) { return Class::Copy(source); }
    // Looks up the id on every call and then uses the id-based setter. A script that writes the
    // same property often can call PropertyToID once, keep the id and use the integer form.
    static void SetFloatByName(Class& self, std::string_view name, float value) {
        self.SetFloat(engine::Shader::PropertyToID(name), value);
    }
    static float GetFloatByName(const Class& self, std::string_view name) {
        return self.GetFloat(engine::Shader::PropertyToID(name));
    }
    static engine::Ref<engine::Texture> GetTextureByName(const Class& self, std::string_view name) {
        return self.GetTexture(engine::Shader::PropertyToID(name));
    }
    static void SetTextureByName(Class& self, std::string_view name, engine::Ref<engine::Texture> texture) {
        self.SetTexture(engine::Shader::PropertyToID(name), std::move(texture));
    }
    // Overloads by kind: the copy constructor's material is tested before the shader.
    using Constructor = script::Constructor<Engine_Material_Wrap, script::Fn<&FromMaterial>, script::Fn<&FromShader>>;
    using P_shader = script::Property<"shader", &Class::GetShader, &Class::SetShader>;
    using P_mainTexture = script::Property<"mainTexture", &Class::MainTexture, &Class::SetMainTexture>;
    using M_SetFloat = script::Method<"SetFloat", script::Fn<script::Overload<void(int, float)>(&Class::SetFloat)>,
                                      script::Fn<&SetFloatByName>>;
    using M_GetFloat = script::Method<"GetFloat", script::Fn<script::Overload<float(int) const>(&Class::GetFloat)>,
                                      script::Fn<&GetFloatByName>>;
    using M_SetTexture = script::Method<"SetTexture", script::Fn<&Class::SetTexture>, script::Fn<&SetTextureByName>>;
    using M_GetTexture = script::Method<"GetTexture", script::Fn<script::Overload<engine::Ref<engine::Texture>(int) const>(&Class::GetTexture)>,
                                        script::Fn<&GetTextureByName>>;
    using M_HasProperty = script::Method<"HasProperty", script::Fn<&Class::HasProperty>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Material_Wrap, Constructor, P_shader, P_mainTexture, M_SetFloat,
                                        M_GetFloat, M_SetTexture, M_GetTexture, M_HasProperty>();
    }
};

// Scripts obtain shaders through Find instead of constructing them. PropertyToID is exposed so
// that they can keep ids for the integer forms of the material methods.
struct Engine_Shader_Wrap {
    using Class = engine::Shader;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.Shader";
    using Constructor = script::NoConstructor;  // found by name
    using F_Find = script::Static<"Find", script::Fn<&Class::Find>>;
    using F_PropertyToID = script::Static<"PropertyToID", script::Fn<&Class::PropertyToID>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Shader_Wrap, Constructor, F_Find, F_PropertyToID>();
    }
};

// Sorting layers reach scripts through the renderer: NameToID, IDToName and the layer of each renderer.
struct Engine_Renderer_Wrap {
    using Class = engine::Renderer;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Engine.Renderer";
    using Constructor = script::NoConstructor;  // added to a scene object
    using P_sortingOrder = script::Property<"sortingOrder", &Class::SortingOrder, &Class::SetSortingOrder>;
    using P_sortingLayerID = script::Property<"sortingLayerID", &Class::SortingLayerID, &Class::SetSortingLayerID>;
    using P_sortingLayerName = script::Property<"sortingLayerName", &Class::SortingLayerName, &Class::SetSortingLayerName>;
    using P_sharedMaterial = script::Property<"sharedMaterial", &Class::SharedMaterial, &Class::SetSharedMaterial>;
    using F_SortingLayerNameToID = script::Static<"SortingLayerNameToID", script::Fn<&engine::SortingLayer::NameToID>>;
    using F_SortingLayerIDToName = script::Static<"SortingLayerIDToName", script::Fn<&engine::SortingLayer::IDToName>>;
    // There is no AddableComponent entry, so this binding gives AddComponent no maker for the
    // plain Renderer type. Searching by Renderer still matches components of derived types.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Renderer_Wrap, Constructor, P_sortingOrder, P_sortingLayerID,
                                        P_sortingLayerName, P_sharedMaterial, F_SortingLayerNameToID,
                                        F_SortingLayerIDToName>();
    }
};

}  // namespace ScriptBindings

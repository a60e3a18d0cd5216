/*
 * Describes loaded and script-made assets to the script runtime. Scripts can construct the two
 * texture types; the others refuse construction and reach scripts as results of loads or as static
 * functions. Pixel access goes through small adapters that convert between the script's Color and
 * the stored Color8. These adapters do not call Apply, so a script that edits pixels calls it as a
 * separate step after its writes.
 */
#pragma once

// Bindings of the engine's assets: text asset, 2D texture (with the framework's extension operations),
// 3D texture, data asset, asset bundle and loaded-scene instance; and of the layer names (the layer mask).

#include <vector>

#include "bindings/runtime/engine/lenient_self_method.h"
#include "presentation/extensions/asset_extensions.h"
#include "presentation/extensions/texture_helper.h"
#include "runtime/content/content_system.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/layers.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/texture_3d.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// ToArrayBuffer is bound through LenientSelfMethod, where the other methods in these bindings use
// script::Method. How it treats its self argument is decided by that template, so the two are not
// interchangeable.
struct Engine_TextAsset_Wrap {
    using Class = content::TextAsset;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.TextAsset";
    using Constructor = script::NoConstructor;  // made by the content system
    using G_text = script::Getter<"text", &Class::Text>;
    using M_ToArrayBuffer = LenientSelfMethod<"ToArrayBuffer", &Tovik::AssetExtensions::ToArrayBuffer>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_TextAsset_Wrap, Constructor, G_text, M_ToArrayBuffer>();
    }
};

struct Engine_Texture2D_Wrap {
    using Class = engine::Texture2D;
    using Base = engine::Texture;
    static constexpr script::FixedString FullName = "Engine.Texture2D";
    // Width and height have to be given, while the last two parameters have defaults in the
    // Constructor alias: a script's (64, 32) becomes Make(64, 32, RGBA32, false). The defaults
    // match parameters from the end, so a parameter added here needs its place in that list
    // checked.
    static engine::Ref<Class> New(int width, int height, engine::TextureFormat format, bool mipChain) {
        return engine::Object::Make<Class>(width, height, format, mipChain);
    }
    using Constructor =
        script::Constructor<Engine_Texture2D_Wrap, script::Fn<&New, engine::TextureFormat::RGBA32, false>>;
    using G_format = script::Getter<"format", &Class::Format>;
    // Scripts see linear colours; texels are stored in 8 bits.
    static engine::Color GetPixel(const Class& self, int x, int y) { return self.GetPixel(x, y).ToColor(); }
    // The conversion to 8 bits loses precision. With 256 levels for a channel, a value such as 0.3
    // may read back through GetPixel slightly changed, so scripts should not compare colours for
    // exact equality.
    static void SetPixel(Class& self, int x, int y, engine::Color color) { self.SetPixel(x, y, engine::Color8::From(color)); }
    using M_GetPixel = script::Method<"GetPixel", script::Fn<&GetPixel>>;
    using M_SetPixel = script::Method<"SetPixel", script::Fn<&SetPixel>>;
    using M_Apply = script::Method<"Apply", script::Fn<&Class::Apply>>;
    using M_GetNativeTexturePtrID =
        script::Method<"GetNativeTexturePtrID", script::Fn<&Tovik::TextureHelper::GetNativeTexturePtrID>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Texture2D_Wrap, Constructor, G_format, M_GetPixel, M_SetPixel, M_Apply,
                                        M_GetNativeTexturePtrID>();
    }
};

// Mirrors the 2D texture's binding with a third coordinate, and adds Fill for setting the whole
// volume in one call.
struct Engine_Texture3D_Wrap {
    using Class = engine::Texture3D;
    using Base = engine::Texture;
    static constexpr script::FixedString FullName = "Engine.Texture3D";
    // No defaults are bound for this constructor, so a script gives all three sizes. They go to
    // the texture as they come, with no range check here.
    static engine::Ref<Class> New(int width, int height, int depth) { return engine::Object::Make<Class>(width, height, depth); }
    using Constructor = script::Constructor<Engine_Texture3D_Wrap, script::Fn<&New>>;
    using G_depth = script::Getter<"depth", &Class::Depth>;
    // Coordinates are handed on unchanged; any handling of a position outside the texture is left
    // to the native GetPixel.
    static engine::Color GetPixel(const Class& self, int x, int y, int z) { return self.GetPixel(x, y, z).ToColor(); }
    static void SetPixel(Class& self, int x, int y, int z, engine::Color color) {
        self.SetPixel(x, y, z, engine::Color8::From(color));
    }
    // Every texel at once, slice by slice: one colour for all of them.
    static void Fill(Class& self, engine::Color color) {
        // The buffer takes its length from the texture's own pixels, so it matches what SetPixels
        // is to replace. The colour is converted once and then copied: a 4 by 4 by 4 texture with
        // one element per texel gets 64 equal values. A temporary buffer as large as the texture
        // is allocated on each call.
        self.SetPixels(std::vector<engine::Color8>(self.GetPixels().size(), engine::Color8::From(color)));
    }
    using M_GetPixel = script::Method<"GetPixel", script::Fn<&GetPixel>>;
    using M_SetPixel = script::Method<"SetPixel", script::Fn<&SetPixel>>;
    using M_Fill = script::Method<"Fill", script::Fn<&Fill>>;
    using M_Apply = script::Method<"Apply", script::Fn<&Class::Apply>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Texture3D_Wrap, Constructor, G_depth, M_GetPixel, M_SetPixel, M_Fill,
                                        M_Apply>();
    }
};

// Adds no members of its own, so a script holding one sees what the engine::Object base offers.
struct Engine_DataAsset_Wrap {
    using Class = engine::DataAsset;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.DataAsset";
    using Constructor = script::NoConstructor;  // the base of authored data assets
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_DataAsset_Wrap, Constructor>();
    }
};

// Works as a handle: a script can hold a bundle and pass it on, but this binding gives no way to
// look inside it.
struct Engine_AssetBundle_Wrap {
    using Class = content::BundleResource;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.AssetBundle";
    using Constructor = script::NoConstructor;  // a bundle load's result
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_AssetBundle_Wrap, Constructor>();
    }
};

// Its Base is void, unlike the other loaded assets here, so a scene instance has no engine::Object
// members and offers just scene and Activate.
struct Engine_SceneInstance_Wrap {
    using Class = content::SceneInstance;
    using Base = void;
    static constexpr script::FixedString FullName = "Engine.SceneInstance";
    using Constructor = script::NoConstructor;  // a scene load's result
    using G_scene = script::Getter<"scene", &Class::Scene>;
    using M_Activate = script::Method<"Activate", script::Fn<&Class::Activate>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_SceneInstance_Wrap, Constructor, G_scene, M_Activate>();
    }
};

// Find and Name are called as functions on the type, while Count is bound as a getter and is read
// like a value, without a call.
struct Engine_LayerMask_Wrap {
    using Class = engine::Layers;
    static constexpr script::FixedString FullName = "Engine.LayerMask";
    using Constructor = script::NoConstructor;  // static
    using G_Count = script::Getter<"Count", &Class::Count>;
    using F_Find = script::Static<"Find", script::Fn<&Class::Find>>;
    using F_Name = script::Static<"Name", script::Fn<&Class::Name>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_LayerMask_Wrap, Constructor, G_Count, F_Find, F_Name>();
    }
};

}  // namespace ScriptBindings

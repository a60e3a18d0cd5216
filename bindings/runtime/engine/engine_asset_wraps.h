#pragma once

// Bindings of the engine's text asset and 2D texture, with the framework's extension operations.

#include "bindings/runtime/engine/lenient_self_method.h"
#include "presentation/extensions/asset_extensions.h"
#include "presentation/extensions/texture_helper.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/texture.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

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
    using Constructor = script::NoConstructor;
    using M_GetNativeTexturePtrID =
        script::Method<"GetNativeTexturePtrID", script::Fn<&Tovik::TextureHelper::GetNativeTexturePtrID>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Texture2D_Wrap, Constructor, M_GetNativeTexturePtrID>();
    }
};

}  // namespace ScriptBindings

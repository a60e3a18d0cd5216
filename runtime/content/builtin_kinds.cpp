#include "runtime/content/builtin_kinds.h"

#include "runtime/content/asset_kinds.h"
#include "runtime/content/content_system.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/texture.h"

namespace content {

void RegisterBuiltInKinds() {
    AssetKinds::Register<BundleResource>(BundleTypeName, std::nullopt, {});
    AssetKinds::Register<TextAsset>("TextAsset", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        return engine::Object::Make<TextAsset>(context.Name, Bytes(context.Bytes.begin(), context.Bytes.end()));
    });
    AssetKinds::Register<engine::Texture2D>("Texture2D", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
        if (!texture->LoadImage(context.Bytes)) {
            engine::Object::DestroyImmediate(texture);
            throw ContentException("'" + context.Address + "' is not a PNG or JPEG image that can be decoded");
        }
        texture->SetName(context.Name);
        return texture;
    });
}

}  // namespace content

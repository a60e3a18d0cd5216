/*
 * Registers the asset kinds the runtime knows from the start and ties each to its decoder. A
 * decoder gets a DecodeContext, builds an engine object from its bytes and throws if they are
 * unusable. Kinds whose files refer to other assets pass the context's Resolve on to the authored
 * data reader. Data types come from a separate list, and a listener adds those registered later.
 * RegisterBuiltInKinds may run more than once, as a kind replaces its predecessor.
 */
#include "runtime/content/builtin_kinds.h"

#include "runtime/content/asset_kinds.h"
#include "runtime/content/content_system.h"
#include "runtime/content/material_kind.h"
#include "runtime/content/sprite_kind.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/clip_file.h"
#include "runtime/engine/font.h"
#include "runtime/engine/texture.h"

namespace content {
namespace {

engine::AuthoredAssetResolver resolverOf(const DecodeContext& context) {
    // Captures a copy of Resolve, so the resolver does not depend on the context's lifetime.
    return [resolve = context.Resolve](const std::string& address, std::type_index type) { return resolve(address, type); };
}

void registerDataType(const engine::AuthoredData::DataTypeInfo& info) {
    // Passing the base lets a location of this type serve loads by that base. With no unloader
    // given, the asset is destroyed when no load uses it.
    AssetKinds::Register(AssetKind{info.Name, info.Type, info.Base, {}, [](const DecodeContext& context) -> AssetRef {
                                       return engine::AuthoredData::LoadDataAsset(context.Bytes, context.EntryName,
                                                                                  context.Name, resolverOf(context));
                                   },
                                   {}});
}

}  // namespace

void RegisterBuiltInKinds() {
    // Without a decoder the kind can be found by type and name, but nothing can be decoded through
    // it.
    AssetKinds::Register<BundleResource>(BundleTypeName, std::nullopt, {});
    AssetKinds::Register<TextAsset>("TextAsset", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        // Copies the bytes, because the context's view may end as soon as decoding does.
        return engine::Object::Make<TextAsset>(context.Name, Bytes(context.Bytes.begin(), context.Bytes.end()));
    });
    AssetKinds::Register<engine::Texture2D>("Texture2D", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        // The 1x1 size is only a start; LoadImage fills the texture from the file.
        auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
        if (!texture->LoadImage(context.Bytes)) {
            // The exception leaves nobody holding the new texture, so it has to be destroyed here
            // first.
            engine::Object::DestroyImmediate(texture);
            throw ContentException("'" + context.Address + "' is not a PNG or JPEG image that can be decoded");
        }
        texture->SetName(context.Name);
        return texture;
    });
    RegisterSpriteKind();
    RegisterMaterialKind();
    AssetKinds::Register<engine::Font>("Font", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        // Font::Create sees only the name and the bytes, so its error is thrown again with the
        // address in front, to tell which asset failed.
        try {
            return engine::Font::Create(context.Name, context.Bytes);
        } catch (const engine::Exception& e) {
            throw ContentException("'" + context.Address + "': " + e.Message());
        }
    });
    AssetKinds::Register<engine::SceneObject>("SceneObject", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        return engine::AuthoredData::LoadTemplate(context.Bytes, context.EntryName, resolverOf(context));
    });
    AssetKinds::Register<engine::SceneAsset>("Scene", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        // References to other assets go through the resolver during parsing; the scene asset then
        // wraps the parsed data under the asset's name.
        auto data = engine::AuthoredData::ParseScene(context.Bytes, context.EntryName, resolverOf(context));
        return engine::Object::Make<engine::SceneAsset>(context.Name, data);
    });
    AssetKinds::Register<engine::AnimationClip>("AnimationClip", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        return engine::ClipFile::Read(context.Bytes, context.EntryName, context.Name);
    });
    AssetKinds::Register<engine::AudioClip>("AudioClip", std::nullopt, [](const DecodeContext& context) -> AssetRef {
        return engine::AudioClip::FromWav(context.Bytes, context.EntryName, context.Name);
    });
    // The base of data assets only serves loads by the base type; each data type decodes itself.
    AssetKinds::Register<engine::DataAsset>("DataAsset", std::nullopt, {});
    // Covers the data types known by now. Their order relative to DataAsset does not matter, since
    // bases are looked up at decode time.
    for (const auto& info : engine::AuthoredData::DataTypes()) registerDataType(info);
    // The static makes the subscription happen once, however often this function runs; otherwise
    // each run would add another listener.
    static int listening = engine::AuthoredData::AddDataTypeRegistered(registerDataType);
    (void)listening;
}

}  // namespace content

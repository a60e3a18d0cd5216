/*
 * Builds sprites from image bytes, each on a texture of its own, and registers that decoder with
 * its matching release step. Decoding makes the texture before the sprite and release undoes both,
 * so the two must change together.
 */
#include "runtime/content/sprite_kind.h"

#include "runtime/content/content_system.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"

namespace content {

AssetRef DecodeSprite(const DecodeContext& context) {
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    if (!texture->LoadImage(context.Bytes)) {
        // No sprite exists yet to take the texture along, so it is destroyed here before the
        // throw.
        engine::Object::DestroyImmediate(texture);
        throw ContentException("'" + context.Address + "' is not a PNG or JPEG image that can be decoded");
    }
    texture->SetName(context.Name);
    // Measured after the load, so the rectangle covers the decoded image.
    engine::Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    auto sprite = engine::Sprite::Create(texture, rect);
    sprite->SetName(context.Name);
    return sprite;
}

void RegisterSpriteKind() {
    AssetKinds::Register<engine::Sprite>(
        "Sprite", std::nullopt, DecodeSprite,
        // The texture was made for this sprite alone, so it goes with it.
        [](const AssetRef& asset) {
            if (auto sprite = asset.As<engine::Sprite>()) {
                // Fetched first, because the texture is reached through the sprite about to be
                // destroyed.
                auto texture = sprite.Get()->Texture();
                engine::Object::DestroyImmediate(sprite);
                if (texture.Alive()) engine::Object::DestroyImmediate(texture);
            } else if (asset.Alive()) {
                engine::Object::DestroyImmediate(asset);
            }
        },
        {"Texture2D"});
}

}  // namespace content

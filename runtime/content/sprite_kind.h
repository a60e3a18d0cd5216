#pragma once

#include "runtime/content/asset_kinds.h"

namespace content {

// The "Sprite" kind: a sprite over the whole of a 2D texture entry (pivot at the centre, 100 texels
// per world unit). Texture2D locations serve sprite loads too.
void RegisterSpriteKind();

// Decodes one sprite with its own texture; throws ContentException when the image cannot be decoded.
engine::Ref<engine::Object> DecodeSprite(const DecodeContext& context);

}  // namespace content

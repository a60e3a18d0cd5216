#pragma once

#include "runtime/content/asset_kinds.h"

namespace content {

// The "Material" kind, a JSON file:
//   { "shader": name, "mainTexture": {"asset": address} or null, "floats": { property name: number } }
// Only "shader" is required. The main texture is another asset of the same content, loaded with the
// material; a Texture2D or a Sprite location serves it.
void RegisterMaterialKind();

engine::Ref<engine::Object> DecodeMaterial(const DecodeContext& context);

}  // namespace content

#pragma once

namespace content {

// Registers the kinds the content system decodes itself: bundles, text assets and 2D textures.
// Authored kinds (data assets, templates, scenes) are registered by runtime/engine's authored data.
void RegisterBuiltInKinds();

}  // namespace content

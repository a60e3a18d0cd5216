#pragma once

#include "runtime/engine/texture.h"

namespace engine {

// What the device can do, as far as the game asks.
class SystemInfo {
public:
    // Whether textures of this format can be made and drawn; all can, unless a device profile says not.
    static bool SupportsTextureFormat(TextureFormat format);
    // For device profiles and tests; Reset makes every format supported again.
    static void SetTextureFormatSupported(TextureFormat format, bool supported);
    static void Reset();
};

}  // namespace engine

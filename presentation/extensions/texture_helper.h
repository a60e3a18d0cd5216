#pragma once

#include <cstdint>

#include "runtime/engine/texture.h"

namespace Tovik {

class TextureHelper {
public:
    TextureHelper() = delete;

    // A new 1 × 1 white RGB texture without mipmaps, named "White Texture"; the caller owns it.
    static engine::Ref<engine::Texture2D> CreateEmpty();
    // The low 32 bits of the texture's native handle; raises for a null or destroyed texture.
    static std::int32_t GetNativeTexturePtrID(const engine::Texture2D* texture2D);
};

}  // namespace Tovik

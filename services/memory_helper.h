#pragma once

#include <cstdint>

#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"

namespace Tovik {

enum class TextureKind { Texture2D, CubeMap, Other };

// What the memory estimate needs of a texture. `Format` is the engine's numeric texture-format code
// (4 is RGBA 8-8-8-8, 10 is DXT1, ...), not the in-memory engine::TextureFormat of our 2D textures;
// FormatCode maps one to the other.
struct TextureDescription {
    TextureKind Kind = TextureKind::Other;
    int Width = 0;
    int Height = 0;
    int Format = 0;
    int MipmapCount = 1;
};

// Estimates of texture memory from format, size and mipmap count.
class MemoryHelper {
public:
    // Bits per pixel of a texture-format code; 0 for codes without an estimate.
    static int GetBitsPerPixel(int format);
    static int GetBitsPerPixel(engine::TextureFormat format) { return GetBitsPerPixel(FormatCode(format)); }
    static int FormatCode(engine::TextureFormat format);

    // Bytes of every mipmap level (each level halves the sides, dropping remainders), or of the six
    // faces of a cube map; 0 for other kinds. Computed in 64 bits, so the largest textures do not wrap;
    // sizes beyond the 64-bit range (only absurd descriptions reach them) saturate. Negative sides count 0.
    static std::int64_t CalculateTextureSizeBytes(const TextureDescription& texture);
    // The engine's 2D texture, with a full mipmap chain when it has one. Null or destroyed raises.
    static std::int64_t CalculateTextureSizeBytes(const engine::Ref<engine::Texture2D>& texture);
    static TextureDescription Describe(const engine::Texture2D& texture);
};

}  // namespace Tovik

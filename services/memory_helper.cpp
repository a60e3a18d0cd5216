#include "services/memory_helper.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Tovik {

int MemoryHelper::GetBitsPerPixel(int format) {
    switch (format) {
        case 4:   // RGBA 8-8-8-8
        case 5:   // ARGB 8-8-8-8
        case 14:  // BGRA 8-8-8-8
            return 32;
        case 3:  // RGB 8-8-8
            return 24;
        case 2:   // ARGB 4-4-4-4
        case 7:   // RGB 5-6-5
        case 9:   // single 16-bit channel
        case 13:  // RGBA 4-4-4-4
            return 16;
        case 1:   // alpha only
        case 10:  // DXT1, counted as 8 like DXT5
        case 12:  // DXT5
        case 36:
        case 47:  // ETC2 RGBA 8 bits
            return 8;
        case 32:  // PVRTC RGB 4 bits
        case 33:  // PVRTC RGBA 4 bits
        case 34:  // ETC RGB 4 bits
        case 35:
        case 45:  // ETC2 RGB
        case 46:  // ETC2 RGB with 1-bit alpha
            return 4;
        case 31:  // PVRTC RGBA 2 bits
        case 60:  // ETC RGB 4 bits, 3DS variant
            return 2;
        default:  // PVRTC RGB 2 bits (30), half and float, BC4 to BC7, crunched, EAC, ASTC, ...
            return 0;
    }
}

int MemoryHelper::FormatCode(engine::TextureFormat format) {
    switch (format) {
        case engine::TextureFormat::RGBA32: return 4;
        case engine::TextureFormat::RGB24: return 3;
        case engine::TextureFormat::Alpha8: return 1;
        case engine::TextureFormat::R8: return 63;
    }
    return 0;
}

namespace {
using Wide = unsigned __int128;

std::int64_t saturate(Wide bytes) {
    constexpr auto max = static_cast<Wide>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(bytes, max));
}
}  // namespace

std::int64_t MemoryHelper::CalculateTextureSizeBytes(const TextureDescription& texture) {
    Wide w = static_cast<Wide>(std::max(texture.Width, 0));
    Wide h = static_cast<Wide>(std::max(texture.Height, 0));
    Wide bits = static_cast<Wide>(GetBitsPerPixel(texture.Format));
    switch (texture.Kind) {
        case TextureKind::Texture2D: {
            Wide total = 0;
            // Past 32 levels every side is 0, so later levels add nothing.
            int levels = std::min(texture.MipmapCount, 32);
            for (int level = 0; level < levels; ++level) {
                total += h * bits * w / 8;
                w >>= 1;
                h >>= 1;
            }
            return saturate(total);
        }
        case TextureKind::CubeMap: return saturate(w * h * bits * 6 / 8);
        case TextureKind::Other: return 0;
    }
    return 0;
}

TextureDescription MemoryHelper::Describe(const engine::Texture2D& texture) {
    TextureDescription d;
    d.Kind = TextureKind::Texture2D;
    d.Width = texture.Width();
    d.Height = texture.Height();
    d.Format = FormatCode(texture.Format());
    int side = std::max({d.Width, d.Height, 1});
    d.MipmapCount = texture.MipChain() ? std::bit_width(static_cast<unsigned>(side)) : 1;
    return d;
}

std::int64_t MemoryHelper::CalculateTextureSizeBytes(const engine::Ref<engine::Texture2D>& texture) {
    return CalculateTextureSizeBytes(Describe(*texture));
}

}  // namespace Tovik

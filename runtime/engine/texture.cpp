/*
 * Stores texture pixels in main memory, samples them, and fills them from raw bytes, colours or
 * encoded images. Construction and loading both end in Reinitialize, which checks size and format
 * and allocates the zeroed buffer that the other methods index. Pixel access goes through
 * offsetOf, which keeps coordinates inside the image, and GetPixel and SetPixel translate between
 * the stored format and four-channel colours.
 */
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "runtime/engine/texture.h"

#include "runtime/engine/system_info.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Counts up from 1, so 0 is not given out first; the atomic keeps numbers distinct when textures
// are made on several threads.
std::uintptr_t nextHandle() {
    static std::atomic<std::uintptr_t> next{1};
    return next++;
}

void checkSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > Texture2D::MaxSize || height > Texture2D::MaxSize)
        throw Exception("Invalid texture size " + std::to_string(width) + "x" + std::to_string(height));
}

// False for a PNG with a chunk that claims more bytes than the file holds: the decoder reserves what
// a data chunk claims before reading it, so a few bytes could ask for gigabytes. Other files pass.
bool pngChunksFit(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Too short for a signature, or another format: left for the decoder to judge.
    if (bytes.size() < 8 || !std::equal(Signature, Signature + 8, bytes.begin())) return true;
    std::size_t at = 8;
    // A chunk takes at least 12 bytes. The subtraction cannot wrap, since at never passes the
    // size.
    while (bytes.size() - at >= 12) {
        // Big-endian length: the bytes 0, 0, 0, 13 mean 13 data bytes, so a first chunk at 8 is
        // followed by the next at 8 + 12 + 13 = 33. The 64-bit type keeps the top byte's shift
        // from overflowing an int.
        const std::uint64_t length = (std::uint64_t{bytes[at]} << 24) | (std::uint64_t{bytes[at + 1]} << 16) |
                                     (std::uint64_t{bytes[at + 2]} << 8) | bytes[at + 3];
        // Length, type, data and checksum.
        if (length > bytes.size() - at - 12) return false;
        const bool end = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND");
        at += 12 + static_cast<std::size_t>(length);
        // Bytes after the end chunk are not examined.
        if (end) break;
    }
    return true;
}

}  // namespace

// LoadImage also uses this as the channel count it asks the decoder for.
int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return 4;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::Alpha8:
        case TextureFormat::R8: return 1;
    }
    return 4;
}

Color Texture::Sample(float u, float v) const {
    const int w = Width(), h = Height();
    const float x = u * w, y = v * h;
    // Infinite coordinates come here in either filter mode and are clamped to one step outside the
    // image before the conversion to int.
    if (_filterMode == FilterMode::Point || !std::isfinite(x) || !std::isfinite(y))
        return Texel(static_cast<int>(std::floor(std::clamp(x, -1.0f, w + 1.0f))),
                     static_cast<int>(std::floor(std::clamp(y, -1.0f, h + 1.0f))))
            .ToColor();
    // Texel centres sit at half steps; clamp so huge coordinates stay integers.
    const float fx = std::clamp(x - 0.5f, -1.0f, static_cast<float>(w)), fy = std::clamp(y - 0.5f, -1.0f, static_cast<float>(h));
    // With a width of 4, u = 0.5 gives x = 2 and fx = 1.5, so columns 1 and 2 are mixed half and
    // half. Near the edges Texel is asked for positions outside the image.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    // Blends along x in two neighbouring rows, then between the rows along y.
    const Color bottom = Color::Lerp(Texel(x0, y0).ToColor(), Texel(x0 + 1, y0).ToColor(), tx);
    const Color top = Color::Lerp(Texel(x0, y0 + 1).ToColor(), Texel(x0 + 1, y0 + 1).ToColor(), tx);
    return Color::Lerp(bottom, top, ty);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : _format(format), _mipChain(mipChain), _handle(nextHandle()) {
    Reinitialize(width, height, format);
}

// Both checks come before the first change, so a refused size or format leaves the texture as it
// was. Old pixels are not kept, but the handle is.
void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    checkSize(width, height);
    if (!SystemInfo::SupportsTextureFormat(format))
        throw Exception("this device has no textures of format " + std::to_string(static_cast<int>(format)));
    _width = width;
    _height = height;
    _format = format;
    // The cast makes the product a size_t, out of reach of int overflow; 3x2 in RGB24 takes 18
    // bytes.
    _data.assign(static_cast<std::size_t>(width) * height * BytesPerPixel(format), 0);
}

// Copies without conversion, so the bytes must already be in the texture's format and row order.
void Texture2D::SetRawData(std::span<const std::uint8_t> bytes) {
    CheckAlive();
    if (bytes.size() != _data.size())
        throw Exception("Texture data of " + std::to_string(bytes.size()) + " bytes does not fit a " +
                        std::to_string(_width) + "x" + std::to_string(_height) + " texture of " +
                        std::to_string(_data.size()) + " bytes");
    std::copy(bytes.begin(), bytes.end(), _data.begin());
}

// Coordinates outside land on the nearest edge pixel: in a 4x4 RGB24 texture (5, 1) becomes (3,
// 1), at byte (1 * 4 + 3) * 3 = 21.
std::size_t Texture2D::offsetOf(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return (static_cast<std::size_t>(y) * _width + x) * BytesPerPixel(_format);
}

// Channels the format lacks are filled in: opaque for RGB24 and R8, white for Alpha8, no green or
// blue for R8.
Color8 Texture2D::GetPixel(int x, int y) const {
    CheckAlive();
    const std::uint8_t* p = _data.data() + offsetOf(x, y);
    switch (_format) {
        case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
        case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
        case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
        case TextureFormat::R8: return {p[0], 0, 0, 255};
    }
    return {};
}

// Channels the format lacks are dropped, so a colour may read back different from what was set.
void Texture2D::SetPixel(int x, int y, Color8 c) {
    CheckAlive();
    std::uint8_t* p = _data.data() + offsetOf(x, y);
    switch (_format) {
        case TextureFormat::RGBA32: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a; break;
        case TextureFormat::RGB24: p[0] = c.r, p[1] = c.g, p[2] = c.b; break;
        case TextureFormat::Alpha8: p[0] = c.a; break;
        case TextureFormat::R8: p[0] = c.r; break;
    }
}

// Goes row by row from y = 0, the same order SetPixels expects.
std::vector<Color8> Texture2D::GetPixels() const {
    CheckAlive();
    std::vector<Color8> pixels;
    pixels.reserve(static_cast<std::size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) pixels.push_back(GetPixel(x, y));
    return pixels;
}

void Texture2D::SetPixels(std::span<const Color8> pixels) {
    CheckAlive();
    if (pixels.size() != static_cast<std::size_t>(_width) * _height)
        throw Exception("SetPixels needs " + std::to_string(_width * _height) + " pixels, got " +
                        std::to_string(pixels.size()));
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, pixels[static_cast<std::size_t>(y) * _width + x]);
}

// Returns false for data it refuses or cannot decode, with the old pixels still in place. Success
// replaces the size and may change the format; Reinitialize can still throw when the device lacks
// that format.
bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    CheckAlive();
    // The decoder takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Check the header first so a hostile size is refused before any allocation.
    if (!pngChunksFit(bytes) || !stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
    if (width <= 0 || height <= 0 || width > MaxSize || height > MaxSize) return false;
    // Limits the area as well as each side; long long keeps the product from overflowing.
    if (static_cast<long long>(width) * height > MaxImagePixels) return false;
    // RGB24 stays as it is, while the other formats become RGBA32.
    const TextureFormat format = _format == TextureFormat::RGB24 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    const int wanted = BytesPerPixel(format);
    // The decoder converts to the wanted channel count, so its rows match the texture's byte for
    // byte. The deleter frees the pixels even if Reinitialize throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, wanted), stbi_image_free);
    if (!pixels) return false;
    Reinitialize(width, height, format);
    // Images are stored top row first; textures bottom row first.
    const std::size_t row = static_cast<std::size_t>(width) * wanted;
    // With a height of 3, image row 0 goes to texture row 2 and row 2 to row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(_data.data() + static_cast<std::size_t>(height - 1 - y) * row, pixels.get() + y * row, row);
    return true;
}

void Texture2D::destroyNow() {
    _data.clear();
    // clear alone would keep the capacity allocated.
    _data.shrink_to_fit();
    Object::destroyNow();
}

}  // namespace engine

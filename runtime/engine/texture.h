#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/object.h"

namespace engine {

// R8 is one 8-bit channel read as red (green and blue 0, opaque); Alpha8 is white with that alpha.
enum class TextureFormat : int { RGBA32 = 0, RGB24 = 1, Alpha8 = 2, R8 = 3 };

// Bytes per pixel of a format.
int BytesPerPixel(TextureFormat format);

// How texels are read between their centres: the nearest one, or a blend of the four around.
enum class FilterMode : int { Point = 0, Bilinear = 1 };

// Anything a material or the rasteriser reads texels from. Row 0 is the bottom row.
class Texture : public Object {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // x and y are clamped to the edges.
    virtual Color8 Texel(int x, int y) const = 0;

    FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }

    // The colour at texture coordinates (u, v), by the filter mode; coordinates outside [0, 1] clamp.
    Color Sample(float u, float v) const;

protected:
    explicit Texture(std::string name = {}) : Object(std::move(name)) {}

private:
    FilterMode _filterMode = FilterMode::Bilinear;
};

// A 2D texture held in memory. Row 0 is the bottom row (texture coordinate v = 0); pixel bytes are
// tightly packed rows in the texture's format.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    Color8 Texel(int x, int y) const override { return GetPixel(x, y); }
    TextureFormat Format() const { return _format; }
    bool MipChain() const { return _mipChain; }
    // A process-unique number standing for the device's texture; 0 once destroyed.
    std::uintptr_t NativeHandle() const { return IsAlive() ? _handle : 0; }

    const std::vector<std::uint8_t>& RawData() const { return _data; }
    // Replaces the pixel bytes; the size must match the texture's.
    void SetRawData(std::span<const std::uint8_t> bytes);
    // x and y are clamped to the edges.
    Color8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color8 color);
    // Pixels are read from memory when drawn, so there is nothing to upload; only checks the texture lives.
    void Apply() const { CheckAlive(); }
    // Every pixel, bottom row first.
    std::vector<Color8> GetPixels() const;
    void SetPixels(std::span<const Color8> pixels);
    // New size and format; the pixels become transparent black. Throws for a format the device lacks.
    void Reinitialize(int width, int height, TextureFormat format);

    // The image decoder: PNG, JPEG, BMP, TGA, GIF (first frame) and the like. On success the texture
    // takes the image's size and pixels (RGBA32, or RGB24 when the texture is RGB24); on failure
    // it is left as it was and false is returned.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    // Largest side accepted from a decoded image; larger ones are refused rather than allocated.
    static constexpr int MaxSize = 16384;
    // Most pixels accepted from a decoded image (64 MiB as RGBA): a few header bytes can announce far
    // more, which the decoder would allocate before reading any of them.
    static constexpr long long MaxImagePixels = 4096LL * 4096;

protected:
    void destroyNow() override;

private:
    std::size_t offsetOf(int x, int y) const;

    int _width = 0;
    int _height = 0;
    TextureFormat _format;
    bool _mipChain;
    std::uintptr_t _handle;
    std::vector<std::uint8_t> _data;
};

}  // namespace engine

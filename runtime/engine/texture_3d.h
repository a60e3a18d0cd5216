#pragma once

#include <span>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/texture.h"

namespace engine {

// A volume of RGBA32 texels held in memory: `depth` slices of width x height, slice 0 first, row 0 of
// each slice the bottom row. Drawn as a 2D texture it shows slice 0.
class Texture3D : public Texture {
public:
    // Raises Exception for a side that is not positive, above MaxSize, or a volume above MaxTexels.
    Texture3D(int width, int height, int depth);

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    int Depth() const { return _depth; }
    Color8 Texel(int x, int y) const override { return GetPixel(x, y, 0); }

    // Coordinates are clamped to the edges.
    Color8 GetPixel(int x, int y, int z) const;
    void SetPixel(int x, int y, int z, Color8 color);
    // Every texel, slice by slice, bottom row first.
    const std::vector<Color8>& GetPixels() const { return _pixels; }
    // Raises Exception unless there is exactly one colour per texel.
    void SetPixels(std::span<const Color8> pixels);
    // Texels are read from memory when drawn: nothing to upload; only checks the texture lives.
    void Apply() const { CheckAlive(); }

    static constexpr int MaxSize = 2048;
    static constexpr long long MaxTexels = 1LL << 26;

private:
    std::size_t indexOf(int x, int y, int z) const;

    int _width;
    int _height;
    int _depth;
    std::vector<Color8> _pixels;
};

}  // namespace engine

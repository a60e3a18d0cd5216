/*
 * Stores a volume of colours in one flat vector and maps three coordinates onto it. The
 * constructor settles the sides and the vector's length, and single-texel reads and writes then
 * share one index helper. Access to texels checks first that the object is still alive.
 */
#include "runtime/engine/texture_3d.h"

#include <algorithm>
#include <string>

#include "runtime/engine/exception.h"

namespace engine {

namespace {

int checkedSide(int side, const char* what) {
    if (side <= 0 || side > Texture3D::MaxSize)
        throw Exception(std::string("Invalid 3D texture ") + what + " " + std::to_string(side));
    return side;
}

}  // namespace

// With each side already held to 2048, the product is at most 2^33 and fits a long long. The sides
// alone are not enough: 2048 x 2048 x 17 passes them but exceeds the 2^26 texel limit.
Texture3D::Texture3D(int width, int height, int depth)
    : _width(checkedSide(width, "width")), _height(checkedSide(height, "height")), _depth(checkedSide(depth, "depth")) {
    const long long texels = static_cast<long long>(width) * height * depth;
    if (texels > MaxTexels)
        throw Exception("Invalid 3D texture size " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                        std::to_string(depth) + ": more than " + std::to_string(MaxTexels) + " texels");
    _pixels.assign(static_cast<std::size_t>(texels), Color8{0, 0, 0, 0});
}

std::size_t Texture3D::indexOf(int x, int y, int z) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    z = std::clamp(z, 0, _depth - 1);
    // In a 4x3x2 volume, (1, 2, 1) gives (1 * 3 + 2) * 4 + 1 = 21.
    return (static_cast<std::size_t>(z) * _height + y) * _width + x;
}

Color8 Texture3D::GetPixel(int x, int y, int z) const {
    CheckAlive();
    return _pixels[indexOf(x, y, z)];
}

void Texture3D::SetPixel(int x, int y, int z, Color8 color) {
    CheckAlive();
    _pixels[indexOf(x, y, z)] = color;
}

void Texture3D::SetPixels(std::span<const Color8> pixels) {
    CheckAlive();
    if (pixels.size() != _pixels.size())
        throw Exception(std::to_string(pixels.size()) + " colours do not fit a " + std::to_string(_width) + "x" +
                        std::to_string(_height) + "x" + std::to_string(_depth) + " texture of " +
                        std::to_string(_pixels.size()) + " texels");
    _pixels.assign(pixels.begin(), pixels.end());
}

}  // namespace engine

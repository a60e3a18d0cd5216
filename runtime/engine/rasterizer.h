#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"

namespace engine {

class Texture;

// The software drawing of captures: textured, tinted, alpha-blended triangles, drawn in the order given,
// into a buffer of 8-bit RGBA pixels whose row 0 is the bottom row.
class Rasterizer {
public:
    // Starts transparent black, or from the given pixels.
    Rasterizer(int width, int height);
    Rasterizer(int width, int height, std::vector<Color8> pixels);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<Color8>& Pixels() const { return _pixels; }
    std::vector<Color8> TakePixels() { return std::move(_pixels); }

    void Clear(Color color);
    // Corners in object space, counter-clockwise from the lower left, with their texture coordinates;
    // `mvp` takes them to clip space (OpenGL conventions). A null texture draws the tint alone. Parts in
    // front of the near plane are dropped with their triangle.
    void DrawQuad(const Matrix4& mvp, const Vector3 (&corners)[4], const Vector2 (&uv)[4], const Texture* texture,
                  Color tint);
    // Triangles by vertex indices, three a triangle. Coordinates and colours are per vertex (empty: none,
    // and white); colours are interpolated and multiply the texture and the tint. Indices outside the
    // vertices are skipped with their triangle. Grayed draws the luminance of each pixel's colour.
    void DrawTriangles(const Matrix4& mvp, std::span<const Vector3> positions, std::span<const Vector2> uvs,
                       std::span<const Color8> colors, std::span<const int> indices, const Texture* texture,
                       Color tint, bool grayed = false);

private:
    struct Vertex {
        float x, y;      // pixels
        float invW;      // 1 / clip w
        float uw, vw;    // texture coordinates over w
        Color color;
        Color cw;        // colour over w
        bool visible;
    };
    Vertex project(const Matrix4& mvp, Vector3 p, Vector2 uv, Color color) const;
    template <bool Grayed>
    void drawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture);
    void blend(int x, int y, Color src);

    int _width;
    int _height;
    std::vector<Color8> _pixels;
};

}  // namespace engine

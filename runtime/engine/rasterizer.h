#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/vector.h"

namespace engine {

class Texture;

// What a drawn colour and the colour under it are each multiplied by before they are added.
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    SrcColor = 2,
    OneMinusSrcColor = 3,
    SrcAlpha = 4,
    OneMinusSrcAlpha = 5,
    DstColor = 6,
    OneMinusDstColor = 7,
    DstAlpha = 8,
    OneMinusDstAlpha = 9,
};

struct BlendFactors {
    BlendFactor source = BlendFactor::SrcAlpha;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFactors&) const = default;
};

// A 4 x 5 colour matrix, row by row (red, green, blue, alpha): four multipliers of the source's r, g, b
// and a, then an offset (in 0..1 units).
using ColorMatrix = std::array<float, 20>;

// How the next triangles are drawn. The alpha channel takes the same factors, except that a source
// factor of SrcAlpha counts as One there (so alpha is not squared); the default is plain alpha blending.
struct DrawState {
    BlendFactors blend;
    // Applied to every drawn colour before it is blended; none when empty.
    std::optional<ColorMatrix> colorMatrix;
    // Only pixels inside this rectangle (pixels from the lower left) are touched; all when empty.
    std::optional<Rect> clip;
};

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

    const DrawState& State() const { return _state; }
    void SetState(DrawState state) { _state = std::move(state); }
    void ResetState() { _state = {}; }
    // Whether this drawing is an object's painting (drawn off screen) rather than a camera's picture.
    bool Painting() const { return _painting; }
    void SetPainting(bool painting) { _painting = painting; }
    // Triangle calls since the drawing was made (a renderer's mesh is one call).
    int DrawCalls() const { return _drawCalls; }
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
    template <bool Grayed, bool Plain>
    void drawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture);
    void drawTriangle(bool grayed, const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture);
    void blend(int x, int y, Color src);
    void blendWithState(int x, int y, Color src);

    int _width;
    int _height;
    std::vector<Color8> _pixels;
    DrawState _state;
    int _drawCalls = 0;
    bool _painting = false;
};

// A colour through a colour matrix, clamped to 0..1.
Color ApplyColorMatrix(const ColorMatrix& m, Color c);

}  // namespace engine

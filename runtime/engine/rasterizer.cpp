/*
 * Draws triangles in software by testing pixel centres against the three edges and blending the
 * covered ones into the buffer. DrawQuad and DrawTriangles project their vertices once, then the
 * untemplated drawTriangle reads the draw state and picks one of four compiled pixel loops, which
 * end in blend or blendWithState. The state is read at each triangle, so it must be set before the
 * draw call it is meant for. There is no depth test: a later triangle goes over an earlier one.
 */
#include "runtime/engine/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/exception.h"
#include "runtime/engine/texture.h"

namespace engine {

namespace {

// Smallest clip w that is divided by. A vertex at or below it gets an inverse of 0 and is marked
// not visible, so its meaningless position is never drawn.
constexpr float MinW = 1e-5f;

// A pixel column or row from a coordinate that may lie far off the target or not be a number:
// clamped while still a float, as such values have no int. Not a number gives `lo`.
int pixelIndex(float v, int lo, int hi) {
    // Negated on purpose: comparisons with NaN are false, so NaN returns here, where a plain `v <
    // lo` would let it reach the cast.
    if (!(v >= static_cast<float>(lo))) return lo;
    return v > static_cast<float>(hi) ? hi : static_cast<int>(v);
}

// Worked out from the same end whichever way round the edge is given, so that two triangles sharing
// an edge get exactly opposite values and no pixel along it is left to neither of them.
float edge(float ax, float ay, float bx, float by, float px, float py) {
    // Twice the signed area of a, b, p, positive when p lies left of a to b. For (0,0), (4,0) and
    // p = (1,2) it is 8; with the ends swapped this branch gives exactly -8.
    if (ax > bx || (ax == bx && ay > by)) return -((ax - bx) * (py - by) - (ay - by) * (px - bx));
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Pixels exactly on an edge belong to one of the two triangles sharing it: to the one for which the
// edge is a left edge or a horizontal bottom edge (the buffer's y grows upward).
bool ownsEdge(float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // Needs counter-clockwise corners. Two triangles on either side of an edge walk it in opposite
    // directions, so both differences change sign and exactly one triangle owns it. Otherwise a
    // translucent seam would be blended twice or left empty.
    return dy < 0 || (dy == 0 && dx > 0);
}

}  // namespace

Rasterizer::Rasterizer(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0) throw Exception("a drawing needs a positive size");
    _pixels.assign(static_cast<std::size_t>(width) * height, Color8{0, 0, 0, 0});
}

Rasterizer::Rasterizer(int width, int height, std::vector<Color8> pixels) : Rasterizer(width, height) {
    if (pixels.size() != _pixels.size()) throw Exception("the pixels do not fit the drawing");
    _pixels = std::move(pixels);
}

void Rasterizer::Clear(Color color) { std::fill(_pixels.begin(), _pixels.end(), Color8::From(color)); }

Rasterizer::Vertex Rasterizer::project(const Matrix4& mvp, Vector3 p, Vector2 uv, Color color) const {
    const Vector4 c = mvp * Vector4{p.x, p.y, p.z, 1};
    const float iw = c.w > MinW ? 1.0f / c.w : 0.0f;
    // Clip -1..1 becomes 0..size, so x / w = 0 on a width of 200 lands at 100. Coordinates and
    // colour are stored over w because those values, unlike the plain ones, vary linearly across
    // the screen.
    return {(c.x * iw * 0.5f + 0.5f) * _width, (c.y * iw * 0.5f + 0.5f) * _height, iw, uv.x * iw, uv.y * iw,
            color, color * iw, c.w > MinW && c.z >= -c.w};
}

void Rasterizer::DrawQuad(const Matrix4& mvp, const Vector3 (&corners)[4], const Vector2 (&uv)[4],
                          const Texture* texture, Color tint) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = project(mvp, corners[i], uv[i], tint);
    ++_drawCalls;
    drawTriangle(false, v[0], v[1], v[2], texture);
    drawTriangle(false, v[0], v[2], v[3], texture);
}

void Rasterizer::DrawTriangles(const Matrix4& mvp, std::span<const Vector3> positions, std::span<const Vector2> uvs,
                               std::span<const Color8> colors, std::span<const int> indices, const Texture* texture,
                               Color tint, bool grayed) {
    // An array whose length differs from the positions is ignored as a whole, so indexing it by
    // vertex stays in range.
    const bool hasUv = uvs.size() == positions.size(), hasColor = colors.size() == positions.size();
    std::vector<Vertex> v;
    v.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        v.push_back(project(mvp, positions[i], hasUv ? uvs[i] : Vector2{},
                            hasColor ? colors[i].ToColor() * tint : tint));
    ++_drawCalls;
    const auto n = static_cast<long long>(v.size());
    // One or two leftover indices are ignored: 7 indices give two triangles. Adding to t, not
    // subtracting from the unsigned size, keeps an empty list from wrapping round.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vertex &va = v[static_cast<std::size_t>(a)], &vb = v[static_cast<std::size_t>(b)],
                     &vc = v[static_cast<std::size_t>(c)];
        drawTriangle(grayed, va, vb, vc, texture);
    }
}

// Settles the per-draw choices here, once a triangle, so that the pixel loop does not test them
// again.
void Rasterizer::drawTriangle(bool grayed, const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture) {
    // The common case keeps its short path: plain alpha blending, no matrix, no clip.
    const bool plain = _state.blend == BlendFactors{} && !_state.colorMatrix && !_state.clip;
    if (grayed) {
        if (plain) drawTriangle<true, true>(a, b, c, texture);
        else drawTriangle<true, false>(a, b, c, texture);
    } else {
        if (plain) drawTriangle<false, true>(a, b, c, texture);
        else drawTriangle<false, false>(a, b, c, texture);
    }
}

template <bool Grayed, bool Plain>
void Rasterizer::drawTriangle(const Vertex& a, const Vertex& b0, const Vertex& c0, const Texture* texture) {
    // Parts in front of the near plane are dropped with their triangle.
    if (!a.visible || !b0.visible || !c0.visible) return;
    // Counter-clockwise on screen, whichever way the triangle faces: both sides are drawn.
    const Vertex* b = &b0;
    const Vertex* c = &c0;
    float area = edge(a.x, a.y, b->x, b->y, c->x, c->y);
    // The area divides the weights below, so zero, infinite and NaN areas must stop here.
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    // The limits reach one past the target on the empty side, so a triangle wholly off it gives an
    // empty loop. Right of a 100 pixel wide target, minX is 100 and maxX 99; left of it, they are
    // 0 and -1.
    int minX = pixelIndex(std::floor(std::min({a.x, b->x, c->x})), 0, _width);
    int maxX = pixelIndex(std::ceil(std::max({a.x, b->x, c->x})), -1, _width - 1);
    int minY = pixelIndex(std::floor(std::min({a.y, b->y, c->y})), 0, _height);
    int maxY = pixelIndex(std::ceil(std::max({a.y, b->y, c->y})), -1, _height - 1);
    if constexpr (!Plain) {
        if (_state.clip) {
            // Pixels whose centres lie inside the clip rectangle.
            const Rect& r = *_state.clip;
            // A centre x + 0.5 must be at least r.x and less than r.x + width. With r.x = 2 and
            // width 3 the bounds are ceil(1.5) = 2 and ceil(4.5) - 1 = 4, so columns 2, 3 and 4.
            minX = std::max(minX, pixelIndex(std::ceil(r.x - 0.5f), 0, _width));
            maxX = std::min(maxX, pixelIndex(std::ceil(r.x + r.width - 0.5f) - 1, -1, _width - 1));
            minY = std::max(minY, pixelIndex(std::ceil(r.y - 0.5f), 0, _height));
            maxY = std::min(maxY, pixelIndex(std::ceil(r.y + r.height - 0.5f) - 1, -1, _height - 1));
        }
    }
    // One colour over the triangle is taken as it is, so that flat tints stay exact.
    const bool flat = a.color == b->color && a.color == c->color;
    const bool own0 = ownsEdge(b->x, b->y, c->x, c->y);
    const bool own1 = ownsEdge(c->x, c->y, a.x, a.y);
    const bool own2 = ownsEdge(a.x, a.y, b->x, b->y);
    for (int y = minY; y <= maxY; ++y) {
        const float py = y + 0.5f;
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f;
            const float w0 = edge(b->x, b->y, c->x, c->y, px, py);
            const float w1 = edge(c->x, c->y, a.x, a.y, px, py);
            const float w2 = edge(a.x, a.y, b->x, b->y, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
            const float l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
            // The interpolated 1/w, which the stored values are divided by to undo the
            // perspective. Midway between w = 1, u = 0 and w = 3, u = 1, iw is 2/3 and u / w is
            // 1/6, giving u = 1/4 and not 1/2.
            const float iw = l0 * a.invW + l1 * b->invW + l2 * c->invW;
            Color src = flat ? a.color : (a.cw * l0 + b->cw * l1 + c->cw * l2) * (1 / iw);
            if (texture) {
                const float u = (l0 * a.uw + l1 * b->uw + l2 * c->uw) / iw;
                const float v = (l0 * a.vw + l1 * b->vw + l2 * c->vw) / iw;
                src = texture->Sample(u, v) * src;
            }
            if constexpr (Grayed) {
                // The weights sum to 1, so white stays white. This comes after texture and tint
                // but before any colour matrix.
                const float l = 0.299f * src.r + 0.587f * src.g + 0.114f * src.b;
                src = {l, l, l, src.a};
            }
            if constexpr (Plain) {
                blend(x, y, src);
            } else {
                if (_state.colorMatrix) src = ApplyColorMatrix(*_state.colorMatrix, src);
                blendWithState(x, y, src);
            }
        }
    }
}

namespace {

float factor(BlendFactor f, float srcChannel, float dstChannel, float srcAlpha, float dstAlpha) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 1;
        case BlendFactor::SrcColor: return srcChannel;
        case BlendFactor::OneMinusSrcColor: return 1 - srcChannel;
        case BlendFactor::SrcAlpha: return srcAlpha;
        case BlendFactor::OneMinusSrcAlpha: return 1 - srcAlpha;
        case BlendFactor::DstColor: return dstChannel;
        case BlendFactor::OneMinusDstColor: return 1 - dstChannel;
        case BlendFactor::DstAlpha: return dstAlpha;
        case BlendFactor::OneMinusDstAlpha: return 1 - dstAlpha;
    }
    return 0;
}

}  // namespace

void Rasterizer::blendWithState(int x, int y, Color src) {
    Color8& d = _pixels[static_cast<std::size_t>(y) * _width + x];
    const Color dst = d.ToColor();
    src = {std::clamp(src.r, 0.0f, 1.0f), std::clamp(src.g, 0.0f, 1.0f), std::clamp(src.b, 0.0f, 1.0f),
           std::clamp(src.a, 0.0f, 1.0f)};
    const BlendFactors& bf = _state.blend;
    auto channel = [&](float s, float t) {
        return s * factor(bf.source, s, t, src.a, dst.a) + t * factor(bf.destination, s, t, src.a, dst.a);
    };
    // Source alpha 0.5 over a transparent pixel stays 0.5 this way; SrcAlpha would make it 0.25.
    const BlendFactor alphaSource = bf.source == BlendFactor::SrcAlpha ? BlendFactor::One : bf.source;
    const float a = src.a * factor(alphaSource, src.a, dst.a, src.a, dst.a) +
                    dst.a * factor(bf.destination, src.a, dst.a, src.a, dst.a);
    d = Color8::From({channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), a});
}

Color ApplyColorMatrix(const ColorMatrix& m, Color c) {
    auto row = [&](int i) {
        // Five entries a row, the fifth added as it is: a row of -1, 0, 0, 0, 1 turns a red of
        // 0.25 into 0.75.
        const float* r = &m[static_cast<std::size_t>(i) * 5];
        return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b + r[3] * c.a + r[4], 0.0f, 1.0f);
    };
    return {row(0), row(1), row(2), row(3)};
}

// The short form of blendWithState for the default factors, and it must keep the same alpha rule:
// 0.5 over 0.5 gives 0.5 + 0.25 = 0.75.
void Rasterizer::blend(int x, int y, Color src) {
    Color8& d = _pixels[static_cast<std::size_t>(y) * _width + x];
    const Color dst = d.ToColor();
    const float a = std::clamp(src.a, 0.0f, 1.0f);
    d = Color8::From({src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
                      a + dst.a * (1 - a)});
}

}  // namespace engine

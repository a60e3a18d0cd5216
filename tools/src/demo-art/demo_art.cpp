// Draws the demo's pictures (examples/demo/content/Art) from shapes, so the demo carries no art of
// anyone else's: `demo-art OUT_DIR` writes every picture; `demo-art --check DIR` tells whether the
// pictures in DIR are the ones it draws (the test demo_art_is_generated).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

// Only the low 24 bits of `rgb` count, read as 0xRRGGBB and scaled to 0..1: 0xf6e7c8 gives r = 246
// / 255, about 0.96. Alpha is kept apart from the colour, not multiplied into it, and Canvas::Fill
// depends on that when it blends.
Rgba Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// The clamp is a rule that Vertical and Shaded lean on: their t runs below 0 or above 1 for points
// beyond the gradient, and such points then take the end colour instead of one past it.
Rgba Mix(Rgba x, Rgba y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Shapes are tests of a point in picture pixels (origin top left, y down).
using Shape = std::function<bool(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

// The lambda copies its numbers, here and in the other shapes, so a Shape stays valid after the
// function that made it has returned. Points on the edge count as inside.
Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// Scales both axes until the ellipse is a unit circle, so neither radius may be 0.
Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) { return ((x - cx) / rx) * ((x - cx) / rx) + ((y - cy) / ry) * ((y - cy) / ry) <= 1; };
}
Shape Ring(float cx, float cy, float inner, float outer) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        return d >= inner && d <= outer;
    };
}
Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // Measures how far the point lies past the rectangle inset by `radius`; along the straight
        // sides one of the two is 0, so only the corners are cut. For RoundRect(3, 3, 125, 125,
        // 18) the point (5, 5) gives dx = dy = 16, and 512 > 324 leaves it out.
        const float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
        const float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
        return dx * dx + dy * dy <= radius * radius;
    };
}
// With radius 0 each point that passes the bounds test has dx = dy = 0, so the corners stay square
// and the edges belong to the shape.
Shape Rect(float x0, float y0, float x1, float y1) { return RoundRect(x0, y0, x1, y1, 0); }
// A convex polygon, corners clockwise on screen (y down).
Shape Polygon(std::vector<std::pair<float, float>> p) {
    // The cross product tells on which side of the edge from a to b the point lies; inside a
    // clockwise polygon it is 0 or more for every edge. For the edge (8, 14) to (56, 14) and the
    // point (32, 30) it is 48 * 16 = 768. Corners listed the other way round would reject the
    // inside, and a concave outline loses area, so such figures are built from several convex
    // ones.
    return [=](float x, float y) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto [ax, ay] = p[i];
            // The modulo closes the outline: the last corner is joined to the first.
            const auto [bx, by] = p[(i + 1) % p.size()];
            if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0) return false;
        }
        return true;
    };
}
Shape Minus(Shape a, Shape b) {
    return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

Paint Solid(Rgba c) {
    return [=](float, float) { return c; };
}
// From `top` at y0 to `bottom` at y1.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    // y0 and y1 must differ, as their distance is the divisor. Callers pass the top and bottom of
    // the shape they fill, so the gradient spans it exactly.
    return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}
// Lit from the upper left around (cx, cy).
Paint Shaded(Rgba base, float cx, float cy, float r) {
    return [=](float x, float y) {
        // The light's centre sits 0.35 r up and to the left, and the darkest tone is reached 1.6 r
        // away from it. For Dough's body, (56, 64) with r = 40, that is the point (42, 50) and a
        // distance of 64 pixels.
        const float t = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.35f)) / (r * 1.6f);
        // White and black take the base's alpha, so the shading changes the colour but not how
        // see-through the paint is.
        return Mix(Mix(base, Hex(0xffffff, base.a), 0.35f), Mix(base, Hex(0x000000, base.a), 0.3f), t);
    };
}

class Canvas {
public:
    // Pixels are stored row by row from the top, pixel (x, y) at y * w + x, and start fully
    // transparent. The width is widened before the multiplication so that the product is not
    // computed in int.
    Canvas(int w, int h) : _w(w), _h(h), _px(static_cast<std::size_t>(w) * h, Rgba{0, 0, 0, 0}) {}

    // Covers each pixel by 4 x 4 samples, blending over what is there.
    void Fill(const Shape& shape, const Paint& paint) {
        // Loops over the canvas, not the shape, so parts of a shape that stick out are simply
        // clipped. Since each call blends over the earlier ones, a picture has to be drawn from
        // back to front.
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                int hits = 0;
                // The samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis. The
                // number that hit becomes the pixel's coverage: 8 of 16 halve the paint's alpha,
                // which smooths the edges.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) hits += shape(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
                if (hits == 0) continue;
                // The colour is taken once, at the pixel's centre; only the coverage is sampled
                // finely.
                Rgba c = paint(x + 0.5f, y + 0.5f);
                c.a *= hits / 16.0f;
                Rgba& d = _px[static_cast<std::size_t>(y) * _w + x];
                const float a = c.a + d.a * (1 - c.a);
                // Paint with alpha 0 over a transparent pixel gives a = 0, which must not reach
                // the division below.
                if (a <= 0) continue;
                // The colours are weighted by their alphas and divided by the result's alpha,
                // because stored colours are not premultiplied. White at 0.5 over opaque black
                // gives a = 1 and r = (1 * 0.5 + 0 * 0.5) / 1 = 0.5.
                d = {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
                     (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
            }
    }
    void Fill(const Shape& shape, Rgba c) { Fill(shape, Solid(c)); }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(_px.size() * 4);
        // Four bytes per pixel in the order r, g, b, a, the layout both Save and SameAs expect.
        // Rounds to the nearest step: 0.5 * 255 = 127.5 becomes 128.
        for (const Rgba& p : _px)
            for (float v : {p.r, p.g, p.b, p.a}) bytes.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
        return bytes;
    }
    bool Save(const std::filesystem::path& file) const {
        // The last argument is the length of a row in bytes. The temporary returned by Bytes()
        // lives until the call ends, so its pointer stays valid throughout.
        return stbi_write_png(file.string().c_str(), _w, _h, 4, Bytes().data(), _w * 4) != 0;
    }
    // Whether the picture in `file` is this one; builds may round a sample differently, so each
    // channel may be off by a little.
    bool SameAs(const std::filesystem::path& file) const {
        int w = 0, h = 0, channels = 0;
        // Asking for 4 channels makes the loader return RGBA whatever the file holds, so the bytes
        // line up with Bytes(). A missing or unreadable file yields null and counts as a different
        // picture.
        stbi_uc* read = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (!read) return false;
        bool same = w == _w && h == _h;
        const auto bytes = Bytes();
        // `same` is tested first: with another size the loop never runs, which keeps it from
        // reading past the end of the loaded pixels. A channel of 128 matches 126 to 130 and fails
        // at 131.
        for (std::size_t i = 0; same && i < bytes.size(); ++i) same = std::abs(int(bytes[i]) - int(read[i])) <= 2;
        stbi_image_free(read);
        return same;
    }
    int W() const { return _w; }
    int H() const { return _h; }

private:
    int _w, _h;
    std::vector<Rgba> _px;
};

// The kitchen behind everything, drawn at a quarter of its size on screen.
Canvas Kitchen() {
    Canvas c(212, 376);
    c.Fill(Rect(0, 0, 212, 200), Vertical(Hex(0xf6e7c8), Hex(0xeed6a8), 0, 200));
    for (int i = 0; i < 212; i += 16) c.Fill(Rect(i, 0, i + 8, 200), Hex(0xffffff, 0.12f));
    c.Fill(RoundRect(20, 24, 92, 92, 6), Hex(0x8a5a3c));
    // The glass lies 5 pixels inside the frame drawn before it; the two bars that follow cross at
    // the window's middle, (56, 58).
    c.Fill(RoundRect(25, 29, 87, 87, 4), Vertical(Hex(0x9fd8f5), Hex(0xd8f1fb), 29, 87));
    c.Fill(Rect(54, 29, 58, 87), Hex(0x8a5a3c));
    c.Fill(Rect(25, 56, 87, 60), Hex(0x8a5a3c));
    c.Fill(Rect(0, 150, 212, 200), Hex(0xd9c29a));  // the wall behind the counter's front
    // Every other row starts 22 pixels further right, so tiles 22 wide at a step of 44 make a
    // checkerboard: the row at y = 200 starts at x = 0, the one at y = 222 at x = 22.
    for (int y = 200; y < 376; y += 22)
        for (int x = ((y - 200) / 22) % 2 * 22; x < 212; x += 44) c.Fill(Rect(x, y, x + 22, y + 22), Hex(0xe2c9a0));
    c.Fill(Minus(Rect(0, 200, 212, 376), Rect(0, 0, 0, 0)), Hex(0xcfae7e, 0.55f));
    return c;
}

// The counter's front, drawn over the chef who stands behind it, at a quarter of its size.
Canvas Counter() {
    Canvas c(212, 54);
    c.Fill(Rect(0, 4, 212, 54), Vertical(Hex(0xb77a4e), Hex(0x8f5a36), 4, 54));
    c.Fill(Rect(0, 0, 212, 6), Hex(0xd9a46f));
    for (int x = 10; x < 212; x += 50) c.Fill(RoundRect(x, 16, x + 40, 46, 3), Hex(0x000000, 0.12f));
    return c;
}

Canvas Cell(unsigned colour) {
    Canvas c(128, 128);
    c.Fill(RoundRect(3, 3, 125, 125, 18), Hex(colour));
    c.Fill(RoundRect(3, 3, 125, 30, 14), Hex(0xffffff, 0.18f));
    return c;
}

Canvas Board() {
    Canvas c(180, 148);  // drawn at 4x: the frame under 5 x 4 cells
    c.Fill(RoundRect(0, 0, 180, 148, 14), Hex(0x6d4a2f));
    c.Fill(RoundRect(5, 5, 175, 143, 10), Hex(0x8f6a45));
    return c;
}

Canvas Dough() {
    Canvas c(112, 112);
    // The shadow goes first so that the body covers its upper part: the body ends at y = 94 and
    // the shadow at y = 100, leaving a rim below.
    c.Fill(Ellipse(56, 90, 40, 10), Hex(0x000000, 0.15f));
    c.Fill(Ellipse(56, 64, 40, 30), Shaded(Hex(0xf3e3c3), 56, 64, 40));
    c.Fill(Ellipse(44, 54, 10, 6), Hex(0xffffff, 0.5f));
    return c;
}

Canvas Bread() {
    Canvas c(112, 112);
    c.Fill(Ellipse(56, 92, 46, 10), Hex(0x000000, 0.15f));
    c.Fill(RoundRect(10, 34, 102, 90, 28), Shaded(Hex(0xd08a3c), 56, 62, 46));
    // Slanted cuts 22 pixels apart, their top edges starting at x = 30, 52 and 74.
    for (int i = 0; i < 3; ++i)
        c.Fill(Polygon({{30.0f + i * 22, 44}, {42.0f + i * 22, 44}, {34.0f + i * 22, 70}, {24.0f + i * 22, 70}}),
               Hex(0xf4d49a));
    return c;
}

Canvas Cake() {
    Canvas c(112, 112);
    c.Fill(Ellipse(56, 96, 46, 9), Hex(0x000000, 0.15f));
    c.Fill(RoundRect(14, 50, 98, 94, 10), Shaded(Hex(0xf2b6c6), 56, 72, 44));
    c.Fill(RoundRect(14, 44, 98, 60, 8), Hex(0xfff4f0));
    // The circles are centred on the icing's lower edge, y = 60, so their lower halves hang down
    // as drips to y = 67.
    for (int i = 0; i < 5; ++i) c.Fill(Circle(22.0f + i * 17, 60, 7), Hex(0xfff4f0));
    c.Fill(Circle(56, 34, 10), Shaded(Hex(0xe0283c), 56, 34, 10));
    c.Fill(Rect(55, 16, 58, 26), Hex(0x3f8f3a));
    return c;
}

Canvas Oven() {
    Canvas c(120, 120);
    c.Fill(Ellipse(60, 108, 50, 8), Hex(0x000000, 0.2f));
    c.Fill(RoundRect(10, 10, 110, 106, 14), Vertical(Hex(0xc9d3dc), Hex(0x8e9aa6), 10, 106));
    c.Fill(RoundRect(22, 40, 98, 94, 8), Hex(0x3b3130));
    // Inset by 6 pixels on each side, so the dark door drawn before it remains as a frame.
    c.Fill(RoundRect(28, 46, 92, 88, 6), Vertical(Hex(0xff9a3c), Hex(0xc8421e), 46, 88));
    for (int i = 0; i < 3; ++i) c.Fill(Circle(36.0f + i * 24, 25, 6), Hex(0x4a4f57));
    return c;
}

Canvas BarRing() {
    Canvas c(128, 128);
    c.Fill(Ring(64, 64, 50, 61), Hex(0xffffff));
    return c;
}

// The speed-up's ring, outside the cooldown's.
Canvas FastRing() {
    Canvas c(160, 160);
    // The inner radius of 66 clears BarRing's outer radius of 61 by 5 pixels, provided both are
    // drawn with one centre and at one scale.
    c.Fill(Ring(80, 80, 66, 76), Hex(0x5ec8ff));
    return c;
}

Canvas Coin() {
    Canvas c(64, 64);
    c.Fill(Circle(32, 32, 29), Hex(0xb8860b));
    c.Fill(Circle(32, 32, 25), Shaded(Hex(0xffc83d), 32, 32, 25));
    c.Fill(Ring(32, 32, 16, 19), Hex(0xe0a21a));
    c.Fill(Rect(29, 20, 35, 44), Hex(0xe0a21a));
    return c;
}

Canvas Guest() {
    Canvas c(120, 160);
    c.Fill(Ellipse(60, 150, 44, 8), Hex(0x000000, 0.15f));
    c.Fill(RoundRect(22, 78, 98, 150, 30), Vertical(Hex(0x4f86c6), Hex(0x355f97), 78, 150));
    c.Fill(Circle(60, 50, 32), Shaded(Hex(0xf2c9a0), 60, 50, 32));
    c.Fill(Ellipse(60, 24, 30, 14), Hex(0x5a3a22));
    c.Fill(Circle(49, 52, 4), Hex(0x2a2a2a));
    c.Fill(Circle(71, 52, 4), Hex(0x2a2a2a));
    // Cutting the circle away down to y = 63 leaves only its lower part, from there to y = 72,
    // which reads as a smile.
    c.Fill(Minus(Circle(60, 62, 10), Rect(40, 40, 80, 63)), Hex(0xb04a4a));
    return c;
}

Canvas TaskMarker() {
    Canvas c(96, 96);
    c.Fill(RoundRect(8, 6, 88, 70, 18), Hex(0x2a2a2a, 0.25f));
    c.Fill(RoundRect(6, 4, 86, 66, 18), Hex(0xffffff));
    // The tail starts at y = 64, 2 pixels above the bubble's lower edge, so no gap shows between
    // them.
    c.Fill(Polygon({{36, 64}, {56, 64}, {40, 88}}), Hex(0xffffff));
    c.Fill(RoundRect(40, 14, 52, 44, 5), Hex(0xf08a24));
    c.Fill(Circle(46, 54, 6), Hex(0xf08a24));
    return c;
}

Canvas Plant() {
    Canvas c(128, 176);
    c.Fill(Ellipse(64, 166, 40, 8), Hex(0x000000, 0.18f));
    c.Fill(Polygon({{30, 110}, {98, 110}, {88, 166}, {40, 166}}), Vertical(Hex(0xd0643c), Hex(0xa8482a), 110, 166));
    c.Fill(RoundRect(24, 102, 104, 116, 5), Hex(0xe07a4e));
    // Each row is a leaf's centre x, centre y, half width and half height. Later rows are painted
    // over earlier ones.
    const float leaves[][4] = {{64, 50, 20, 44}, {38, 70, 18, 34}, {90, 70, 18, 34}, {50, 34, 14, 30}, {80, 36, 14, 30}};
    for (const auto& l : leaves) c.Fill(Ellipse(l[0], l[1], l[2], l[3]), Shaded(Hex(0x4caf50), l[0], l[1], l[3]));
    return c;
}

Canvas Shadow(unsigned colour) {
    Canvas c(128, 48);
    c.Fill(Ellipse(64, 24, 60, 20), Hex(colour, 0.55f));
    return c;
}

Canvas TipArrow() {
    Canvas c(64, 64);
    c.Fill(Polygon({{8, 14}, {56, 14}, {32, 58}}), Hex(0x2a2a2a, 0.25f));
    c.Fill(Polygon({{6, 10}, {58, 10}, {32, 54}}), Vertical(Hex(0x7fe07a), Hex(0x2e9e3a), 10, 54));
    return c;
}

// The tutorial hand's atlas: a palm and a pointing finger.
Canvas HandAtlas() {
    Canvas c(128, 64);
    // The palm stays left of x = 64 and the finger right of it, so each part has a 64 x 64 half to
    // itself.
    c.Fill(RoundRect(4, 4, 60, 60, 22), Shaded(Hex(0xfde0c4), 32, 32, 28));
    c.Fill(RoundRect(70, 2, 98, 62, 14), Shaded(Hex(0xfde0c4), 84, 32, 30));
    c.Fill(RoundRect(76, 6, 92, 20, 6), Hex(0xffffff, 0.8f));
    return c;
}

Canvas Bubble() {
    Canvas c(128, 128);
    c.Fill(Circle(64, 64, 60), Hex(0xbfe8ff, 0.35f));
    c.Fill(Ring(64, 64, 55, 60), Hex(0xffffff, 0.8f));
    c.Fill(Ellipse(42, 38, 14, 8), Hex(0xffffff, 0.8f));
    return c;
}

Canvas Lightning() {
    Canvas c(64, 64);
    c.Fill(Circle(32, 32, 30), Hex(0x6a4fc8));
    c.Fill(Polygon({{40, 5}, {36, 33}, {16, 37}}), Hex(0xffe14d));  // the bolt: two convex halves
    c.Fill(Polygon({{27, 31}, {48, 27}, {24, 60}}), Hex(0xffe14d));
    return c;
}

// One frame of the speed marker: two chevrons climbing by a quarter of their spacing per frame.
Canvas Boost(int frame) {
    Canvas c(64, 64);
    c.Fill(Circle(32, 32, 30), Hex(0x2f8fd8, 0.85f));
    // Chevrons are 20 apart and rise 5 per frame, so a fifth frame would look like frame 0 and the
    // four can run in a loop. Starting at i = -1 lets the next chevron come in from below.
    for (int i = -1; i < 3; ++i) {
        const float y = 44 - i * 20 - frame * 5;
        // Frame 0 has y = 64, 44, 24 and 4 and draws the middle two; in frame 2 the lowest has
        // risen to 54 and is drawn as well.
        if (y < 10 || y > 56) continue;
        c.Fill(Polygon({{16, y + 6}, {32, y - 8}, {32, y - 2}, {16, y + 12}}), Hex(0xffffff));  // the arms: convex halves
        c.Fill(Polygon({{32, y - 8}, {48, y + 6}, {48, y + 12}, {32, y - 2}}), Hex(0xffffff));
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: demo-art OUT_DIR | demo-art --check DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[check ? 2 : 1];
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows up when the
    // first Save fails.
    if (!check) std::filesystem::create_directories(out, ec);
    // The name is the file's stem, and the function runs only when the loop reaches it. A new
    // picture needs a row here to be both written and checked, and its name must be unique or it
    // would overwrite another's file.
    const std::vector<std::pair<const char*, std::function<Canvas()>>> pictures = {
        {"kitchen", Kitchen},
        {"counter", Counter},
        {"cell_light", [] { return Cell(0xb9e07a); }},
        {"cell_dark", [] { return Cell(0x9fcf62); }},
        {"board", Board},
        {"dough", Dough},
        {"bread", Bread},
        {"cake", Cake},
        {"oven", Oven},
        {"bar_ring", BarRing},
        {"fast_ring", FastRing},
        {"coin", Coin},
        {"guest", Guest},
        {"task", TaskMarker},
        {"plant", Plant},
        {"shadow_ok", [] { return Shadow(0x3fcf5a); }},
        {"shadow_no", [] { return Shadow(0xe04040); }},
        {"tip", TipArrow},
        {"hand", HandAtlas},
        {"bubble", Bubble},
        {"speed", Lightning},
        {"boost_0", [] { return Boost(0); }},
        {"boost_1", [] { return Boost(1); }},
        {"boost_2", [] { return Boost(2); }},
        {"boost_3", [] { return Boost(3); }},
    };
    // Checking goes on after a mismatch, so that one run names all pictures that differ, while
    // writing stops at the first failure.
    int unlike = 0;
    for (const auto& [name, draw] : pictures) {
        const auto file = out / (std::string(name) + ".png");
        if (check) {
            if (!draw().SameAs(file)) {
                std::fprintf(stderr, "demo-art: %s is not the picture this program draws (run demo-art %s)\n",
                             file.c_str(), out.c_str());
                ++unlike;
            }
            continue;
        }
        if (!draw().Save(file)) {
            std::fprintf(stderr, "demo-art: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    // The exit status is what a test sees: 0 when all match, 1 when some differ, and 2 above for
    // wrong arguments.
    if (check) return unlike == 0 ? 0 : 1;
    std::printf("demo-art: %zu pictures in %s\n", pictures.size(), out.c_str());
    return 0;
}

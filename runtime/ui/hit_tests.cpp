/*
 * Decides whether a point hits an object by a rectangle, a one-bit pixel mask or another object's
 * drawn triangles. HitTestContext holds the screen point, camera and ray of the test under way in
 * one shared state, which Set must fill before a ShapeHitTest runs, as that test takes its point
 * from there. The rectangle and pixel tests use the local point they are given. Pixel masks are
 * built by FromTexture or FromBits, both of which return null for sizes they cannot accept.
 */
#include "runtime/ui/hit_tests.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/object.h"
#include "runtime/ui/render/ui_renderer.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/stage_camera.h"

namespace ui {

HitTestContext::State& HitTestContext::state() {
    // One state serves all callers, so a second Set replaces the first.
    static State s;
    return s;
}

engine::Vector2 HitTestContext::StagePoint() { return Stage::ScreenToStage(state().screen); }

void HitTestContext::Set(engine::Vector2 screenPoint, engine::Ref<engine::Camera> camera) {
    State& s = state();
    s.screen = screenPoint;
    s.camera = camera.Alive() ? camera : engine::Ref<engine::Camera>(StageCamera::Main());
    if (s.camera.Alive()) s.ray = s.camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    else s.ray = {{screenPoint.x, screenPoint.y - static_cast<float>(engine::Screen::Height()), -1}, {0, 0, 1}};
}

bool RectHitTest::HitTest(const engine::Rect&, engine::Vector2 p) const { return Rect.Contains(p); }

std::shared_ptr<PixelHitTestData> PixelHitTestData::FromBits(int width, int height, float scale,
                                                             std::vector<std::uint8_t> bits) {
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || !(scale > 0) || !std::isfinite(scale))
        return nullptr;
    // Rows are packed without padding and the total is rounded up to whole bytes: 10 by 3 is 30
    // bits, so 4 bytes. Surplus bytes are cut off below.
    const std::size_t need = (static_cast<std::size_t>(width) * height + 7) / 8;
    if (bits.size() < need) return nullptr;
    bits.resize(need);
    auto d = std::make_shared<PixelHitTestData>();
    d->PixelWidth = width, d->PixelHeight = height, d->Scale = scale, d->Pixels = std::move(bits);
    return d;
}

std::shared_ptr<PixelHitTestData> PixelHitTestData::FromTexture(const engine::Texture2D& texture,
                                                                std::optional<engine::Rect> region, int threshold,
                                                                float scale) {
    if (!texture.IsAlive() || !(scale > 0) || !std::isfinite(scale)) return nullptr;
    const engine::Rect r = region.value_or(engine::Rect{0, 0, static_cast<float>(texture.Width()),
                                                        static_cast<float>(texture.Height())});
    // Checked in floats first: a region far outside would not fit an int.
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Written as a negated "all hold" so that a NaN in the region fails too. The half pixel
    // forgives float error; the integer check further down is exact.
    if (!(r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1 && r.x + r.width <= tw + 0.5f && r.y + r.height <= th + 0.5f))
        return nullptr;
    if (!(scale <= 1024)) return nullptr;
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int rw = static_cast<int>(std::lround(r.width)), rh = static_cast<int>(std::lround(r.height));
    if (rw <= 0 || rh <= 0 || x0 < 0 || y0 < 0 || x0 + rw > texture.Width() || y0 + rh > texture.Height()) return nullptr;
    // A small region keeps at least one mask pixel: 3 pixels at scale 0.1 would round to 0.
    const int w = std::max(1, static_cast<int>(std::lround(rw * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(rh * scale)));
    if (w > MaxSide || h > MaxSide) return nullptr;
    std::vector<std::uint8_t> bits((static_cast<std::size_t>(w) * h + 7) / 8, 0);
    const auto pixels = texture.GetPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row y of the mask counts from the region's top; texture rows count from the bottom.
            const int tx = x0 + std::min(rw - 1, static_cast<int>(x / scale));
            // The row is flipped as well as scaled: with y0 0, rh 4 and scale 1, mask row 0 reads
            // texture row 3. The min calls keep rounding in the division from stepping outside the
            // region.
            const int ty = y0 + rh - 1 - std::min(rh - 1, static_cast<int>(y / scale));
            const auto a = pixels[static_cast<std::size_t>(ty) * texture.Width() + tx].a;
            if (a >= threshold) {
                const std::size_t bit = static_cast<std::size_t>(y) * w + x;
                bits[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
            }
        }
    return FromBits(w, h, scale, std::move(bits));
}

bool PixelHitTestData::IsSolid(int x, int y) const {
    if (x < 0 || y < 0 || x >= PixelWidth || y >= PixelHeight) return false;
    // The same bit order as FromTexture writes: with width 10, pixel (3, 2) is bit 23, which is
    // bit 7 of byte 2. The size is checked because Pixels and the dimensions are public and can be
    // set apart.
    const std::size_t bit = static_cast<std::size_t>(y) * PixelWidth + x;
    return bit / 8 < Pixels.size() && ((Pixels[bit / 8] >> (bit % 8)) & 1u) != 0;
}

PixelHitTest::PixelHitTest(std::shared_ptr<PixelHitTestData> data, float offsetX, float offsetY, float sourceWidth,
                           float sourceHeight)
    : Data(std::move(data)), OffsetX(offsetX), OffsetY(offsetY), SourceWidth(sourceWidth), SourceHeight(sourceHeight) {}

bool PixelHitTest::HitTest(const engine::Rect& contentRect, engine::Vector2 p) const {
    if (!Data || !(contentRect.width > 0) || !(contentRect.height > 0)) return false;
    // From the object's size back to the source's, then into the mask.
    const float sx = SourceWidth > 0 ? SourceWidth / contentRect.width : 1.0f;
    const float sy = SourceHeight > 0 ? SourceHeight / contentRect.height : 1.0f;
    // With a source 100 wide shown at 200, offset 10 and mask scale 0.5, a point at 60 becomes 30
    // in the source, 20 past the offset and mask column 10.
    const float x = ((p.x - contentRect.x) * sx - OffsetX) * Data->Scale;
    const float y = ((p.y - contentRect.y) * sy - OffsetY) * Data->Scale;
    // Tested before the casts, which cut towards zero: -0.5 would otherwise become column 0 and
    // count as a hit.
    if (!(x >= 0 && y >= 0 && x < Data->PixelWidth && y < Data->PixelHeight)) return false;
    return Data->IsSolid(static_cast<int>(x), static_cast<int>(y));
}

namespace {

bool inTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    auto cross = [](engine::Vector2 o, engine::Vector2 u, engine::Vector2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // The point is outside only when the cross products have both signs. Either winding therefore
    // works, and a point on an edge is inside.
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

}  // namespace

bool ShapeHitTest::HitTest(const engine::Rect&, engine::Vector2) const {
    // The shape is held weakly, so once it is gone or disposed the area takes no touches.
    auto shape = _shape.lock();
    if (!shape || shape->IsDisposed() || !Stage::HasInstance()) return false;
    // The context's point in the shape's own coordinates (y down), against the meshes it draws there.
    const engine::Vector2 local = shape->GlobalToLocal(HitTestContext::StagePoint());
    // The mesh has y up, so local (10, 20) is looked for at (10, -20).
    const engine::Vector2 q{local.x, -local.y};
    auto so = shape->Display().GetSceneObject();
    if (!so.Alive()) return false;
    for (auto& r : so->GetComponents<UIRenderer>()) {
        const VertexBuffer& vb = r->Mesh();
        for (std::size_t t = 0; t + 2 < vb.Triangles.size(); t += 3) {
            const int i[3] = {vb.Triangles[t], vb.Triangles[t + 1], vb.Triangles[t + 2]};
            // A triangle naming a vertex outside the buffer is skipped, since the lookup below
            // indexes without a check.
            if (std::any_of(i, i + 3, [&](int k) { return k < 0 || k >= vb.VertexCount(); })) continue;
            auto at = [&](int k) {
                const auto& v = vb.Vertices[static_cast<std::size_t>(k)];
                return engine::Vector2{v.x, v.y};
            };
            if (inTriangle(q, at(i[0]), at(i[1]), at(i[2]))) return true;
        }
    }
    return false;
}

}  // namespace ui

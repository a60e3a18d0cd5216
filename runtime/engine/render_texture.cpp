/*
 * Keeps a render texture's pixels in ordinary memory, lends temporary textures from a pool, and
 * copies pixels out to a Texture2D. The pool and the active texture live in one static state for
 * the whole program, with no locking. GetTemporary marks an entry as in use and ReleaseTemporary
 * only marks it free, so the old picture stays until the entry is lent again. ReadPixels takes its
 * source from Active, falling back to the screen.
 */
#include "runtime/engine/render_texture.h"

#include <algorithm>

#include "runtime/engine/camera.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/texture.h"

namespace engine {

namespace {

struct Pooled {
    Ref<RenderTexture> texture;
    bool free = false;
};

struct State {
    std::vector<Pooled> pool;
    Ref<RenderTexture> active;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

RenderTexture::RenderTexture(const Descriptor& descriptor) : _descriptor(descriptor) {
    if (descriptor.width <= 0 || descriptor.height <= 0 || descriptor.width > Texture2D::MaxSize ||
        descriptor.height > Texture2D::MaxSize)
        throw Exception("Invalid render texture size " + std::to_string(descriptor.width) + "x" +
                        std::to_string(descriptor.height));
    if (descriptor.antiAliasing != 1 && descriptor.antiAliasing != 2 && descriptor.antiAliasing != 4 &&
        descriptor.antiAliasing != 8)
        throw Exception("Invalid anti-aliasing " + std::to_string(descriptor.antiAliasing) +
                        " for a render texture: 1, 2, 4 or 8 samples");
    _pixels.assign(static_cast<std::size_t>(descriptor.width) * descriptor.height, Color8{0, 0, 0, 0});
}

Color8 RenderTexture::Texel(int x, int y) const {
    // Must come before the indexing: a destroyed texture keeps its size but has no pixels. The
    // clamping below makes reads past an edge repeat the edge pixel.
    CheckAlive();
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    return _pixels[static_cast<std::size_t>(y) * Width() + x];
}

void RenderTexture::SetPixels(std::vector<Color8> pixels) {
    CheckAlive();
    // Only the count is compared, so the caller must lay out rows at this texture's width: 2 x 8
    // pixels would pass for 4 x 4.
    if (pixels.size() != _pixels.size()) throw Exception("pixels do not fit the render texture");
    _pixels = std::move(pixels);
}

Ref<RenderTexture> RenderTexture::GetTemporary(const Descriptor& descriptor) {
    auto& pool = state().pool;
    // Destroyed textures go first, since the -> in the loop below raises an exception on them.
    std::erase_if(pool, [](const Pooled& p) { return !p.texture.Alive(); });
    for (auto& p : pool)
        if (p.free && p.texture->GetDescriptor() == descriptor) {
            p.free = false;
            // Handed out again as it came new: transparent black, not the last user's picture (a
            // camera clearing only depth would draw over that).
            std::fill(p.texture->_pixels.begin(), p.texture->_pixels.end(), Color8{0, 0, 0, 0});
            return p.texture;
        }
    auto texture = Create(descriptor);
    pool.push_back({texture, false});
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    if (texture.IsNull()) return;
    for (auto& p : state().pool)
        if (p.texture == texture) {
            p.free = true;
            return;
        }
    Log::Warning("A render texture that is not temporary was given back to the pool; it is left alone");
}

int RenderTexture::FreeTemporaryCount() {
    int n = 0;
    // Destroyed entries stay in the pool until the next GetTemporary, so they have to be left out
    // here.
    for (auto& p : state().pool) n += p.free && p.texture.Alive() ? 1 : 0;
    return n;
}

Ref<RenderTexture> RenderTexture::Active() {
    auto& s = state();
    // A destroyed active texture is let go, so callers see null and fall back to the screen.
    if (!s.active.IsNull() && !s.active.Alive()) s.active.Reset();
    return s.active;
}

void RenderTexture::SetActive(const Ref<RenderTexture>& texture) { state().active = texture; }

void RenderTexture::Reset() { state() = State{}; }

void RenderTexture::destroyNow() {
    Object::destroyNow();
    _pixels.clear();
    // Handles can keep the destroyed object's memory for long, and clear alone would keep the
    // buffer's capacity.
    _pixels.shrink_to_fit();
}

void ReadPixels(Texture2D& target, const IntRect& source, int destX, int destY) {
    target.CheckAlive();
    Ref<RenderTexture> active = RenderTexture::Active();
    int width = 0, height = 0;
    std::vector<Color8> screen;
    // Points at either the texture's own pixels, without a copy, or at `screen`, which is declared
    // out here so that it outlives the loop.
    const std::vector<Color8>* pixels = nullptr;
    if (active) {
        width = active->Width();
        height = active->Height();
        pixels = &active->Pixels();
    } else {
        screen = Camera::DrawScreen();
        width = Camera::ScreenPixelWidth();
        height = Camera::ScreenPixelHeight();
        pixels = &screen;
    }
    for (int y = 0; y < source.height; ++y) {
        const int sy = source.y + y, ty = destY + y;
        // Skipped rows still count, so the rest keeps its place: with source.y = -2 and destY = 0,
        // rows 0 and 1 of the target are untouched and source row 0 lands on row 2.
        if (sy < 0 || sy >= height || ty < 0 || ty >= target.Height()) continue;
        for (int x = 0; x < source.width; ++x) {
            const int sx = source.x + x, tx = destX + x;
            if (sx < 0 || sx >= width || tx < 0 || tx >= target.Width()) continue;
            target.SetPixel(tx, ty, (*pixels)[static_cast<std::size_t>(sy) * width + sx]);
        }
    }
}

}  // namespace engine

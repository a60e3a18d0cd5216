/*
 * Blurs a target's off-screen painting on the CPU and shows the result on a quad placed under the
 * target's display. onTarget puts the display in painting mode and listens for its paint event;
 * each paint then reads the painted texture, blurs it, writes it back and fits the quad to it.
 * leave undoes all of this and runs both on a change of target and on destruction.
 */
#include "runtime/ui/blur_filter.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/texture.h"
#include "runtime/ui/object.h"
#include "runtime/ui/texture.h"

namespace ui {

BlurFilter::~BlurFilter() { leave(Target()); }

void BlurFilter::SetBlurSize(float size) {
    const float s = std::isfinite(size) ? std::clamp(size, 0.0f, MaxBlurSize) : 0.0f;
    if (s == _blurSize) return;
    _blurSize = s;
    // Entering again with the same requestor bit updates the margin to the new size while passing
    // on the current texture scale.
    if (Object* t = Target(); t && !t->IsDisposed())
        t->Display().EnterPaintingMode(PaintingRequestor, {s, s, s, s}, t->Display().PaintingTextureScale());
}

void BlurFilter::onTarget(Object* previous, Object* target) {
    // The old target is released first, because the token and the quad are single members that the
    // new target reuses.
    leave(previous);
    if (!target || target->IsDisposed()) return;
    auto& display = target->Display();
    display.EnterPaintingMode(PaintingRequestor, {_blurSize, _blurSize, _blurSize, _blurSize});
    // The listener holds the filter weakly, so the display's event does not keep it alive.
    std::weak_ptr<Filter> weak = weak_from_this();
    _paintToken = display.OnPaint().Add([weak](EventContext&) {
        if (auto self = std::static_pointer_cast<BlurFilter>(weak.lock())) self->paint();
    });
}

void BlurFilter::leave(Object* object) {
    // Done before the check of the object, so the quad goes away even when the target is null or
    // already disposed.
    if (_shownObject.Alive()) engine::Object::DestroyImmediate(_shownObject);
    _shownObject = {};
    _shown = {};
    if (!object || object->IsDisposed()) return;
    object->Display().OnPaint().Remove(_paintToken);
    _paintToken = 0;
    object->Display().LeavePaintingMode(PaintingRequestor);
}

void BlurFilter::paint() {
    Object* target = Target();
    if (!target || target->IsDisposed()) return;
    auto& display = target->Display();
    const auto& painted = display.PaintingTexture();
    if (!painted || !painted->NativeTexture()) return;
    const auto& native = painted->NativeTexture();
    auto pixels = native->GetPixels();
    // The painting is at most 4096 a side: a wider radius blurs no more.
    const float scaled = std::round(_blurSize * display.PaintingTextureScale());
    // Compared as a float before the cast, so a huge value never reaches an int conversion it does
    // not fit.
    const int radius = scaled < 4096 ? static_cast<int>(scaled) : 4096;
    Blur(pixels, native->Width(), native->Height(), radius);
    // Written back into the painting's own texture, which is also the one the quad shows.
    native->SetPixels(pixels);
    if (!_shownObject.Alive()) {
        _shownObject = engine::SceneObject::Create("BlurFilter");
        _shownObject->SetLayer(display.GetSceneObject()->Layer());
        _shownObject->GetTransform()->SetParent(display.GetTransform(), false);
        _shown = _shownObject->AddComponent<QuadRenderer>();
        _shown->SetDrawTarget(UIRenderer::DrawTarget::ScreenOnly);
        Object::InvalidatePaintOrder();
    }
    // The painting covers the object's rectangle and the margin around it.
    const Margin& m = display.PaintingMargin();
    // With a margin of 4 on each side, a 100 by 50 object gets a quad of 108 by 58 at (-4, 4); up
    // is positive here.
    _shownObject->GetTransform()->SetLocalPosition({-m.left, m.top, 0});
    _shown->SetSize(target->Width() + m.left + m.right, target->Height() + m.top + m.bottom);
    _shown->SetTexture(native);
}

void BlurFilter::Blur(std::vector<engine::Color8>& pixels, int width, int height, int radius) {
    // A buffer that does not match width times height is left untouched, since the passes index it
    // by those sizes.
    if (radius <= 0 || width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return;
    struct P {
        float r, g, b, a;
    };
    std::vector<P> a(pixels.size()), b(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto c = pixels[i].ToColor();
        // Colours are multiplied by alpha for the sums and divided by it again at the end.
        a[i] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
    // A running box sum along one axis; pixels beyond the edge count as transparent.
    auto pass = [&](const std::vector<P>& src, std::vector<P>& dst, bool horizontal) {
        const int lines = horizontal ? height : width, len = horizontal ? width : height;
        // The divisor is the full window even at the edges, so the picture fades out there.
        const float k = 1.0f / static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> const P& {
                return src[horizontal ? static_cast<std::size_t>(l) * width + i : static_cast<std::size_t>(i) * width + l];
            };
            P sum{0, 0, 0, 0};
            // The window of pixel 0 covers 0 to radius; each later step adds one pixel and drops
            // one, so the cost does not grow with the radius. With radius 1, the values 3, 6, 0, 0
            // become 3, 3, 2, 0.
            for (int i = 0; i <= std::min(radius, len - 1); ++i) {
                const P& p = at(i);
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
            }
            for (int i = 0; i < len; ++i) {
                P& out = dst[horizontal ? static_cast<std::size_t>(l) * width + i : static_cast<std::size_t>(i) * width + l];
                out = {sum.r * k, sum.g * k, sum.b * k, sum.a * k};
                if (const int add = i + radius + 1; add < len) {
                    const P& p = at(add);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
                if (const int sub = i - radius; sub >= 0) {
                    const P& p = at(sub);
                    sum = {sum.r - p.r, sum.g - p.g, sum.b - p.b, sum.a - p.a};
                }
            }
        }
    };
    // Each round goes from a to b and back, so the result ends up in a. The second round softens
    // the box shape of the first.
    for (int round = 0; round < 2; ++round) {
        pass(a, b, true);
        pass(b, a, false);
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const P& p = a[i];
        // Subtracting in the running sum can leave a tiny negative rest; near-zero alpha becomes
        // fully transparent instead of being divided by.
        const float al = std::max(0.0f, p.a);
        pixels[i] = al > 1e-6f ? engine::Color8::From({p.r / al, p.g / al, p.b / al, al}) : engine::Color8{0, 0, 0, 0};
    }
}

}  // namespace ui

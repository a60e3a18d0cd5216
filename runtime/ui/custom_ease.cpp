/*
 * Turns a drawn path into a table of x and y samples and eases by interpolating between
 * neighbours. Create replaces the table as a whole; until a path with segments is given, Evaluate
 * returns its clamped input.
 */
#include "runtime/ui/custom_ease.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

// At least 2 samples, as Create divides by the count less one.
CustomEase::CustomEase(int samples) : _samples(std::clamp(samples, 2, 10000)) {}

void CustomEase::Create(const std::vector<PathPoint>& points) { Create(Path(points)); }

void CustomEase::Create(const Path& path) {
    std::vector<float> xs, ys;
    if (path.SegmentCount() > 0) {
        xs.reserve(static_cast<std::size_t>(_samples));
        ys.reserve(static_cast<std::size_t>(_samples));
        float reached = -INFINITY;
        for (int i = 0; i < _samples; ++i) {
            const auto p = path.GetPointAt(static_cast<float>(i) / static_cast<float>(_samples - 1));
            // x must grow for the look-up: a sample that goes back is skipped.
            if (p.x <= reached) continue;
            reached = p.x;
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
    }
    // Stored only after sampling is complete, so an exception on the way leaves the old curve.
    _x = std::move(xs);
    _y = std::move(ys);
}

float CustomEase::Evaluate(float x) const {
    if (!std::isfinite(x)) x = 0;
    x = std::clamp(x, 0.0f, 1.0f);
    if (_x.empty()) return x;
    if (_x.size() == 1 || x <= _x.front()) return _y.front();
    if (x >= _x.back()) return _y.back();
    // Here x lies strictly between the ends, so hi has a left neighbour. With x samples 0, 0.5, 1
    // and x = 0.75, hi is 2, lo is 1 and t is 0.5.
    const auto hi = static_cast<std::size_t>(std::upper_bound(_x.begin(), _x.end(), x) - _x.begin());
    const std::size_t lo = hi - 1;
    const float t = (x - _x[lo]) / (_x[hi] - _x[lo]);
    return _y[lo] + (_y[hi] - _y[lo]) * t;
}

tween::EaseFunction CustomEase::AsEaseFunction() const {
    // The function owns a copy, so it outlives this curve and ignores a later Create.
    auto copy = std::make_shared<CustomEase>(*this);
    return [copy](float elapsed, float duration) { return copy->Evaluate(duration > 0 ? elapsed / duration : 1.0f); };
}

}  // namespace ui

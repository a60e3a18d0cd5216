#pragma once

#include <vector>

#include "runtime/tween/tween.h"
#include "runtime/ui/path.h"

namespace ui {

// An ease curve drawn as a path from (0, 0) to (1, 1): x is the share of the duration, y the eased
// share of the change (it may leave 0..1 to overshoot). The path is sampled into a table once;
// evaluating looks up x there. Without a path it is linear.
class CustomEase {
public:
    static constexpr int DefaultSamples = 200;

    explicit CustomEase(int samples = DefaultSamples);

    // Throws std::invalid_argument as Path::Create does; the curve is left as it was.
    void Create(const std::vector<PathPoint>& points);
    void Create(const Path& path);
    // y at x (clamped to 0..1). Where the path turns back on x, the first crossing counts.
    float Evaluate(float x) const;
    // For a tween: elapsed over duration as x.
    tween::EaseFunction AsEaseFunction() const;

private:
    int _samples;
    std::vector<float> _x, _y;
};

}  // namespace ui

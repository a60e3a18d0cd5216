#pragma once

#include "runtime/engine/color.h"
#include "runtime/ui/filter.h"

namespace ui {

// A 4 x 5 colour matrix over what the object paints. The adjustments combine with what the matrix
// already does; each takes an amount in -1..1 (clamped), 0 changing nothing.
class ColorFilter : public Filter {
public:
    ColorFilter() { Reset(); }

    const engine::ColorMatrix& GetMatrix() const { return _matrix; }
    // Values that are not finite are refused (the matrix stays).
    void SetMatrix(const engine::ColorMatrix& matrix);
    const engine::ColorMatrix* Matrix() const override { return &_matrix; }

    void Reset();
    void Invert();
    void AdjustBrightness(float value);
    void AdjustContrast(float value);
    void AdjustSaturation(float value);
    void AdjustHue(float value);
    // Towards the colour by `amount` (0..1), keeping each pixel's lightness.
    void Tint(engine::Color color, float amount = 1.0f);

    // This matrix applied after another: (this x other).
    static engine::ColorMatrix Concat(const engine::ColorMatrix& after, const engine::ColorMatrix& before);
    static engine::ColorMatrix Identity();

private:
    void concat(const engine::ColorMatrix& m);
    engine::ColorMatrix _matrix{};
};

}  // namespace ui

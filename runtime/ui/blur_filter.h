#pragma once

#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"
#include "runtime/ui/filter.h"
#include "runtime/ui/render/quad_renderer.h"

namespace ui {

// Blurs what the object paints: the object is painted off screen each frame (painting mode, with a
// margin of the blur size), the painting is blurred, and the blurred picture is shown where the object
// was; the object's own renderers then draw only into the painting.
class BlurFilter : public Filter {
public:
    // The painting requestor bit of blur filters.
    static constexpr int PaintingRequestor = 0x4000;
    static constexpr float MaxBlurSize = 64;

    ~BlurFilter() override;

    // In design pixels, 0..MaxBlurSize (clamped; not finite: 0). 1 by default.
    float BlurSize() const { return _blurSize; }
    void SetBlurSize(float size);

    bool DrawsFromPainting() const override { return Target() != nullptr; }
    // What shows the blurred painting (null until the first paint).
    const engine::Ref<QuadRenderer>& Shown() const { return _shown; }

    // Blurs RGBA pixels (row by row, `width` a row) in place by a box of `radius` pixels each way,
    // twice, weighting colours by their alpha so that transparent pixels add no dark rim.
    static void Blur(std::vector<engine::Color8>& pixels, int width, int height, int radius);

protected:
    void onTarget(Object* previous, Object* target) override;

private:
    void paint();
    void leave(Object* object);

    float _blurSize = 1;
    int _paintToken = 0;
    engine::Ref<engine::SceneObject> _shownObject;
    engine::Ref<QuadRenderer> _shown;
};

}  // namespace ui

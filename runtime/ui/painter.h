#pragma once

#include <memory>

#include "runtime/ui/display_object.h"

namespace ui {

class Object;
class Texture;

// Paints an object off screen into a texture of its own: the object and everything below it, as the
// stage would draw them, over a transparent background. The texture belongs to the caller.
class Painter {
public:
    // The painting requestor bit the painter uses while it paints.
    static constexpr int PaintingRequestor = 0x8000;

    // The object's rectangle with the margin around it, at `textureScale` pixels a design pixel; null
    // for a disposed object.
    static std::shared_ptr<ui::Texture> Paint(Object& object, Margin margin = {}, float textureScale = 1.0f);
};

}  // namespace ui

#pragma once

#include "runtime/engine/camera.h"

namespace ui {

// The UI's capture camera: an orthographic camera of the "UI" layer that draws only when rendered into a
// render texture (it is switched off, so it never draws on the screen), over what the texture holds.
class CaptureCamera : public engine::Camera {
public:
    // The capture camera, made on first use on a "Capture Camera" object kept across scene loads.
    static engine::Ref<CaptureCamera> Instance();
    // Sees what `stage` sees: its world position, aspect and orthographic size, with a depth-only clear.
    void AlignWith(const engine::Camera& stage);

protected:
    void OnCreate() override;
};

}  // namespace ui

#pragma once

#include <functional>

#include "runtime/engine/camera.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/task.h"

namespace Tovik {

// Extension operations of the engine's camera: one-off renders into a texture, and the camera's
// view-projection pushed as "tovik_MatrixVP".
class CameraExtensions {
public:
    using AfterCapture = std::function<void(engine::Ref<engine::RenderTexture>)>;
    using BeforeCapture = std::function<void()>;

    // Renders now when called during a deferred capture's render, else once the frame is drawn. The
    // callback pair is shared by the process: each call replaces it, a render consumes it.
    static void CaptureToTexture(engine::Camera* camera, engine::Ref<engine::RenderTexture> renderTexture,
                                 AfterCapture afterCapture, BeforeCapture beforeCapture = nullptr);
    // Into a temporary texture; whoever receives it gives it back with RTHelper::ReleaseTemp.
    static void Capture(engine::Camera* camera, int width, int height, int antiAliasing, AfterCapture afterCapture,
                        BeforeCapture beforeCapture = nullptr);
    static void ConfigTovikMatrix(engine::Camera& camera, float horizontalOblique = 0, float verticalOblique = 0,
                                  bool renderToTexture = false);

    static bool IsEndOfFrame() { return _isEndOrFrame; }
    // Forgets the pair and the flag; for tests.
    static void ResetForTests();

private:
    static void _captureToRenderTexture(engine::Camera* renderCamera, const engine::Ref<engine::RenderTexture>& renderTexture);
    static engine::Task _captureByCamera(engine::Ref<engine::Camera> renderCamera,
                                         engine::Ref<engine::RenderTexture> renderTexture);

    static AfterCapture _afterCapture;
    static BeforeCapture _beforeCapture;
    static bool _isEndOrFrame;
};

}  // namespace Tovik

/*
 * Renders a camera into a texture at the end of a frame, with optional callbacks around it, and
 * can publish a camera's view-projection to the shaders. CaptureToTexture stores the callbacks,
 * then either starts a task that waits for the end of the frame or, if called while such a task is
 * rendering, renders at once. Both ways meet in _captureToRenderTexture. The stored callbacks are
 * one pair shared by all captures and belong to the latest request.
 */
#include "presentation/capture/camera_extensions.h"

#include "presentation/camera/shader_config.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/capture/rt_helper.h"
#include "runtime/engine/shader_globals.h"

namespace Tovik {

CameraExtensions::AfterCapture CameraExtensions::_afterCapture;
CameraExtensions::BeforeCapture CameraExtensions::_beforeCapture;
// True while a capture task renders and runs its callbacks, so a capture requested from a callback
// is done in the same frame end.
bool CameraExtensions::_isEndOrFrame = false;

void CameraExtensions::CaptureToTexture(engine::Camera* camera, engine::Ref<engine::RenderTexture> renderTexture,
                                        AfterCapture afterCapture, BeforeCapture beforeCapture) {
    _afterCapture = std::move(afterCapture);
    _beforeCapture = std::move(beforeCapture);
    if (_isEndOrFrame) {
        _captureToRenderTexture(camera, renderTexture);
        return;
    }
    CaptureTaskHost::Instance->StartTask(_captureByCamera(engine::Ref<engine::Camera>(camera), std::move(renderTexture)));
}

void CameraExtensions::Capture(engine::Camera* camera, int width, int height, int antiAliasing,
                               AfterCapture afterCapture, BeforeCapture beforeCapture) {
    // The caller gets no handle to the temporary texture except through afterCapture.
    CaptureToTexture(camera, RTHelper::GetTemp(width, height, antiAliasing), std::move(afterCapture),
                     std::move(beforeCapture));
}

void CameraExtensions::_captureToRenderTexture(engine::Camera* renderCamera,
                                               const engine::Ref<engine::RenderTexture>& renderTexture) {
    if (_beforeCapture) {
        auto before = std::move(_beforeCapture);
        _beforeCapture = nullptr;
        before();
    }
    engine::Camera& camera = *engine::Ref<engine::Camera>(renderCamera);
    const engine::Ref<engine::RenderTexture> previous = camera.TargetTexture();
    camera.SetTargetTexture(renderTexture);
    // The old target is put back even if rendering throws; otherwise the camera would go on
    // drawing into the capture texture.
    try {
        camera.Render();
    } catch (...) {
        camera.SetTargetTexture(previous);
        throw;
    }
    camera.SetTargetTexture(previous);
    if (_afterCapture) {
        // Moved out and cleared before the call, so a capture started by the callback can store
        // its own pair without it being wiped afterwards.
        auto after = std::move(_afterCapture);
        _afterCapture = nullptr;
        after(renderTexture);
    }
}

// The parameters are taken by value because the task outlives the call that started it, and
// references could dangle across the wait.
engine::Task CameraExtensions::_captureByCamera(engine::Ref<engine::Camera> renderCamera,
                                                engine::Ref<engine::RenderTexture> renderTexture) {
    co_await engine::WaitEndOfFrame{};
    // Raised after the wait, and the task does not suspend again, so code outside this capture
    // does not see it set.
    _isEndOrFrame = true;
    // A callback that throws ends the task; the flag still goes back, so later captures wait for the
    // end of their frame as they should.
    struct Restore {
        ~Restore() { _isEndOrFrame = false; }
    } restore;
    _captureToRenderTexture(renderCamera.Get(), renderTexture);
}

// Builds a fresh projection from the camera's parameters, leaving the camera's own matrices
// unchanged, and sets the single global matrix at once instead of going through the simulators'
// slots.
void CameraExtensions::ConfigTovikMatrix(engine::Camera& camera, float horizontalOblique, float verticalOblique,
                                         bool renderToTexture) {
    engine::Matrix4 p = engine::Matrix4::Perspective(camera.FieldOfView(), camera.Aspect(), camera.NearClipPlane(),
                                                     camera.FarClipPlane());
    p.At(0, 2) = horizontalOblique;
    p.At(1, 2) = verticalOblique;
    const engine::Matrix4 g = ShaderConfig::ToDeviceProjection(p, renderToTexture);
    engine::ShaderGlobals::SetMatrix(ShaderConfig::IDTovikMatrixVP(), g * camera.WorldToCameraMatrix());
}

void CameraExtensions::ResetForTests() {
    _afterCapture = nullptr;
    _beforeCapture = nullptr;
    _isEndOrFrame = false;
}

}  // namespace Tovik

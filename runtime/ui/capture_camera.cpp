/*
 * Provides one shared orthographic camera that sees only the UI layer. Instance creates it on
 * first use and leaves it disabled; AlignWith copies the position, aspect and size of a given
 * stage camera onto it.
 */
#include "runtime/ui/capture_camera.h"

#include "runtime/engine/layers.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/stage_camera.h"

namespace ui {

namespace {

engine::Ref<CaptureCamera>& instance() {
    static engine::Ref<CaptureCamera> camera;
    return camera;
}

}  // namespace

engine::Ref<CaptureCamera> CaptureCamera::Instance() {
    auto& camera = instance();
    // Also true once the camera has been destroyed, so a new one is made then.
    if (!camera.Alive()) {
        auto object = engine::SceneObject::Create("Capture Camera");
        object->SetLayer(StageCamera::UILayer());
        engine::SceneManager::KeepAlive(object.Get());
        camera = object->AddComponent<CaptureCamera>();
        camera->SetEnabled(false);
    }
    return camera;
}

void CaptureCamera::OnCreate() {
    SetOrthographic(true);
    // The negative near plane makes the clip range reach equally far on both sides of the camera.
    SetNearClipPlane(-StageCamera::ClipDistance);
    SetFarClipPlane(StageCamera::ClipDistance);
    SetClearMode(Clear::Depth);
    // The mask has one bit per layer, so layer 5 would give 32.
    SetCullingMask(1 << StageCamera::UILayer());
}

void CaptureCamera::AlignWith(const engine::Camera& stage) {
    GetTransform()->SetPosition(stage.GetTransform()->Position());
    SetClearMode(Clear::Depth);
    SetAspect(stage.Aspect());
    SetOrthographicSize(stage.OrthographicSize());
}

}  // namespace ui

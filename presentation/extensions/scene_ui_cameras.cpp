/*
 * Moves points between the scene's and the UI's world space by projecting with one camera and
 * unprojecting with the other.
 */
#include "presentation/extensions/scene_ui_cameras.h"

#include "runtime/engine/exception.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/stage_camera.h"

namespace Tovik {
namespace {

// Points at a reference held elsewhere, which must outlive its use here or be replaced by null
// first.
const engine::Ref<engine::Camera>* gameCameraSlot = nullptr;

}  // namespace

void SceneUiCameras::SetGameCameraSlot(const engine::Ref<engine::Camera>* slot) { gameCameraSlot = slot; }

engine::Camera& SceneUiCameras::GameCamera() {
    if (!gameCameraSlot || !gameCameraSlot->Alive())
        throw engine::NullReferenceException("there is no game camera (JsEngine.MainCamera is not set)");
    return **gameCameraSlot;
}

engine::Camera& SceneUiCameras::StageCamera() {
    ui::Stage::Instance();  // the stage brings its camera
    auto camera = ui::StageCamera::Main();
    if (!camera.Alive()) throw engine::NullReferenceException("the UI has no stage camera");
    return *camera;
}

engine::Vector3 SceneUiCameras::SceneToUi(engine::Vector3 sceneWorld) {
    const engine::Vector3 screen = GameCamera().WorldToScreenPoint(sceneWorld);
    return StageCamera().ScreenToWorldPoint(screen);
}

engine::Vector3 SceneUiCameras::UiToScene(engine::Vector3 uiWorld) {
    // The depth comes from the stage camera, so it decides how far in front of the game camera the
    // scene point lies.
    const engine::Vector3 screen = StageCamera().WorldToScreenPoint(uiWorld);
    return GameCamera().ScreenToWorldPoint(screen);
}

}  // namespace Tovik

#pragma once

#include "runtime/engine/camera.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/vector.h"

namespace ui {
class StageCamera;
}

namespace Tovik {

// The two cameras a point crosses between the scene and the UI: the game camera (the script runner's
// main camera) and the UI's stage camera. Screen pixels sit between them, and the depth the first
// camera gives a point is handed unchanged to the second.
class SceneUiCameras {
public:
    SceneUiCameras() = delete;

    // Where the game camera is read at every conversion (the script engine points it at its main
    // camera field, so a script that replaces that camera is followed). Null: there is none.
    static void SetGameCameraSlot(const engine::Ref<engine::Camera>* slot);
    // Throw engine::NullReferenceException when the camera is missing or destroyed.
    static engine::Camera& GameCamera();
    static engine::Camera& StageCamera();

    // A scene point to the world point of the UI under it (game camera, then stage camera), and back.
    static engine::Vector3 SceneToUi(engine::Vector3 sceneWorld);
    static engine::Vector3 UiToScene(engine::Vector3 uiWorld);
};

}  // namespace Tovik

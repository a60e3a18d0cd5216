#pragma once

#include "runtime/engine/camera.h"
#include "runtime/engine/transform.h"

namespace ui {

// The UI's own camera: orthographic, one world unit a screen pixel, showing the screen's rectangle of the
// stage (screen point (sx, sy) is stage point (sx, sy - ScreenHeight)), looking down the engine's +z,
// drawing only the "UI" layer over what the game's cameras drew. It follows the screen's size.
class StageCamera : public engine::Camera {
public:
    // Drawn after the game's cameras.
    static constexpr float DefaultDepth = 100;
    // UI content sits within this distance in front of and behind the stage.
    static constexpr float ClipDistance = 30;

    // The engine layer named "UI" (layer 5 should a project have renamed it).
    static int UILayer();

    // The earliest made of the stage cameras alive, or null.
    static engine::Ref<StageCamera> Main();
    // A "Stage Camera" object on the "UI" layer under `parent` (at the scene's root without one), with
    // its camera fitted to the screen.
    static engine::Ref<StageCamera> Create(const engine::Ref<engine::Transform>& parent = {});

    // Fits the size and the position to the screen now; the camera does it itself each frame when the
    // screen's size changed.
    void ApplyScreenSize();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestruction() override;

private:
    int _screenWidth = -1;
    int _screenHeight = -1;
};

}  // namespace ui

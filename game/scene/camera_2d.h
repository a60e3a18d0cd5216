#pragma once

#include <cstdint>

#include "game/scene/constants.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"

// Fits an orthographic camera to the screen once, when created: the whole design height on screens
// wider than the design, the whole design width otherwise, 100 design units per world unit.
class Camera2D : public engine::Component {
public:
    engine::Ref<engine::Camera> Camera;
    std::int32_t DesignWidth = Game::Constants::DesignWidth;
    std::int32_t DesignHeight = Game::Constants::DesignHeight;

    static void RegisterAuthoredType();
    // The orthographic size that fits the design to a screen of that aspect (width / height).
    static float FitSize(std::int32_t designWidth, std::int32_t designHeight, float screenAspect);

protected:
    // Throws engine::NullReferenceException without a camera.
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }
};

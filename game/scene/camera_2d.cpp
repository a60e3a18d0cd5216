/*
 * Sets a camera's orthographic size from the design size and the screen's aspect ratio. OnCreate
 * reads the screen once and leaves the arithmetic to FitSize, which touches no state and can be
 * called on its own.
 */
#include "game/scene/camera_2d.h"

#include "runtime/engine/authored_data.h"
#include "runtime/engine/screen.h"

void Camera2D::RegisterAuthoredType() {
    // The static's initialiser runs once, so repeated calls register the type a single time.
    static const bool registered = [] {
        engine::AuthoredData::Component<Camera2D>("Camera2D")
            .Field("Camera", &Camera2D::Camera)
            .Field("DesignWidth", &Camera2D::DesignWidth)
            .Field("DesignHeight", &Camera2D::DesignHeight);
        return true;
    }();
    (void)registered;
}

float Camera2D::FitSize(std::int32_t designWidth, std::int32_t designHeight, float screenAspect) {
    const float design = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    // The size is half the visible height, hence 200 for 100 units per world unit. With 750 x 1500
    // the design aspect is 0.5: a 0.5625 screen gives 1500 / 200 = 7.5, while a 0.45 screen gives
    // 3.75 / 0.45 = 8.33, which shows 7.5 units across.
    if (design < screenAspect) return static_cast<float>(designHeight) / 200.0f;
    return static_cast<float>(designWidth) / 200.0f / screenAspect;
}

void Camera2D::OnCreate() {
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    Camera->SetOrthographicSize(FitSize(DesignWidth, DesignHeight, aspect));
}

/*
 * Computes the view-projection of a simulated perspective camera and hands it to
 * CameraSimulatorUpdater. The setters store parameters and raise flags; the matrix itself changes
 * when UpdateTovikMatrix next runs, which happens on enabling, on request, or in each frame step
 * if AlwaysUpdateMatrix is set. The conversions between world and screen combine the projection
 * kept from that last run with the transform as it is now, so after a parameter change they need
 * an update first.
 */
#include "presentation/camera/camera_simulator.h"

#include <algorithm>
#include <cmath>

#include "presentation/camera/shader_config.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/transform.h"

namespace Tovik {

// Holds plain pointers, which stay valid because OnCreate enters a simulator and OnDestruction
// takes it out.
std::vector<CameraSimulator*>& CameraSimulator::instances() {
    static std::vector<CameraSimulator*> list;
    return list;
}

CameraSimulator::CameraSimulator() = default;

void CameraSimulator::OnCreate() { instances().push_back(this); }

void CameraSimulator::OnDestruction() { std::erase(instances(), this); }

void CameraSimulator::SetFieldOfView(float value) {
    if (_fieldOfView == value) return;
    _fieldOfView = value;
    _projMatrixChanged = true;
    // The zoomed field of view depends on this value and the scale, so those two setters also make
    // FinalFOV compute afresh.
    _fovChanged = true;
}

void CameraSimulator::SetScale(float value) {
    if (_scale == value) return;
    _scale = value;
    _projMatrixChanged = true;
    _fovChanged = true;
}

void CameraSimulator::SetNearClipPlane(float value) {
    if (_nearClipPlane == value) return;
    _nearClipPlane = value;
    _projMatrixChanged = true;
}

void CameraSimulator::SetFarClipPlane(float value) {
    if (_farClipPlane == value) return;
    _farClipPlane = value;
    _projMatrixChanged = true;
}

void CameraSimulator::SetVerticalOblique(float value) {
    if (_verticalOblique == value) return;
    _verticalOblique = value;
    _projMatrixChanged = true;
}

void CameraSimulator::SetHorizontalOblique(float value) {
    if (_horizontalOblique == value) return;
    _horizontalOblique = value;
    _projMatrixChanged = true;
}

// Zooming divides the tangent of the half angle by the scale: 60 degrees at scale 2 gives tan 30 /
// 2 = 0.289, an angle of 16.1, and so about 32.2 degrees. A scale of 0 yields 0 instead of a
// division by zero, and a scale of 1 returns the field of view free of rounding.
float CameraSimulator::FinalFOV() {
    if (!_fovChanged) return _finalFOV;
    _fovChanged = false;
    const float s = _scale;
    if (s == 0) _finalFOV = 0;
    else if (s == 1) _finalFOV = _fieldOfView;
    else _finalFOV = 2.0f * std::atan(std::tan(_fieldOfView * 0.017453292f * 0.5f) / s) * 57.29578f;
    return _finalFOV;
}

engine::Matrix4 CameraSimulator::viewMatrix() const { return engine::Camera::ViewOf(*GetTransform()); }

void CameraSimulator::rebuildProjection() {
    // Nothing clears the flag: every computation takes the current parameters and screen size.
    if (!_projMatrixChanged) return;
    // Both sides are converted first, as integer division would turn 1920 by 1080 into 1.
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    _projMatrix = engine::Matrix4::Perspective(FinalFOV(), aspect, _nearClipPlane, _farClipPlane);
    // Written after Perspective, which replaces the whole matrix and would wipe the oblique terms.
    _projMatrix.At(0, 2) = _horizontalOblique;
    _projMatrix.At(1, 2) = _verticalOblique;
}

engine::Matrix4 CameraSimulator::computeViewProjection() {
    const engine::Matrix4 view = viewMatrix();
    rebuildProjection();
    // The device form goes into the result alone; _projMatrix keeps the plain form that the screen
    // conversions use. The view stands on the right, so it is applied to a point first.
    return ShaderConfig::ToDeviceProjection(_projMatrix, RenderToTexture) * view;
}

void CameraSimulator::UpdateTovikMatrix(bool renderToTexture) {
    const TovikVPIndex index = VPIndex;
    // Stored as well as used, so a later enabling publishes with the same choice.
    RenderToTexture = renderToTexture;
    const engine::Matrix4 vp = computeViewProjection();
    CameraSimulatorUpdater::UpdateVP(static_cast<std::int32_t>(index), vp);
}

engine::Vector3 CameraSimulator::WorldToScreen(engine::Vector3 p) {
    return engine::Camera::ProjectToScreen(_projMatrix, viewMatrix(), p, static_cast<float>(engine::Screen::Width()),
                                           static_cast<float>(engine::Screen::Height()));
}

engine::Vector3 CameraSimulator::ScreenToWorld(engine::Vector3 s) {
    return engine::Camera::UnprojectFromScreen(_projMatrix, viewMatrix(), s,
                                               static_cast<float>(engine::Screen::Width()),
                                               static_cast<float>(engine::Screen::Height()));
}

engine::Ref<CameraSimulator> CameraSimulator::Get(const std::string& name) {
    // The list is in creation order, so among simulators with equal names the oldest wins.
    for (CameraSimulator* s : instances()) {
        auto object = s->GetSceneObject();
        if (object.Alive() && object->Name() == name) return engine::Ref<CameraSimulator>(s);
    }
    return {};
}

void CameraSimulator::OnEnabled() {
    _projMatrixChanged = true;
    // Publishes once on enabling, so the slot is filled even when AlwaysUpdateMatrix is off.
    UpdateTovikMatrix(RenderToTexture);
}

void CameraSimulator::OnFrame() {
    if (AlwaysUpdateMatrix) UpdateTovikMatrix(false);
}

}  // namespace Tovik

#pragma once

#include <string>
#include <vector>

#include "presentation/camera/camera_simulator_updater.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/vector.h"

namespace Tovik {

// Stands in for a perspective camera: from its transform, field of view, clip planes, zoom and two
// oblique terms it builds the view-projection such a camera would have and publishes it to one slot
// of "tovik_MatrixVPArray". The same matrices convert between world points and screen pixels.
class CameraSimulator : public engine::Behaviour {
public:
    using TovikVPIndex = CameraSimulatorUpdater::TovikVPIndex;

    CameraSimulator();

    bool RenderToTexture = false;
    TovikVPIndex VPIndex = TovikVPIndex::One;
    bool AlwaysUpdateMatrix = false;

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float value);
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float value);
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float value);
    float VerticalOblique() const { return _verticalOblique; }
    void SetVerticalOblique(float value);
    float HorizontalOblique() const { return _horizontalOblique; }
    void SetHorizontalOblique(float value);
    float Scale() const { return _scale; }
    void SetScale(float value);
    // The zoomed field of view in degrees.
    float FinalFOV();

    void UpdateTovikMatrix(bool renderToTexture);
    engine::Vector3 WorldToScreen(engine::Vector3 worldPosition);
    engine::Vector3 ScreenToWorld(engine::Vector3 screenPosition);
    void ForceUpdateProjMatrix() { _projMatrixChanged = true; }

    // The first live simulator whose scene object bears this name, or null.
    static engine::Ref<CameraSimulator> Get(const std::string& name);

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestruction() override;

private:
    engine::Matrix4 viewMatrix() const;
    engine::Matrix4 computeViewProjection();
    void rebuildProjection();

    static std::vector<CameraSimulator*>& instances();

    float _fieldOfView = 60;
    float _nearClipPlane = 0.1f;
    float _farClipPlane = 100;
    float _verticalOblique = 0;
    float _horizontalOblique = 0;
    float _scale = 1;
    engine::Matrix4 _projMatrix{};
    bool _projMatrixChanged = true;
    bool _fovChanged = true;
    float _finalFOV = 0;
};

}  // namespace Tovik

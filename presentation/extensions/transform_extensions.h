#pragma once

#include "runtime/engine/rect.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

namespace ui {
class Object;
}

namespace Tovik {

// Transform operations for scripts that take plain numbers, and the conversions of a scene position
// to UI coordinates (design pixels, y downward) through the game camera and the stage camera.
class TransformExtensions {
public:
    TransformExtensions() = delete;

    static void SetPosition(engine::Transform& transform, float x, float y, float z);
    static void SetRotation(engine::Transform& transform, float x, float y, float z, float w);
    static void SetLocalPosition(engine::Transform& transform, float x, float y, float z);
    static void SetLocalXYZ(engine::Transform& transform, float x, float y, float z);
    // Keeps the local z.
    static void SetLocalXY(engine::Transform& transform, float x, float y);
    // Keeps the local x and y.
    static void SetLocalZ(engine::Transform& transform, float z);
    // Keeps the world x and y.
    static void SetGlobalZ(engine::Transform& transform, float z);
    static void SetLocalScale(engine::Transform& transform, float scale);
    // Keeps the z scale.
    static void SetLocalScaleXY(engine::Transform& transform, float x, float y);
    static void SetLocalRotation(engine::Transform& transform, float x, float y, float z, float w);
    static void SetLocalEulerAngle(engine::Transform& transform, float x, float y, float z);
    static void SetLocalEulerAngleZ(engine::Transform& transform, float z);
    // Turns by the Euler angles (degrees) about the transform's own axes.
    static void RotateXYZ(engine::Transform& transform, float x, float y, float z);
    // `distance` in front of the camera, turned as the camera is.
    static void LookCamera(engine::Transform& transform, const engine::Transform& cameraTransform, float distance);

    // The transform's position in UI root coordinates.
    static engine::Vector2 ToUIRoot(const engine::Transform& transform);
    // The transform's position in the UI object's coordinates.
    static engine::Vector2 ToUILocal(const engine::Transform& transform, const ui::Object& gObject);
    // A world-sized box (width and height in world units, not scaled by the transform) around the
    // transform's local point `offset`, as a rectangle (top-left x, y, width, height) in the UI
    // object's coordinates.
    static engine::Rect ToUIRectLocal(const engine::Transform& transform, engine::Vector2 offset, float width,
                                      float height, const ui::Object& gObject);
};

}  // namespace Tovik

/*
 * Wraps transform setters for plain numbers and takes transform positions into UI coordinates.
 * Setters that change only some components read the current value first and write the others back
 * with it. The UI conversions pass a world point through SceneUiCameras into the UI's world space,
 * then through UiObjectExtensions into root or object coordinates. They therefore throw when
 * either camera is missing.
 */
#include "presentation/extensions/transform_extensions.h"

#include "presentation/extensions/scene_ui_cameras.h"
#include "presentation/extensions/ui_object_extensions.h"
#include "runtime/engine/quaternion.h"
#include "runtime/ui/object.h"

namespace Tovik {

void TransformExtensions::SetPosition(engine::Transform& t, float x, float y, float z) { t.SetPosition({x, y, z}); }

void TransformExtensions::SetRotation(engine::Transform& t, float x, float y, float z, float w) {
    // The numbers are quaternion components, passed on without being normalised here.
    t.SetRotation({x, y, z, w});
}

void TransformExtensions::SetLocalPosition(engine::Transform& t, float x, float y, float z) {
    t.SetLocalPosition({x, y, z});
}

void TransformExtensions::SetLocalXYZ(engine::Transform& t, float x, float y, float z) { SetLocalPosition(t, x, y, z); }

void TransformExtensions::SetLocalXY(engine::Transform& t, float x, float y) {
    t.SetLocalPosition({x, y, t.LocalPosition().z});
}

void TransformExtensions::SetLocalZ(engine::Transform& t, float z) {
    const auto p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, z});
}

void TransformExtensions::SetGlobalZ(engine::Transform& t, float z) {
    const auto p = t.Position();
    t.SetPosition({p.x, p.y, z});
}

void TransformExtensions::SetLocalScale(engine::Transform& t, float scale) { t.SetLocalScale({scale, scale, scale}); }

void TransformExtensions::SetLocalScaleXY(engine::Transform& t, float x, float y) {
    t.SetLocalScale({x, y, t.LocalScale().z});
}

void TransformExtensions::SetLocalRotation(engine::Transform& t, float x, float y, float z, float w) {
    t.SetLocalRotation({x, y, z, w});
}

void TransformExtensions::SetLocalEulerAngle(engine::Transform& t, float x, float y, float z) {
    t.SetLocalEulerAngles({x, y, z});
}

void TransformExtensions::SetLocalEulerAngleZ(engine::Transform& t, float z) {
    const auto e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, z});
}

void TransformExtensions::RotateXYZ(engine::Transform& t, float x, float y, float z) {
    // The new turn stands on the right, which applies it in the transform's own axes; on the left
    // it would turn about the parent's.
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::FromEuler(x, y, z));
}

void TransformExtensions::LookCamera(engine::Transform& t, const engine::Transform& camera, float distance) {
    t.SetPosition(camera.Position() + camera.Forward() * distance);
    // Sharing the camera's rotation makes the object face the way the camera looks, not back
    // towards it.
    t.SetRotation(camera.Rotation());
}

engine::Vector2 TransformExtensions::ToUIRoot(const engine::Transform& t) {
    return UiObjectExtensions::UiWorldToRoot(SceneUiCameras::SceneToUi(t.Position()));
}

engine::Vector2 TransformExtensions::ToUILocal(const engine::Transform& t, const ui::Object& gObject) {
    return UiObjectExtensions::UiWorldToLocal(SceneUiCameras::SceneToUi(t.Position()), gObject);
}

engine::Rect TransformExtensions::ToUIRectLocal(const engine::Transform& t, engine::Vector2 offset, float width,
                                                float height, const ui::Object& gObject) {
    // Only the centre goes through the transform. The half sizes are added along the world axes
    // afterwards, so the transform's rotation does not tilt the box.
    const engine::Vector3 c = t.TransformPoint({offset.x, offset.y, 0});
    // Both corners lie at world z = 0, whatever the centre's depth. A centre at (3, 2) with width
    // 4 and height 2 gives a = (1, 1) and b = (5, 3).
    const engine::Vector3 a{c.x - width / 2, c.y - height / 2, 0};
    const engine::Vector3 b{c.x + width / 2, c.y + height / 2, 0};
    // In engine axes of the object (y up): a is the lower left, b the upper right.
    const engine::Vector3 la = UiObjectExtensions::UiWorldToDisplay(SceneUiCameras::SceneToUi(a), gObject);
    const engine::Vector3 lb = UiObjectExtensions::UiWorldToDisplay(SceneUiCameras::SceneToUi(b), gObject);
    // The top edge is b's, and its y changes sign to point downward: la = (10, -50) and lb = (40,
    // -20) give x 10, y 20, width 30, height 30.
    return {la.x, -lb.y, lb.x - la.x, lb.y - la.y};
}

}  // namespace Tovik

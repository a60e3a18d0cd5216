/*
 * Converts points between UI objects, the UI root and the scene. On the way out, a point in an
 * object's display transform becomes a UI world point, which SceneUiCameras carries into the
 * scene; on the way in the same spaces are crossed in reverse. The sign of y changes only between
 * display axes and UI coordinates, so the steps in between all work with y up.
 */
#include "presentation/extensions/ui_object_extensions.h"

#include "presentation/extensions/scene_ui_cameras.h"
#include "runtime/engine/exception.h"
#include "runtime/ui/object.h"
#include "runtime/ui/root.h"

namespace Tovik {
namespace {

// Every conversion here gets its display transform through this check, so a disposed object is
// reported by name.
engine::Ref<engine::Transform> displayTransform(const ui::Object& obj) {
    auto t = obj.Display().GetTransform();
    if (!t) throw engine::NullReferenceException("the UI object \"" + obj.Name() + "\" was disposed");
    return t;
}

engine::Vector3 centre(const ui::Object& obj) { return {obj.Width() * 0.5f, -obj.Height() * 0.5f, 0}; }

}  // namespace

engine::Vector3 UiObjectExtensions::DisplayToUiWorld(const ui::Object& obj, engine::Vector3 local) {
    return displayTransform(obj)->TransformPoint(local);
}

engine::Vector3 UiObjectExtensions::UiWorldToDisplay(engine::Vector3 uiWorld, const ui::Object& obj) {
    return displayTransform(obj)->InverseTransformPoint(uiWorld);
}

engine::Vector2 UiObjectExtensions::UiWorldToLocal(engine::Vector3 uiWorld, const ui::Object& obj) {
    const engine::Vector3 l = UiWorldToDisplay(uiWorld, obj);
    // A point 30 below the object's top edge has display y -30 and comes out as 30.
    return {l.x, -l.y};
}

engine::Vector2 UiObjectExtensions::UiWorldToRoot(engine::Vector3 uiWorld) {
    // The root sits unturned at the stage's origin, so turning y over first gives y downward.
    const engine::Vector3 r = displayTransform(*ui::Root::Instance())->InverseTransformPoint({uiWorld.x, -uiWorld.y, uiWorld.z});
    return {r.x, r.y};
}

engine::Vector2 UiObjectExtensions::ToUIRoot(const ui::Object& obj) {
    return UiWorldToRoot(DisplayToUiWorld(obj, centre(obj)));
}

engine::Vector2 UiObjectExtensions::ToUILocal(const ui::Object& gObject, engine::Vector3 worldPos) {
    return UiWorldToLocal(SceneUiCameras::SceneToUi(worldPos), gObject);
}

engine::Vector2 UiObjectExtensions::ToGameGlobal(const ui::Object& obj) { return ToGameGlobal(obj, 0, 0); }

engine::Vector2 UiObjectExtensions::ToGameGlobal(const ui::Object& obj, float x, float y) {
    // The offset's y is subtracted because display axes point up: for a 200 by 100 object, x 10
    // and y 20 give the display point (110, -70, 0).
    const engine::Vector3 g =
        SceneUiCameras::UiToScene(DisplayToUiWorld(obj, {obj.Width() * 0.5f + x, -obj.Height() * 0.5f - y, 0}));
    return {g.x, g.y};
}

engine::Vector2 UiObjectExtensions::ToGameLocal(const ui::Object& obj, const engine::Transform& transform) {
    const engine::Vector3 g = SceneUiCameras::UiToScene(DisplayToUiWorld(obj, centre(obj)));
    // The scene point keeps its z until here, since a turned transform can mix depth into local x
    // and y.
    const engine::Vector3 l = transform.InverseTransformPoint(g);
    return {l.x, l.y};
}

engine::Rect UiObjectExtensions::ToGameGlobalRect(const ui::Object& obj) {
    const engine::Vector3 bl = SceneUiCameras::UiToScene(DisplayToUiWorld(obj, {0, -obj.Height(), 0}));
    const engine::Vector3 tr = SceneUiCameras::UiToScene(DisplayToUiWorld(obj, {obj.Width(), 0, 0}));
    // The corners are not sorted, so a mirrored or turned object can give a negative width or
    // height.
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

}  // namespace Tovik

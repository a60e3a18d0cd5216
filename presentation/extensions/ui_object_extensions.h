#pragma once

#include "runtime/engine/rect.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

namespace ui {
class Object;
}

namespace Tovik {

// UI objects' conversions to the scene (through the stage camera, then the game camera) and from the
// scene to UI coordinates. UI points are design pixels with y downward; an object's display transform
// has its origin at its top-left corner with engine axes (y up), so its centre there is
// (width / 2, -height / 2, 0). Sizes are read unscaled: the display transform carries the scale.
class UiObjectExtensions {
public:
    UiObjectExtensions() = delete;

    // The object's centre in UI root coordinates.
    static engine::Vector2 ToUIRoot(const ui::Object& obj);
    // A scene point in the object's coordinates.
    static engine::Vector2 ToUILocal(const ui::Object& gObject, engine::Vector3 worldPos);
    // The scene x, y under the object's centre, or under the point x right and y down of it (UI units).
    static engine::Vector2 ToGameGlobal(const ui::Object& obj);
    static engine::Vector2 ToGameGlobal(const ui::Object& obj, float x, float y);
    // The scene point under the object's centre in the transform's local coordinates.
    static engine::Vector2 ToGameLocal(const ui::Object& obj, const engine::Transform& transform);
    // The scene rectangle from the object's bottom-left corner to its top-right corner, as they come.
    static engine::Rect ToGameGlobalRect(const ui::Object& obj);

    // Pieces shared with the transform conversions. A world point of the UI in root coordinates.
    static engine::Vector2 UiWorldToRoot(engine::Vector3 uiWorld);
    // A world point of the UI in the object's display transform (engine axes), and in its coordinates.
    static engine::Vector3 UiWorldToDisplay(engine::Vector3 uiWorld, const ui::Object& obj);
    static engine::Vector2 UiWorldToLocal(engine::Vector3 uiWorld, const ui::Object& obj);
    // A point of the object's display transform (engine axes) in the world. These throw
    // engine::NullReferenceException for a disposed object.
    static engine::Vector3 DisplayToUiWorld(const ui::Object& obj, engine::Vector3 local);
};

}  // namespace Tovik

#pragma once

#include <string>

#include "runtime/engine/object.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

namespace ui {
class Object;
struct InputEvent;
}  // namespace ui

namespace Game {

// Puts scene objects under UIGame.Root and converts world points, transforms, UI objects and UI input
// events into local positions (x, y) under it. Everything needs a UIGame created before; the world
// conversions also need the game camera and the stage camera. A missing one throws
// engine::NullReferenceException.
class UIGameEx {
public:
    UIGameEx() = delete;

    // A copy of the object template under Root with its local transform as in the template; with
    // `z`, its local z becomes -z. The address form takes one reference of the template's load that
    // it never gives back, so the template stays loaded; it throws what the asset manager throws for
    // an address not loaded before.
    static engine::Ref<engine::SceneObject> InstantiateUIGame(const engine::Ref<engine::Object>& original);
    static engine::Ref<engine::SceneObject> InstantiateUIGame(const engine::Ref<engine::Object>& original, float z);
    static engine::Ref<engine::SceneObject> InstantiateUIGame(const std::string& path);
    static engine::Ref<engine::SceneObject> InstantiateUIGame(const std::string& path, float z);

    // Under Root, keeping the local position, rotation and scale; with `z`, local z = -z.
    static void SetParentToUIGame(engine::Transform& transform);
    static void SetParentToUIGame(engine::Transform& transform, float z);

    // A world point through the game camera and the stage camera.
    static engine::Vector2 ToUIGame(engine::Vector3 worldPoint);
    static engine::Vector2 WorldToUIGame(engine::Vector3 worldPoint) { return ToUIGame(worldPoint); }
    static engine::Vector2 ToUIGame(const engine::Transform& transform);
    // ToUIGame of the transform plus Center's x and y.
    static engine::Vector2 ToUIGameCenter(const engine::Transform& transform);
    // The object's centre.
    static engine::Vector2 ToUIGame(const ui::Object& obj);
    // The point offsetX right and offsetY down (UI units) of the object's top-left corner, or of its
    // centre with `containSize`.
    static engine::Vector2 ToUIGame(const ui::Object& obj, float offsetX, float offsetY, bool containSize = false);
    // The event's stage position.
    static engine::Vector2 ToUIGame(const ui::InputEvent& event);
    // The object's centre in stage coordinates (UI units, y downward), not divided by 100.
    static engine::Vector2 CenterLocalToGlobal(const ui::Object& obj);
};

}  // namespace Game

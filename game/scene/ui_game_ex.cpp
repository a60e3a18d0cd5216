/*
 * Each conversion ends in the same step. A scene point goes through the cameras, a UI object's
 * point through the object and an input event through the stage, which brings it into the UI's
 * world space, and fromUiWorld turns that into units under Root. Instantiating and parenting mark
 * the UI's paint order stale after the change. All of it needs a live Root except
 * CenterLocalToGlobal, which stays in stage coordinates.
 */
#include "game/scene/ui_game_ex.h"

#include "assets/asset_manager.h"
#include "game/scene/ui_game.h"
#include "presentation/extensions/scene_ui_cameras.h"
#include "presentation/extensions/ui_object_extensions.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/ui/events.h"
#include "runtime/ui/object.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"

namespace Game {
namespace {

// Returns UIGame's own static, not a copy, so a reference held across the creation of another
// UIGame sees the new root.
const engine::Ref<engine::Transform>& root() {
    const auto& r = UIGame::Root();
    if (!r.Alive()) throw engine::NullReferenceException("UIGame.Root is not set: no UIGame was created");
    return r;
}

void setLocalZ(engine::Transform& t, float z) {
    auto p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, -z});
}

// A world point of the UI in local units under Root.
engine::Vector2 fromUiWorld(engine::Vector3 uiWorld) {
    // Called only for its check: the conversion below uses the UI root's display and would give a
    // result even without a UIGame.
    root();
    auto rootDisplay = ui::Root::Instance()->Display().GetTransform();
    const engine::Vector3 l = rootDisplay->InverseTransformPoint(uiWorld);
    // Undoes Root's scale of 100, so (250, -100) under the display becomes (2.5, -1). This holds
    // only while Root sits unrotated at the display's origin.
    return {l.x * 0.01f, l.y * 0.01f};
}

// Here y grows upward from the object's top-left corner, so points inside it have a negative y:
// the centre of a 200 x 100 object is (100, -50).
engine::Vector3 objectPoint(const ui::Object& obj, float x, float y) {
    return Tovik::UiObjectExtensions::DisplayToUiWorld(obj, {x, y, 0});
}

}  // namespace

engine::Ref<engine::SceneObject> UIGameEx::InstantiateUIGame(const engine::Ref<engine::Object>& original) {
    const auto& parent = root();
    auto* object = dynamic_cast<engine::SceneObject*>(original.Checked());
    if (!object) throw engine::Exception("'" + original->Name() + "' is not a scene object and cannot be instantiated");
    auto copy = engine::AuthoredData::Instantiate(engine::Ref<engine::SceneObject>(object), parent);
    ui::Object::InvalidatePaintOrder();  // its renderers paint among the UI's
    return copy;
}

engine::Ref<engine::SceneObject> UIGameEx::InstantiateUIGame(const engine::Ref<engine::Object>& original, float z) {
    auto copy = InstantiateUIGame(original);
    setLocalZ(*copy->GetTransform(), z);
    return copy;
}

engine::Ref<engine::SceneObject> UIGameEx::InstantiateUIGame(const std::string& path) {
    // Checked ahead of GetTemplate, so a missing Root throws before a reference of the template's
    // load is taken.
    root();
    auto original = Tovik::AssetManager::GetTemplate(path);
    return InstantiateUIGame(engine::Ref<engine::Object>(original.Get()));
}

engine::Ref<engine::SceneObject> UIGameEx::InstantiateUIGame(const std::string& path, float z) {
    auto copy = InstantiateUIGame(path);
    setLocalZ(*copy->GetTransform(), z);
    return copy;
}

void UIGameEx::SetParentToUIGame(engine::Transform& transform) {
    transform.SetParent(root(), false);
    ui::Object::InvalidatePaintOrder();
}

void UIGameEx::SetParentToUIGame(engine::Transform& transform, float z) {
    SetParentToUIGame(transform);
    setLocalZ(transform, z);
}

engine::Vector2 UIGameEx::ToUIGame(engine::Vector3 worldPoint) {
    // Checked before the cameras are used, so a missing UIGame is the first thing reported.
    root();
    return fromUiWorld(Tovik::SceneUiCameras::SceneToUi(worldPoint));
}

engine::Vector2 UIGameEx::ToUIGame(const engine::Transform& transform) { return ToUIGame(transform.Position()); }

engine::Vector2 UIGameEx::ToUIGameCenter(const engine::Transform& transform) {
    const auto p = ToUIGame(transform);
    const auto c = UIGame::Center();
    return {p.x + c.x, p.y + c.y};
}

engine::Vector2 UIGameEx::ToUIGame(const ui::Object& obj) {
    return fromUiWorld(objectPoint(obj, obj.Width() * 0.5f, -obj.Height() * 0.5f));
}

engine::Vector2 UIGameEx::ToUIGame(const ui::Object& obj, float offsetX, float offsetY, bool containSize) {
    const float a = containSize ? obj.Width() * 0.5f : 0.0f;
    const float b = containSize ? -obj.Height() * 0.5f : 0.0f;
    // offsetY is subtracted because it counts downward: a 200 x 100 object with containSize and
    // offsets (10, 20) gives the point (110, -70).
    return fromUiWorld(objectPoint(obj, a + offsetX, b - offsetY));
}

engine::Vector2 UIGameEx::ToUIGame(const ui::InputEvent& event) {
    auto stage = ui::Stage::Instance().DisplayContainer().GetTransform();
    return fromUiWorld(stage->TransformPoint({event.x, -event.y, 0}));
}

engine::Vector2 UIGameEx::CenterLocalToGlobal(const ui::Object& obj) {
    auto stage = ui::Stage::Instance().DisplayContainer().GetTransform();
    const engine::Vector3 p = stage->InverseTransformPoint(objectPoint(obj, obj.Width() * 0.5f, -obj.Height() * 0.5f));
    // Back to y downward, the reverse of the sign change made for input events.
    return {p.x, -p.y};
}

}  // namespace Game

/*
 * Keeps the UI's orthographic camera fitted to the screen. Cameras enter themselves in a file-wide
 * list on creation and leave it on destruction, and Main answers from that list. ApplyScreenSize
 * remembers the size it fitted, which OnFrame compares with the current one to decide on a refit.
 */
#include "runtime/ui/stage_camera.h"

#include <vector>

#include "runtime/engine/layers.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"

namespace ui {

namespace {

// Alive stage cameras in the order they were made.
std::vector<engine::Ref<StageCamera>>& cameras() {
    static std::vector<engine::Ref<StageCamera>> list;
    return list;
}

}  // namespace

int StageCamera::UILayer() {
    const int layer = engine::Layers::Find("UI");
    return layer >= 0 ? layer : 5;
}

engine::Ref<StageCamera> StageCamera::Main() {
    auto& list = cameras();
    // Dead references go first, so that front() is the earliest camera still alive.
    std::erase_if(list, [](const engine::Ref<StageCamera>& c) { return !c.Alive(); });
    return list.empty() ? engine::Ref<StageCamera>() : list.front();
}

engine::Ref<StageCamera> StageCamera::Create(const engine::Ref<engine::Transform>& parent) {
    auto object = engine::SceneObject::Create("Stage Camera");
    object->SetLayer(StageCamera::UILayer());
    if (parent) object->GetTransform()->SetParent(parent, false);
    return object->AddComponent<StageCamera>();
}

void StageCamera::OnCreate() {
    cameras().emplace_back(this);
    SetOrthographic(true);
    // The camera stands at z 0, so the near plane has to be negative to show content in front of
    // the stage.
    SetNearClipPlane(-ClipDistance);
    SetFarClipPlane(ClipDistance);
    SetClearMode(Clear::Depth);
    // One bit for the one layer: layer 5 gives 1 << 5 = 32.
    SetCullingMask(1 << UILayer());
    SetDepth(DefaultDepth);
    ApplyScreenSize();
}

void StageCamera::ApplyScreenSize() {
    _screenWidth = engine::Screen::Width();
    _screenHeight = engine::Screen::Height();
    const float w = static_cast<float>(_screenWidth), h = static_cast<float>(_screenHeight);
    SetOrthographicSize(h / 2);
    // Looking down +z, unturned, whatever the parent does.
    auto transform = GetTransform();
    // On a 1920 x 1080 screen the half height is 540 and the centre (960, -540), so the view spans
    // x 0..1920 and y -1080..0.
    transform->SetPosition({w / 2, -h / 2, 0});
    transform->SetRotation(engine::Quaternion::Identity());
}

void StageCamera::OnFrame() {
    if (engine::Screen::Width() != _screenWidth || engine::Screen::Height() != _screenHeight) ApplyScreenSize();
}

void StageCamera::OnDestruction() {
    std::erase_if(cameras(), [this](const engine::Ref<StageCamera>& c) { return c.Get() == this; });
}

}  // namespace ui

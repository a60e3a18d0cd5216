/*
 * Creates the "UIGame" scene object under the UI root and tracks where the UI's centre lies in
 * that object's units. The transform and the centre are static, shared by all instances, while the
 * subscription to the root's size changes belongs to the component that ran Init. Init computes
 * the centre once, and each size change computes it again until the component is destroyed.
 */
#include "game/scene/ui_game.h"

#include <charconv>
#include <string>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_object.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage_camera.h"

namespace Game {

engine::Ref<engine::Transform> UIGame::_root;
engine::Vector3 UIGame::_center;

namespace {

// Gives the fewest digits that read back as the same float: 0.1f becomes "0.1", where
// std::to_string would give "0.100000".
std::string shortest(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

}  // namespace

void UIGame::RegisterAuthoredType() {
    static const bool registered = [] {
        engine::AuthoredData::Component<UIGame>("UIGame");
        return true;
    }();
    (void)registered;
}

// Forgets the shared values but neither destroys the scene object nor ends a subscription.
void UIGame::Reset() {
    _root = {};
    _center = {};
}

UIGame::~UIGame() { unsubscribe(); }

void UIGame::Init() {
    auto object = engine::SceneObject::Create("UIGame");
    object->SetLayer(ui::StageCamera::UILayer());
    auto root = ui::Root::Instance();
    _root = object->GetTransform();
    _root->SetParent(root->Display().GetTransform(), false);
    _root->SetLocalScale({100, 100, 100});
    // The handler below hears changes alone, so the present size has to be taken here.
    updateCenter(*root);
    // Run before the new token is stored; a second Init would otherwise overwrite the old token
    // and leave its handler attached.
    unsubscribe();
    _uiRoot = root;
    // The root owns this handler, so capturing it strongly would keep the root alive through
    // itself.
    _sizeChangedToken = root->OnSizeChanged().Add([weak = std::weak_ptr<ui::Root>(root)](ui::EventContext&) {
        auto r = weak.lock();
        if (!r) return;
        engine::Log::Info("adapt x:" + shortest(r->Width()));
        updateCenter(*r);
    });
}

void UIGame::updateCenter(const ui::Root& root) {
    // Half the size divided by the object's scale of 100: a 1920 by 1080 root gives (9.6, -5.4).
    // Changing that scale means changing these factors.
    _center = {root.Width() * 0.005f, root.Height() * -0.005f, 0};
}

// The subscription goes with the component: a destroyed one no longer answers the root's changes.
void UIGame::unsubscribe() {
    // Token 0 means not subscribed. If the root is already gone its event went with it, and the
    // fields are just cleared.
    if (auto root = _uiRoot.lock(); root && _sizeChangedToken) root->OnSizeChanged().Remove(_sizeChangedToken);
    _sizeChangedToken = 0;
    _uiRoot.reset();
}

}  // namespace Game

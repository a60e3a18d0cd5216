#include "host/js_behaviour.h"

#include <vector>

#include "host/js_behaviour_update.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/script/convert.h"

namespace Tovik {

void CallScriptCallback(const std::function<void()>& callback) {
    if (!callback) return;
    // A script function's call keeps what it needs itself; other callables run from a copy, which
    // stays whole when the callback replaces itself.
    if (callback.target<script::DelegateThunk<void>>()) return callback();
    auto running = callback;
    running();
}

std::function<void(engine::Ref<JsBehaviour>)> JsBehaviour::BehaviourInit;

void JsBehaviour::RegisterAuthoredTypes() {
    static const bool registered = [] {
        engine::AuthoredData::Component<JsBehaviour>("JsBehaviour");
        engine::AuthoredData::Component<JsBehaviourUpdate>("JsBehaviourUpdate");
        return true;
    }();
    (void)registered;
}

void JsBehaviour::OnCreate() { runInit(); }

void JsBehaviour::runInit() {
    auto init = BehaviourInit;
    if (!init || _initSeen) return;
    _initSeen = true;
    init(engine::Ref<JsBehaviour>(this));
}

namespace {

void collect(const engine::Ref<engine::Transform>& transform, std::vector<engine::Ref<JsBehaviour>>& out) {
    // An explicit stack: authored trees are outside input and may be deep.
    std::vector<engine::Ref<engine::Transform>> stack{transform};
    while (!stack.empty()) {
        auto node = stack.back();
        stack.pop_back();
        if (!node.Alive()) continue;
        for (auto& behaviour : node->GetSceneObject()->GetComponents<JsBehaviour>()) out.push_back(behaviour);
        auto children = node->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace

void JsBehaviour::InitExisting() {
    if (!BehaviourInit) return;
    std::vector<engine::Ref<JsBehaviour>> found;
    auto scan = [&](const std::shared_ptr<engine::Scene>& scene) {
        if (!scene) return;
        for (auto& root : scene->RootObjects()) collect(root->GetTransform(), found);
    };
    for (int i = 0; i < engine::SceneManager::LoadedSceneCount(); ++i) scan(engine::SceneManager::LoadedScene(i));
    scan(engine::SceneManager::KeptScene());
    // An init may destroy or create others: the ones it destroyed are skipped, new ones saw it already.
    for (auto& behaviour : found) {
        if (!behaviour.Alive() || !behaviour->IsCreated()) continue;
        try {
            behaviour->runInit();
        } catch (const std::exception& e) {  // one failing init leaves the others theirs
            engine::Log::Exception(e, behaviour.Get());
        }
    }
}

void JsBehaviour::OnEnabled() { CallScriptCallback(OnScriptEnable); }

void JsBehaviour::OnDisabled() { CallScriptCallback(OnScriptDisable); }

void JsBehaviour::OnStart() { CallScriptCallback(OnScriptStart); }

void JsBehaviour::OnDestruction() {
    // Cleared even when the script callback throws.
    struct Clear {
        JsBehaviour& self;
        ~Clear() {
            self.OnScriptDestroy = nullptr;
            self.OnScriptStart = nullptr;
            self.OnScriptEnable = nullptr;
            self.OnScriptDisable = nullptr;
        }
    } clear{*this};
    CallScriptCallback(OnScriptDestroy);
}

}  // namespace Tovik

#include "host/js_behaviour.h"

namespace Tovik {

std::function<void(engine::Ref<JsBehaviour>)> JsBehaviour::BehaviourInit;

void JsBehaviour::OnCreate() {
    if (auto init = BehaviourInit) init(engine::Ref<JsBehaviour>(this));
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

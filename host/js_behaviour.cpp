#include "host/js_behaviour.h"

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

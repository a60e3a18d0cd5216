#pragma once

#include <functional>

#include "runtime/engine/behaviour.h"

namespace Tovik {

// A component whose behaviour scripts give it through callbacks. BehaviourInit sees every new
// instance first (of this class and of JsBehaviourUpdate) and may set the others.
class JsBehaviour : public engine::Behaviour {
public:
    static std::function<void(engine::Ref<JsBehaviour>)> BehaviourInit;

    std::function<void()> OnScriptDestroy;
    std::function<void()> OnScriptStart;
    std::function<void()> OnScriptEnable;
    std::function<void()> OnScriptDisable;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    // Calls OnScriptDestroy, then drops every script callback so the script engine can free them.
    void OnDestruction() override;
};

// Calls a script component's callback, when set. A script may replace or clear the one that runs.
void CallScriptCallback(const std::function<void()>& callback);

}  // namespace Tovik

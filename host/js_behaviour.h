#pragma once

#include <functional>

#include "runtime/engine/behaviour.h"

namespace Tovik {

// A component whose behaviour scripts give it through callbacks. BehaviourInit sees every new
// instance first (of this class and of JsBehaviourUpdate) and may set the others.
class JsBehaviour : public engine::Behaviour {
public:
    static std::function<void(engine::Ref<JsBehaviour>)> BehaviourInit;

    // Gives BehaviourInit, when set, to every created instance that has not seen it yet, in scene
    // order (the loaded scenes, then the kept objects; each tree depth first). The main scene loads
    // before the scripts run, so its components are created while BehaviourInit is still unset.
    static void InitExisting();
    // "JsBehaviour" and "JsBehaviourUpdate" for scenes and templates; once is enough.
    static void RegisterAuthoredTypes();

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

private:
    void runInit();

    bool _initSeen = false;
};

// Calls a script component's callback, when set. A script may replace or clear the one that runs.
void CallScriptCallback(const std::function<void()>& callback);

}  // namespace Tovik

#pragma once

namespace script {
class ScriptEnv;
}

namespace Tovik {

// Lazy registrations of the host's own script-visible types (JsBehaviour, JsBehaviourUpdate,
// JsEngine, ApplicationHelper), in the register's relative order. Stands in for the generated
// registers until they exist, which then list these types at their places instead.
void RegisterHostBindings(script::ScriptEnv& env);

}  // namespace Tovik

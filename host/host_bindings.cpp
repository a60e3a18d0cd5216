/*
 * Hands four host wrap classes to the environment through script::AddLazy, one call per type, so
 * the order of the calls is the order in which they are registered.
 */
#include "host/host_bindings.h"

#include "bindings/host/tovik_application_helper_wrap.h"
#include "bindings/host/tovik_js_behaviour_update_wrap.h"
#include "bindings/host/tovik_js_behaviour_wrap.h"
#include "bindings/host/tovik_js_engine_wrap.h"

namespace Tovik {

void RegisterHostBindings(script::ScriptEnv& env) {
    script::AddLazy<ScriptBindings::Tovik_JsBehaviour_Wrap>(env);
    script::AddLazy<ScriptBindings::Tovik_JsBehaviourUpdate_Wrap>(env);
    script::AddLazy<ScriptBindings::Tovik_JsEngine_Wrap>(env);
    script::AddLazy<ScriptBindings::Tovik_ApplicationHelper_Wrap>(env);
}

}  // namespace Tovik

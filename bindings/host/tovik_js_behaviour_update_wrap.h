/*
 * Binds JsBehaviourUpdate, which extends JsBehaviour with the OnScriptUpdate field, as a component
 * that scripts can construct and that names its parent through Base.
 */
#pragma once

#include "host/js_behaviour_update.h"
#include "runtime/engine/object.h"
#include "bindings/runtime/engine/component_factories.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The members of JsBehaviour are reached through its own registration.
struct Tovik_JsBehaviourUpdate_Wrap {
    using Class = Tovik::JsBehaviourUpdate;
    using Base = Tovik::JsBehaviour;
    static constexpr script::FixedString FullName = "Tovik.JsBehaviourUpdate";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Tovik_JsBehaviourUpdate_Wrap, script::Fn<&New>>;
    using OnScriptUpdate = script::Field<"OnScriptUpdate", &Class::OnScriptUpdate>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // Only the added field is listed. Repeating a JsBehaviour field here would give the same
        // member a second entry to keep in step.
        return script::MakeRegisterInfo<Tovik_JsBehaviourUpdate_Wrap, Constructor, OnScriptUpdate,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

/*
 * Binds JsBehaviour to scripts through a constructor and five fields, with no methods. The
 * JsBehaviourUpdate binding names this class as its Base and relies on the fields registered here
 * instead of listing them again.
 */
#pragma once

#include "host/js_behaviour.h"
#include "runtime/engine/object.h"
#include "bindings/runtime/engine/component_factories.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_JsBehaviour_Wrap {
    using Class = Tovik::JsBehaviour;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Tovik.JsBehaviour";

    // Whatever the arguments: an instance on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Tovik_JsBehaviour_Wrap, script::Fn<&New>>;
    using BehaviourInit = script::Field<"BehaviourInit", &Class::BehaviourInit>;
    using OnScriptDestroy = script::Field<"OnScriptDestroy", &Class::OnScriptDestroy>;
    using OnScriptStart = script::Field<"OnScriptStart", &Class::OnScriptStart>;
    using OnScriptEnable = script::Field<"OnScriptEnable", &Class::OnScriptEnable>;
    using OnScriptDisable = script::Field<"OnScriptDisable", &Class::OnScriptDisable>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // The aliases carry the same names as the members they bind. Inside this struct a bare
        // OnScriptStart therefore means the binding type, and the C++ member has to be written
        // Class::OnScriptStart.
        return script::MakeRegisterInfo<Tovik_JsBehaviour_Wrap, Constructor, BehaviourInit, OnScriptDestroy,
                                        OnScriptStart, OnScriptEnable, OnScriptDisable, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

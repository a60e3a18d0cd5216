/*
 * Binds the Bootstrap behaviour so that scripts can call JsInitFinish and reach the Instance and
 * Loader fields of an object they do not create.
 */
#pragma once

#include "host/bootstrap/bootstrap.h"
#include "runtime/engine/behaviour.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_Bootstrap_Wrap {
    using Class = Tovik::Bootstrap;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Tovik.Bootstrap";

    // The engine makes it with the first scene; scripts reach it through Instance.
    using Constructor = script::NoConstructor;
    using M_JsInitFinish = script::Method<"JsInitFinish", script::Fn<&Class::JsInitFinish>>;
    using P_Instance = script::Field<"Instance", &Class::Instance>;
    using P_Loader = script::Field<"Loader", &Class::Loader>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // Unlike the JsBehaviour binding, this list has no AddableComponent entry, which fits a
        // class that scripts do not construct.
        return script::MakeRegisterInfo<Tovik_Bootstrap_Wrap, Constructor, M_JsInitFinish, P_Instance, P_Loader>();
    }
};

}  // namespace ScriptBindings

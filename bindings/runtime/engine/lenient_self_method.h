#pragma once

#include <string>

#include "runtime/script/binding.h"

namespace ScriptBindings {

// An extension operation whose self may be null or destroyed: the operation itself decides what
// that means (IsValid answers false, ToArrayBuffer null). A receiver of another type arrives as null.
// Arguments are not checked; extra ones are ignored.
template <script::FixedString Name, auto F>
struct LenientSelfMethod {
    using Call = script::OverloadCall<true, script::Fn<F>>;
    using SelfT = typename Call::SelfT;
    static_assert(Call::Ext && Call::N == 0, "an argument-less extension operation taking its self by pointer");

    static bool Invoke(script::CallInfo& c) {
        SelfT* self = nullptr;
        JS::HandleValue thisv = c.args.thisv();
        if (script::ObjectHandle h = thisv.isObject() ? c.env->HandleOf(&thisv.toObject()) : 0)
            self = static_cast<SelfT*>(
                script::HostTypes::Upcast(c.env->PointerOf(h), c.env->TypeOfHandle(h), script::TypeIdOf<SelfT>()));
        return Call::Call(c, self);
    }
    static void Register(script::TypeBindingInfo& info) {
        info.Methods[script::MethodKey{std::string(Name), false}] = &script::Entry<LenientSelfMethod>;
    }
};

}  // namespace ScriptBindings

/*
 * Gives scripts control of garbage collection and a delegate object they can create and call. The
 * collector is static and is used through its type. The delegate is constructed through
 * script::New, after which handlers are managed and invoked on that instance, while Combine is
 * called on the type.
 */
#pragma once

// The base library's garbage collector and multicast delegate as scripts see them.

#include <memory>

#include "runtime/script/binding.h"
#include "runtime/script/delegate.h"
#include "runtime/script/garbage_collector.h"

namespace ScriptBindings {

// GetTotalMemory has a bound default: called with no argument, it runs as GetTotalMemory(false).
// CollectionCount is a getter, so scripts read it as a value and do not call it.
struct Engine_GarbageCollector_Wrap {
    using Class = script::GarbageCollector;
    static constexpr script::FixedString FullName = "Engine.GarbageCollector";
    using Constructor = script::NoConstructor;  // static
    using F_Collect = script::Static<"Collect", script::Fn<&Class::Collect>>;
    using F_GetTotalMemory = script::Static<"GetTotalMemory", script::Fn<&Class::GetTotalMemory, false>>;
    using G_CollectionCount = script::Getter<"CollectionCount", &Class::CollectionCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_GarbageCollector_Wrap, Constructor, F_Collect, F_GetTotalMemory,
                                        G_CollectionCount>();
    }
};

// Count cannot be assigned; the number of handlers changes through the methods that add, remove or
// clear them.
struct Engine_Delegate_Wrap {
    using Class = script::Delegate;
    using Base = void;
    static constexpr script::FixedString FullName = "Engine.Delegate";
    using Constructor = script::Constructor<Engine_Delegate_Wrap, script::Fn<&script::New<Class>>>;
    using M_Add = script::Method<"Add", script::Fn<&Class::Add>>;
    using M_Remove = script::Method<"Remove", script::Fn<&Class::Remove>>;
    using M_Contains = script::Method<"Contains", script::Fn<&Class::Contains>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using M_Invoke = script::Method<"Invoke", script::Fn<&Class::Invoke>>;
    using G_Count = script::Getter<"Count", &Class::Count>;
    using F_Combine = script::Static<"Combine", script::Fn<&Class::Combine>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Delegate_Wrap, Constructor, M_Add, M_Remove, M_Contains, M_Clear,
                                        M_Invoke, G_Count, F_Combine>();
    }
};

}  // namespace ScriptBindings

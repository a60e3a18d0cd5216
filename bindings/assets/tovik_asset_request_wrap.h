/*
 * Describes Tovik::AssetRequest to scripts: creation, reference counting, progress, the result and
 * completion handlers. Plain members bind straight to the class, while the result, the bundle and
 * the handlers go through AssetBindingOps, which turns them into forms scripts can hold.
 */
#pragma once

#include "assets/asset_request.h"
#include "bindings/assets/asset_binding_ops.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// No member checks its argument count.
struct Tovik_AssetRequest_Wrap {
    using Class = Tovik::AssetRequest;
    using Base = void;
    // The name scripts know the type by; unlike the manager, a request can also be constructed
    // from a script.
    static constexpr script::FixedString FullName = "Tovik.AssetRequest";

    using Constructor = script::Constructor<Tovik_AssetRequest_Wrap, script::Fn<&script::New<Class>>>;
    using M_AddRef = script::Method<"AddRef", script::Fn<&Class::AddRef>>;
    using M_DecRef = script::Method<"DecRef", script::Fn<&Class::DecRef>>;
    using E_AddCompleted = script::Method<"add_Completed", script::Fn<&AssetBindingOps::AddCompleted>>;
    using E_RemoveCompleted = script::Method<"remove_Completed", script::Fn<&AssetBindingOps::RemoveCompleted>>;
    using G_PercentComplete = script::Getter<"PercentComplete", &Class::PercentComplete>;
    using G_Result = InstanceGetter<"Result", &AssetBindingOps::Result>;
    using G_AssetBundle = InstanceGetter<"AssetBundle", &AssetBindingOps::AssetBundle>;
    using S_completed = InstanceSetter<"completed", &AssetBindingOps::AddCompleted>;
    using G_RefCount = script::Getter<"RefCount", &Class::RefCount>;
    using G_Succeed = script::Getter<"Succeed", &Class::Succeed>;
    using G_IsDone = script::Getter<"IsDone", &Class::IsDone>;
    using P_DelayReleaseTick = script::Field<"DelayReleaseTick", &Class::DelayReleaseTick>;
    using P_Key = script::Field<"Key", &Class::Key>;

    // `completed` has a setter only, and it shares its function with add_Completed: assigning it
    // twice leaves both handlers filed instead of replacing the first, and assigning an empty
    // handler changes nothing. Removal goes through remove_Completed with the same delegate.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_AssetRequest_Wrap, Constructor, M_AddRef, M_DecRef, E_AddCompleted,
                                        E_RemoveCompleted, G_PercentComplete, G_Result, G_AssetBundle, S_completed,
                                        G_RefCount, G_Succeed, G_IsDone, P_DelayReleaseTick, P_Key>();
    }
};

}  // namespace ScriptBindings

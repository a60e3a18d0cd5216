/*
 * Binds Tovik::FrameAnimationManager for scripts. A script normally takes the single manager from
 * Instance, starts and stops animations on it, and queues assets through the wait-loaded calls.
 * Small static functions adapt the calls whose shape or null handling differs from the class; the
 * rest bind directly. Update is bound too, which lets a script advance a manager it constructed
 * itself.
 */
#pragma once

#include <memory>

#include "presentation/animation/frame_animation_manager.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_FrameAnimationManager_Wrap {
    using Class = Tovik::FrameAnimationManager;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.FrameAnimationManager";

    // A separate manager, not the single one: no frame update reaches it.
    static std::shared_ptr<Class> New() { return std::make_shared<Class>(); }
    // Hands out a shared pointer, so a script that keeps the result shares ownership of the
    // manager.
    static std::shared_ptr<Class> Instance() { return Class::Instance(); }
    // The receiver is ignored: this calls the class's static Destroy. Calling it on a manager made
    // with New therefore does not destroy that object.
    static void Destroy(Class&) { Class::Destroy(); }
    // Passes the reference on as it came, with no null check here.
    static void AddWaitLoaded(Class& self, engine::Ref<Tovik::FrameAnimationAsset> asset) { self.AddWaitLoaded(asset); }
    // A null asset reaches the manager here as well, just as when adding.
    static void RemoveWaitLoaded(Class& self, engine::Ref<Tovik::FrameAnimationAsset> asset) {
        self.RemoveWaitLoaded(asset);
    }
    // Unlike StopAnimation, this does not filter null, so a null animation goes straight to the
    // manager.
    static void StartAnimation(Class& self, engine::Ref<Tovik::FrameAnimation> animation) {
        self.StartAnimation(animation);
    }
    // Stopping a null animation does nothing. A script can thus stop a reference it has already
    // cleared without testing it first.
    static void StopAnimation(Class& self, engine::Ref<Tovik::FrameAnimation> animation) {
        if (!animation.IsNull()) self.StopAnimation(animation);
    }

    using Constructor = script::Constructor<Tovik_FrameAnimationManager_Wrap, script::Fn<&New>>;
    using M_Destroy = script::Method<"Destroy", script::Fn<&Destroy>>;
    using M_StopAllAnimations = script::Method<"StopAllAnimations", script::Fn<&Class::StopAllAnimations>>;
    using M_Update = script::Method<"Update", script::Fn<&Class::Update>>;
    using M_AddWaitLoaded = script::Method<"AddWaitLoaded", script::Fn<&AddWaitLoaded>>;
    using M_RemoveWaitLoaded = script::Method<"RemoveWaitLoaded", script::Fn<&RemoveWaitLoaded>>;
    using M_StartAnimation = script::Method<"StartAnimation", script::Fn<&StartAnimation>>;
    using M_StopAnimation = script::Method<"StopAnimation", script::Fn<&StopAnimation>>;
    using M_TryLoadAssets = script::Method<"TryLoadAssets", script::Fn<&Class::TryLoadAssets>>;
    using G_TotalFrameCount = script::Getter<"TotalFrameCount", &Class::TotalFrameCount>;
    using G_Instance = script::Getter<"Instance", &Instance>;
    using P_LoadFrameInterval = script::Field<"LoadFrameInterval", &Class::LoadFrameInterval>;
    using P_OnLoadAllAssets = script::Field<"OnLoadAllAssets", &Class::OnLoadAllAssets>;

    // Destroy, Instance and the four asset and animation calls refer to the adapters above, not to
    // Class members. Pointing StopAnimation at the class directly would lose its null check.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_FrameAnimationManager_Wrap, Constructor, M_Destroy, M_StopAllAnimations,
                                        M_Update, M_AddWaitLoaded, M_RemoveWaitLoaded, M_StartAnimation,
                                        M_StopAnimation, M_TryLoadAssets, G_TotalFrameCount, G_Instance,
                                        P_LoadFrameInterval, P_OnLoadAllAssets>();
    }
};

}  // namespace ScriptBindings

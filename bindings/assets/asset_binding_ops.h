#pragma once

// What the bindings of the asset manager and its requests need beyond the host API: script types as
// type keys, loaded results as script values, and script completion handlers.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "assets/asset_manager.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct AssetBindingOps {
    // Completion handlers as scripts declare them.
    using ScriptCompleted = std::function<void(Tovik::AssetRequest*)>;

    static Tovik::TypeKey TypeKeyOf(script::HostTypeRef type);
    static script::HostTypeRef TypeRefOf(Tovik::TypeKey type);
    // An asset as its object, a scene load as its scene, a multi-asset load as a host list object.
    static script::Variant ValueOf(const std::any& result);

    // AssetRequest
    static script::Variant Result(Tovik::AssetRequest& request) { return ValueOf(request.Result()); }
    static std::shared_ptr<content::Bundle> AssetBundle(Tovik::AssetRequest& request) {
        return std::const_pointer_cast<content::Bundle>(request.AssetBundle());
    }
    static void AddCompleted(Tovik::AssetRequest& request, ScriptCompleted handler);
    static void RemoveCompleted(Tovik::AssetRequest& request, ScriptCompleted handler);

    // AssetManager
    static script::HostTypeRef GetAssetType(std::int32_t typeIndex);
    static Tovik::AssetRequestPtr LoadAsset(const std::string& key, script::HostTypeRef type, bool releasable) {
        return Tovik::AssetManager::LoadAsset(key, TypeKeyOf(type), releasable);
    }
    static Tovik::AssetRequestPtr LoadAssets(const std::string& key, script::HostTypeRef type, bool releasable) {
        return Tovik::AssetManager::LoadAssets(key, TypeKeyOf(type), releasable);
    }
    static script::Variant GetAsset(const std::string& key, script::HostTypeRef type) {
        return ValueOf(Tovik::AssetManager::GetAsset(key, TypeKeyOf(type)));
    }
    static script::Variant TryGetAsset(const std::string& key, script::HostTypeRef type) {
        return ValueOf(Tovik::AssetManager::TryGetAsset(key, TypeKeyOf(type)));
    }
    static script::Variant TryGetAssets(const std::string& key, script::HostTypeRef type) {
        return ValueOf(Tovik::AssetManager::TryGetAssets(key, TypeKeyOf(type)));
    }
    static void ReleaseKey(const std::string& key, bool force) { Tovik::AssetManager::Release(key, force); }
    static void ReleaseKeyType(const std::string& key, script::HostTypeRef type, bool force) {
        Tovik::AssetManager::Release(key, TypeKeyOf(type), force);
    }
    static void ReleaseScene(const std::string& key, std::function<void(engine::Scene*)> onUnloaded);
};

// A static function whose listed forms are checked even when there is only one (the layer calls a
// lone form without defaults unchecked).
template <script::FixedString Name, class... Fns>
struct CheckedStatic {
    static bool Invoke(script::CallInfo& c) {
        const int argc = c.Argc();
        int result = -1;
        ((result < 0 && script::OverloadCall<false, Fns>::Accepts(argc) && script::OverloadCall<false, Fns>::Matches(c)
              ? (result = script::OverloadCall<false, Fns>::Call(c, nullptr) ? 1 : 0)
              : 0),
         ...);
        if (result < 0) return script::RaiseInvalidArguments(c.cx, Name);
        return result == 1;
    }
    static void Register(script::TypeBindingInfo& info) {
        info.Methods[script::MethodKey{std::string(Name), true}] = &script::Entry<CheckedStatic>;
    }
};

// An instance property computed by an operation that takes the object first.
template <script::FixedString Name, auto F>
struct InstanceGetter {
    using Call = script::OverloadCall<true, script::Fn<F>>;
    static bool Invoke(script::CallInfo& c) {
        script::SelfAccess<typename Call::SelfT> self(c);
        return Call::Call(c, self.ptr);
    }
    static void Register(script::TypeBindingInfo& info) {
        auto& p = info.Properties[std::string(Name)];
        p.IsStatic = false;
        p.Getter = &script::Entry<InstanceGetter>;
    }
};
template <script::FixedString Name, auto F>
struct InstanceSetter {
    using Call = script::OverloadCall<true, script::Fn<F>>;
    static bool Invoke(script::CallInfo& c) {
        script::SelfAccess<typename Call::SelfT> self(c);
        if (!Call::Call(c, self.ptr)) return false;
        c.args.rval().setUndefined();
        return true;
    }
    static void Register(script::TypeBindingInfo& info) {
        auto& p = info.Properties[std::string(Name)];
        p.IsStatic = false;
        p.Setter = &script::Entry<InstanceSetter>;
    }
};

// An instance property of `Self` whose getter and setter it inherits from a base that scripts do not
// see: the object is looked up as `Self`, then called as the base.
template <script::FixedString Name, class Self, auto G, auto S>
struct InheritedProperty {
    struct Get {
        static bool Invoke(script::CallInfo& c) {
            script::SelfAccess<Self> self(c);
            return script::OverloadCall<true, script::Fn<G>>::Call(c, self.ptr);
        }
    };
    struct Set {
        static bool Invoke(script::CallInfo& c) {
            script::SelfAccess<Self> self(c);
            if (!script::OverloadCall<true, script::Fn<S>>::Call(c, self.ptr)) return false;
            c.args.rval().setUndefined();
            return true;
        }
    };
    static void Register(script::TypeBindingInfo& info) {
        auto& p = info.Properties[std::string(Name)];
        p.IsStatic = false;
        p.Getter = &script::Entry<Get>;
        p.Setter = &script::Entry<Set>;
    }
};

}  // namespace ScriptBindings

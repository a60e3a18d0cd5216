/*
 * Translates between the host's asset manager and scripts. Script type references become type keys
 * and back, results held in a std::any become script values that share ownership of what they
 * point to, and script callbacks are wrapped in a named functor that removal can recognise later.
 * Missing things pass through as empty values instead of raising errors.
 */
#include "bindings/assets/asset_binding_ops.h"

namespace ScriptBindings {
namespace {

// A script handler inside the request's handler list; named so that removal can find it.
struct ScriptHandler {
    AssetBindingOps::ScriptCompleted fn;
    void operator()(const Tovik::AssetRequestPtr& request) const { fn(request.get()); }
};

// The value carries the object's dynamic type, not T, and `keep` holds the object alive as long as
// the value exists. A null object gives an empty value.
template <class T>
script::Variant objectValue(T* object, std::shared_ptr<void> keep) {
    script::Variant value;
    if (!object) return value;
    auto [pointer, type] = script::DynamicTypeOf(object);
    value.Kind = script::NativeObject;
    value.Pointer = pointer;
    value.Keep = std::move(keep);
    value.Type = type;
    return value;
}

}  // namespace

// An Id of 0 means no type was given and asks for any type.
Tovik::TypeKey AssetBindingOps::TypeKeyOf(script::HostTypeRef type) {
    return type.Id ? script::HostTypes::Get(type.Id).cpp : content::AnyType();
}

script::HostTypeRef AssetBindingOps::TypeRefOf(Tovik::TypeKey type) { return {script::HostTypes::Intern(type)}; }

script::Variant AssetBindingOps::ValueOf(const std::any& result) {
    if (const auto* asset = std::any_cast<content::AssetRef>(&result))
        return objectValue(asset->Get(), std::const_pointer_cast<void>(std::shared_ptr<const void>(asset->Shared())));
    if (const auto* scene = std::any_cast<content::SceneInstance>(&result)) {
        auto loaded = scene->Scene();
        return objectValue(loaded.get(), std::const_pointer_cast<void>(std::shared_ptr<const void>(loaded)));
    }
    if (const auto* list = std::any_cast<content::AssetList>(&result)) {
        // The list is copied to the heap so that the script's value does not depend on the
        // std::any it came from.
        auto box = std::make_shared<content::AssetList>(*list);
        return objectValue(box.get(), box);
    }
    return {};
}

void AssetBindingOps::AddCompleted(Tovik::AssetRequest& request, ScriptCompleted handler) {
    // An empty function would throw when called, so it is never filed.
    if (handler) request.AddCompleted(ScriptHandler{std::move(handler)});
}

void AssetBindingOps::RemoveCompleted(Tovik::AssetRequest& request, ScriptCompleted handler) {
    request.RemoveCompletedIf([&](const Tovik::AssetCompletedHandler& filed) {
        // Gives null for handlers filed by host code, which therefore stay in the list.
        const auto* script = filed.target<ScriptHandler>();
        return script && script::SameDelegate(script->fn, handler);
    });
}

script::HostTypeRef AssetBindingOps::GetAssetType(std::int32_t typeIndex) {
    auto type = Tovik::AssetManager::GetAssetType(typeIndex);
    return type ? TypeRefOf(*type) : script::HostTypeRef{};
}

void AssetBindingOps::ReleaseScene(const std::string& key, std::function<void(engine::Scene*)> onUnloaded) {
    Tovik::AssetManager::ReleaseScene(key, [onUnloaded = std::move(onUnloaded)](const engine::Scene& scene) {
        // The script callback takes a mutable scene, the manager hands out a const one.
        if (onUnloaded) onUnloaded(const_cast<engine::Scene*>(&scene));
    });
}

}  // namespace ScriptBindings

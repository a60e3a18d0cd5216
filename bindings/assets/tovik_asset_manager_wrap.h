/*
 * Describes the static members of Tovik::AssetManager to the script layer. Each alias ties a
 * script name to a function, and GetRegisterInfo gathers the aliases into one registration record.
 * Calls that involve script types, script values or a script's unload callback go through
 * AssetBindingOps, which converts them; the others reach the manager directly. Values listed after
 * a function are its trailing defaults, so LoadAsset with a key and a type passes true for
 * `releasable`.
 */
#pragma once

#include "assets/asset_manager.h"
#include "bindings/assets/asset_binding_ops.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// All static; members with listed forms raise "invalid arguments to <member>" when none fits.
// GetPresetAssetTypes waits for the binding of host lists of types.
struct Tovik_AssetManager_Wrap {
    using Class = Tovik::AssetManager;
    using Ops = AssetBindingOps;
    using Base = void;
    // The name scripts know the type by. With NoConstructor below it, scripts get the static
    // members but cannot create a manager.
    static constexpr script::FixedString FullName = "Tovik.AssetManager";

    using Constructor = script::NoConstructor;
    using F_GetAssetType = CheckedStatic<"GetAssetType", script::Fn<&Ops::GetAssetType>>;
    using F_LoadAsset = script::Static<"LoadAsset", script::Fn<&Ops::LoadAsset, true>>;
    using F_LoadAssets = script::Static<"LoadAssets", script::Fn<&Ops::LoadAssets, true>>;
    using F_GetAsset = CheckedStatic<"GetAsset", script::Fn<&Ops::GetAsset>>;
    using F_TryGetAsset = CheckedStatic<"TryGetAsset", script::Fn<&Ops::TryGetAsset>>;
    using F_TryGetAssets = CheckedStatic<"TryGetAssets", script::Fn<&Ops::TryGetAssets>>;
    // Two arguments try (string, boolean) first.
    using F_Release = script::Static<"Release", script::Fn<&Ops::ReleaseKey, false>, script::Fn<&Ops::ReleaseKeyType, false>>;
    using F_ReleaseAll = script::Static<"ReleaseAll", script::Fn<&Class::ReleaseAll, false>>;
    using F_LoadAssetBundle = script::Static<"LoadAssetBundle", script::Fn<&Class::LoadAssetBundle, true>>;
    using F_ReleaseAssetBundle = CheckedStatic<"ReleaseAssetBundle", script::Fn<&Class::ReleaseAssetBundle>>;
    using F_LoadScene = script::Static<"LoadScene", script::Fn<&Class::LoadScene, engine::SceneLoadMode::Single, true, 100>>;
    using F_ReleaseScene = CheckedStatic<"ReleaseScene", script::Fn<&Ops::ReleaseScene>>;
    using F_LoadTemplate = CheckedStatic<"LoadTemplate", script::Fn<&Class::LoadTemplate>>;
    using F_ReleaseTemplate = CheckedStatic<"ReleaseTemplate", script::Fn<&Class::ReleaseTemplate>>;
    using F_GetTemplate = CheckedStatic<"GetTemplate", script::Fn<&Class::GetTemplate>>;
    using F_LoadSkeleton = CheckedStatic<"LoadSkeleton", script::Fn<&Class::LoadSkeleton>>;
    using F_ReleaseSkeleton = CheckedStatic<"ReleaseSkeleton", script::Fn<&Class::ReleaseSkeleton>>;
    using F_GetSkeleton = CheckedStatic<"GetSkeleton", script::Fn<&Class::GetSkeleton>>;
    using F_DebugInfo = CheckedStatic<"DebugInfo", script::Fn<&Class::DebugInfo>>;
    using G_CurrentGame = script::Getter<"CurrentGame", &Class::CurrentGame>;

    // An alias takes effect only if it is listed here, so a new member needs both its alias and an
    // entry. The order of forms inside an alias matters too: Release("a", true) fits the first
    // form as key and force, while Release("a", type) does not and falls to the second, with force
    // false.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_AssetManager_Wrap, Constructor, F_GetAssetType, F_LoadAsset, F_LoadAssets,
                                        F_GetAsset, F_TryGetAsset, F_TryGetAssets, F_Release, F_ReleaseAll,
                                        F_LoadAssetBundle, F_ReleaseAssetBundle, F_LoadScene, F_ReleaseScene,
                                        F_LoadTemplate, F_ReleaseTemplate, F_GetTemplate, F_LoadSkeleton,
                                        F_ReleaseSkeleton, F_GetSkeleton, F_DebugInfo, G_CurrentGame>();
    }
};

}  // namespace ScriptBindings

/*
 * Lets scripts create the entity assets and read or replace their fields. Each wrap names the host
 * class, its base, a constructor and its fields, and GetRegisterInfo turns that into a
 * registration record. The array wraps at the end complete the set, since a script that wants to
 * replace a field's contents needs an array to assign.
 */
#pragma once

// Bindings of the entity data assets and of the arrays their fields hold.

#include "assets/entity_asset.h"
#include "bindings/services/tovik_host_container_wraps.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// An engine object, so scripts construct it through Object::Make, and its base is named as
// engine::DataAsset.
struct Tovik_EntityAsset_Wrap {
    using Class = Tovik::EntityAsset;
    using Base = engine::DataAsset;
    static constexpr script::FixedString FullName = "Tovik.EntityAsset";
    using Constructor = script::Constructor<Tovik_EntityAsset_Wrap, script::Fn<&engine::Object::Make<Class>>>;
    using P_Refs = script::Field<"Refs", &Class::Refs>;
    using P_Config = script::Field<"Config", &Class::Config>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_EntityAsset_Wrap, Constructor, P_Refs, P_Config>();
    }
};

// Offers the same two field names as the asset above but is no engine object: it has no base and
// is made with script::New.
struct Tovik_EntityAssetData_Wrap {
    using Class = Tovik::EntityAssetData;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.EntityAssetData";
    using Constructor = script::Constructor<Tovik_EntityAssetData_Wrap, script::Fn<&script::New<Class>>>;
    using P_Refs = script::Field<"Refs", &Class::Refs>;
    using P_Config = script::Field<"Config", &Class::Config>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_EntityAssetData_Wrap, Constructor, P_Refs, P_Config>();
    }
};

// The merged form: a single Configs field in place of Refs and Config, made through Object::Make
// like the other asset.
struct Tovik_EntityMergeAsset_Wrap {
    using Class = Tovik::EntityMergeAsset;
    using Base = engine::DataAsset;
    static constexpr script::FixedString FullName = "Tovik.EntityMergeAsset";
    using Constructor = script::Constructor<Tovik_EntityMergeAsset_Wrap, script::Fn<&engine::Object::Make<Class>>>;
    using P_Configs = script::Field<"Configs", &Class::Configs>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // A field must be listed here as well as declared above, or scripts will not see it.
        return script::MakeRegisterInfo<Tovik_EntityMergeAsset_Wrap, Constructor, P_Configs>();
    }
};

// Scripts make these to give the assets' fields new contents.
using Engine_ObjectArray_Wrap = HostContainerWrap<Tovik::ObjectArray, "Engine.ObjectArray", true>;
using Tovik_EntityAssetDataArray_Wrap =
    HostContainerWrap<Tovik::EntityAssetDataArray, "Tovik.EntityAssetDataArray", true>;

}  // namespace ScriptBindings

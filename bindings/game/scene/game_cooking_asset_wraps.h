/*
 * Binds two classes based on engine::DataAsset to scripts: their construction, their SetData and
 * Clear methods and their fields. The two wraps do not depend on each other and have the same
 * shape, differing in the fields they list. As these are assets and not components, neither list
 * has an AddableComponent entry.
 */
#pragma once

// The cooking and new-dish data assets. Each member has one form and reads its arguments by
// position without counting them.

#include "game/scene/menu_develop_asset.h"
#include "game/scene/skeleton_cooking_asset.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Constructor takes the address of engine::Object::Make<Class> directly, with no New in between.
// Class therefore has to be declared ahead of the Constructor alias.
struct Game_SkeletonCookingAsset_Wrap {
    using Class = Game::SkeletonCookingAsset;
    using Base = engine::DataAsset;
    static constexpr script::FixedString FullName = "Game.SkeletonCookingAsset";

    using Constructor = script::Constructor<Game_SkeletonCookingAsset_Wrap, script::Fn<&engine::Object::Make<Class>>>;
    using M_SetData = script::Method<"SetData", script::Fn<&Class::SetData>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using P_SkeletonData = script::Field<"SkeletonData", &Class::SkeletonData>;
    using P_CookingMaterial = script::Field<"CookingMaterial", &Class::CookingMaterial>;
    using P_Wan = script::Field<"Wan", &Class::Wan>;
    using P_Audio = script::Field<"Audio", &Class::Audio>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_SkeletonCookingAsset_Wrap, Constructor, M_SetData, M_Clear, P_SkeletonData,
                                        P_CookingMaterial, P_Wan, P_Audio>();
    }
};

// Scripts cannot treat the two assets alike: this one has Material and AudioDelay, the cooking
// asset has CookingMaterial and Wan, and only SkeletonData and Audio are field names in both.
struct Game_MenuDevelopAsset_Wrap {
    using Class = Game::MenuDevelopAsset;
    using Base = engine::DataAsset;
    static constexpr script::FixedString FullName = "Game.MenuDevelopAsset";

    using Constructor = script::Constructor<Game_MenuDevelopAsset_Wrap, script::Fn<&engine::Object::Make<Class>>>;
    using M_SetData = script::Method<"SetData", script::Fn<&Class::SetData>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using P_SkeletonData = script::Field<"SkeletonData", &Class::SkeletonData>;
    using P_Material = script::Field<"Material", &Class::Material>;
    using P_Audio = script::Field<"Audio", &Class::Audio>;
    using P_AudioDelay = script::Field<"AudioDelay", &Class::AudioDelay>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_MenuDevelopAsset_Wrap, Constructor, M_SetData, M_Clear, P_SkeletonData,
                                        P_Material, P_Audio, P_AudioDelay>();
    }
};

}  // namespace ScriptBindings

/*
 * Exposes Game::CatHandControl to scripts. Methods and fields bind the class's own members with no
 * adapter between; only construction goes through a local function, New. GetRegisterInfo bundles
 * all of them with the component entry into one description.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/board/cat_hand_control.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The script names are literals separate from the member pointers, so renaming a C++ member leaves
// its script name alone: P_root stays "root" until the literal is edited. The fields bind the
// members directly, so a script's write runs none of the class's methods.
struct Game_CatHandControl_Wrap {
    using Class = Game::CatHandControl;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.CatHandControl";

    // Whatever the arguments: a hand on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_CatHandControl_Wrap, script::Fn<&New>>;
    using M_Reset = script::Method<"Reset", script::Fn<&Class::Reset>>;
    using M_PlayClick = script::Method<"PlayClick", script::Fn<&Class::PlayClick>>;
    using M_PlayTouch = script::Method<"PlayTouch", script::Fn<&Class::PlayTouch>>;
    using M_PlayMoveUp = script::Method<"PlayMoveUp", script::Fn<&Class::PlayMoveUp>>;
    using M_PlayMoveRight = script::Method<"PlayMoveRight", script::Fn<&Class::PlayMoveRight>>;
    using M_PlayMove = script::Method<"PlayMove", script::Fn<&Class::PlayMove>>;
    using P_root = script::Field<"root", &Class::root>;
    using P_skel = script::Field<"skel", &Class::skel>;
    using P_skeleton = script::Field<"skeleton", &Class::skeleton>;
    using P_skeletonState = script::Field<"skeletonState", &Class::skeletonState>;

    // The list is kept by hand: an alias above that is missing here is not registered.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_CatHandControl_Wrap, Constructor, M_Reset, M_PlayClick, M_PlayTouch,
                                        M_PlayMoveUp, M_PlayMoveRight, M_PlayMove, P_root, P_skel, P_skeleton,
                                        P_skeletonState, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

/*
 * Binds three board components for scripts. The wraps share one shape: aliases name the bound
 * class and its script-visible base, a constant gives the full name, and GetRegisterInfo gathers
 * the constructor, methods and fields with the component entry. The wraps hold no state; they only
 * describe the classes.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/board/bubble.h"
#include "game/board/debug_grid_name.h"
#include "game/board/grid_selector.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The bubble and the cell markers. No member checks its arguments; constructors read none and make a
// component on no scene object. The clip-event handlers (the bubble's end, the selector's
// OnShowEnd) are not script-visible.

struct Game_Bubble_Wrap {
    using Class = Game::Bubble;
    using Base = engine::Behaviour;
    // The script name is a literal of its own, with a dot where C++ writes two colons, so renaming
    // the C++ class does not change it.
    static constexpr script::FixedString FullName = "Game.Bubble";

    using Constructor = script::Constructor<Game_Bubble_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_Init = script::Method<"Init", script::Fn<&Class::Init>>;
    using M_Break = script::Method<"Break", script::Fn<&Class::Break>>;
    using M_Clean = script::Method<"Clean", script::Fn<&Class::Clean>>;
    using P_Anim = script::Field<"Anim", &Class::Anim>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // A new alias has to be added to this list as well; declaring it above is not enough to
        // register it.
        return script::MakeRegisterInfo<Game_Bubble_Wrap, Constructor, M_Init, M_Break, M_Clean, P_Anim,
                                        AddableComponent<Class>>();
    }
};

// Base is engine::Component, where the bubble's is engine::Behaviour, so scripts get no Behaviour
// members on a selector through its base. The three fields bind data members by pointer: a
// script's write changes the member without passing through Show, Change or Hide.
struct Game_GridSelector_Wrap {
    using Class = Game::GridSelector;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.GridSelector";

    using Constructor = script::Constructor<Game_GridSelector_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_Show = script::Method<"Show", script::Fn<&Class::Show>>;
    using M_Change = script::Method<"Change", script::Fn<&Class::Change>>;
    using M_Hide = script::Method<"Hide", script::Fn<&Class::Hide>>;
    using P_Animation = script::Field<"Animation", &Class::Animation>;
    using P_IconWhite = script::Field<"IconWhite", &Class::IconWhite>;
    using P_IconGray = script::Field<"IconGray", &Class::IconGray>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_GridSelector_Wrap, Constructor, M_Show, M_Change, M_Hide, P_Animation,
                                        P_IconWhite, P_IconGray, AddableComponent<Class>>();
    }
};

// Scripts have two ways to the label: SetText runs the class's method, while the Text field
// reaches the member itself, and a write to it does not go through SetText.
struct Game_DebugGridName_Wrap {
    using Class = Game::DebugGridName;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.DebugGridName";

    using Constructor = script::Constructor<Game_DebugGridName_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_SetText = script::Method<"SetText", script::Fn<&Class::SetText>>;
    using P_Text = script::Field<"Text", &Class::Text>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_DebugGridName_Wrap, Constructor, M_SetText, P_Text,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

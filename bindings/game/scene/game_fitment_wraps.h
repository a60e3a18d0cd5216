/*
 * Exposes the scene's decoration classes to scripts as a small type tree, next to two classes
 * outside it, Game::FitmentGrid and Game::FitmentShadow. Game::FitmentNode is the root with the
 * shared entries; the sprite, template and skeleton kinds name it as Base, and
 * Game::FitmentTemplateTrigger builds on the template kind. Construction and AddableComponent go
 * together in these lists: a wrap with a New has both, and one with script::NoConstructor has
 * neither.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/scene/fitment_node.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// No member checks its arguments. The abstract decoration and the trigger decoration refuse
// construction; the other constructors make a component on no scene object.
struct Game_FitmentGrid_Wrap {
    using Class = Game::FitmentGrid;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.FitmentGrid";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_FitmentGrid_Wrap, script::Fn<&New>>;
    using M_CreateGrid = script::Method<"CreateGrid", script::Fn<&Class::CreateGrid>>;
    using P_render = script::Field<"render", &Class::render>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FitmentGrid_Wrap, Constructor, M_CreateGrid, P_render,
                                        AddableComponent<Class>>();
    }
};

// The field is Render here but render on Game::FitmentGrid; both copy the spelling of the C++
// member, where case matters.
struct Game_FitmentShadow_Wrap {
    using Class = Game::FitmentShadow;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.FitmentShadow";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_FitmentShadow_Wrap, script::Fn<&New>>;
    using M_SetCanPut = script::Method<"SetCanPut", script::Fn<&Class::SetCanPut>>;
    using P_Render = script::Field<"Render", &Class::Render>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FitmentShadow_Wrap, Constructor, M_SetCanPut, P_Render,
                                        AddableComponent<Class>>();
    }
};

// Destroy, StartEdit, EndEdit, SetPosition and EditTransform are bound here for the whole tree. No
// derived wrap repeats them, so an entry removed here is gone for the derived kinds as well.
struct Game_FitmentNode_Wrap {
    using Class = Game::FitmentNode;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.FitmentNode";

    using Constructor = script::NoConstructor;
    using M_SetOrder = script::Method<"SetOrder", script::Fn<&Class::SetOrder>>;
    using M_SetColor = script::Method<"SetColor", script::Fn<&Class::SetColor>>;
    using M_Destroy = script::Method<"Destroy", script::Fn<&Class::Destroy>>;
    using M_StartEdit = script::Method<"StartEdit", script::Fn<&Class::StartEdit>>;
    using M_EndEdit = script::Method<"EndEdit", script::Fn<&Class::EndEdit>>;
    using M_SetPosition = script::Method<"SetPosition", script::Fn<&Class::SetPosition>>;
    using G_EditTransform = script::Getter<"EditTransform", &Class::EditTransform>;

    // EditTransform goes in as a Getter and not as a Field: the entry supplies a way to read it
    // and no setter.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FitmentNode_Wrap, Constructor, M_SetOrder, M_SetColor, M_Destroy,
                                        M_StartEdit, M_EndEdit, M_SetPosition, G_EditTransform>();
    }
};

// SetOrder and SetColor are bound again for this kind. &Class::SetOrder finds a declaration in
// Game::FitmentSprite first and falls back to the one in Game::FitmentNode if there is none;
// SetColor works the same way.
struct Game_FitmentSprite_Wrap {
    using Class = Game::FitmentSprite;
    using Base = Game::FitmentNode;
    static constexpr script::FixedString FullName = "Game.FitmentSprite";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_FitmentSprite_Wrap, script::Fn<&New>>;
    using M_SetOrder = script::Method<"SetOrder", script::Fn<&Class::SetOrder>>;
    using M_SetColor = script::Method<"SetColor", script::Fn<&Class::SetColor>>;
    using P_Loader = script::Field<"Loader", &Class::Loader>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FitmentSprite_Wrap, Constructor, M_SetOrder, M_SetColor, P_Loader,
                                        AddableComponent<Class>>();
    }
};

// Exposes Request where the sprite and skeleton kinds expose Loader. Neither name is an entry of
// Game::FitmentNode, so a script has to know which kind it holds before it uses one of them.
struct Game_FitmentTemplate_Wrap {
    using Class = Game::FitmentTemplate;
    using Base = Game::FitmentNode;
    static constexpr script::FixedString FullName = "Game.FitmentTemplate";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_FitmentTemplate_Wrap, script::Fn<&New>>;
    using M_SetOrder = script::Method<"SetOrder", script::Fn<&Class::SetOrder>>;
    using M_SetColor = script::Method<"SetColor", script::Fn<&Class::SetColor>>;
    using P_Request = script::Field<"Request", &Class::Request>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FitmentTemplate_Wrap, Constructor, M_SetOrder, M_SetColor, P_Request,
                                        AddableComponent<Class>>();
    }
};

// SetAnimation is an entry of this kind alone, so scripts cannot call it on decorations in
// general.
struct Game_FitmentSkeleton_Wrap {
    using Class = Game::FitmentSkeleton;
    using Base = Game::FitmentNode;
    static constexpr script::FixedString FullName = "Game.FitmentSkeleton";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_FitmentSkeleton_Wrap, script::Fn<&New>>;
    using M_SetAnimation = script::Method<"SetAnimation", script::Fn<&Class::SetAnimation>>;
    using M_SetOrder = script::Method<"SetOrder", script::Fn<&Class::SetOrder>>;
    using M_SetColor = script::Method<"SetColor", script::Fn<&Class::SetColor>>;
    using P_Loader = script::Field<"Loader", &Class::Loader>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FitmentSkeleton_Wrap, Constructor, M_SetAnimation, M_SetOrder,
                                        M_SetColor, P_Loader, AddableComponent<Class>>();
    }
};

// NoConstructor has to be stated although the Base can be constructed: each wrap sets its own
// Constructor, and taking over the one of Game::FitmentTemplate would make an object of the base
// class, without the trigger methods.
struct Game_FitmentTemplateTrigger_Wrap {
    using Class = Game::FitmentTemplateTrigger;
    using Base = Game::FitmentTemplate;
    static constexpr script::FixedString FullName = "Game.FitmentTemplateTrigger";

    using Constructor = script::NoConstructor;
    using M_TriggerEnter = script::Method<"TriggerEnter", script::Fn<&Class::TriggerEnter>>;
    using M_TriggerExit = script::Method<"TriggerExit", script::Fn<&Class::TriggerExit>>;

    // Only the two trigger calls are added here; SetOrder, SetColor and Request are entries of the
    // template wrap.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FitmentTemplateTrigger_Wrap, Constructor, M_TriggerEnter,
                                        M_TriggerExit>();
    }
};

}  // namespace ScriptBindings

#pragma once

// Bindings of the UI root bridge: the UIGame component and the static UIGameEx.

#include "bindings/runtime/engine/component_factories.h"
#include "game/scene/ui_game.h"
#include "game/scene/ui_game_ex.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Game_UIGame_Wrap {
    using Class = Game::UIGame;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.UIGame";

    // Whatever the arguments: a component on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_UIGame_Wrap, script::Fn<&New>>;
    using G_Root = script::Getter<"Root", &Class::Root>;
    using G_Center = script::Getter<"Center", &Class::Center>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_UIGame_Wrap, Constructor, G_Root, G_Center, AddableComponent<Class>>();
    }
};

struct Game_UIGameEx_Wrap {
    using Class = Game::UIGameEx;
    static constexpr script::FixedString FullName = "Game.UIGameEx";
    using Constructor = script::NoConstructor;  // static
    using Object = engine::Ref<engine::Object>;
    using Scene = engine::Ref<engine::SceneObject>;
    // Two arguments: an engine object then an address, with z; one: the same without.
    using F_InstantiateUIGame = script::Static<
        "InstantiateUIGame",
        script::Fn<script::Overload<Scene(const Object&, float)>(&Class::InstantiateUIGame)>,
        script::Fn<script::Overload<Scene(const std::string&, float)>(&Class::InstantiateUIGame)>,
        script::Fn<script::Overload<Scene(const Object&)>(&Class::InstantiateUIGame)>,
        script::Fn<script::Overload<Scene(const std::string&)>(&Class::InstantiateUIGame)>>;
    using F_WorldToUIGame = script::Static<"WorldToUIGame", script::Fn<&Class::WorldToUIGame>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_UIGameEx_Wrap, Constructor, F_InstantiateUIGame, F_WorldToUIGame>();
    }
};

}  // namespace ScriptBindings

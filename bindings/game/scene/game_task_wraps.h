/*
 * Binds four task components to scripts, each struct turning one C++ class into a TypeBindingInfo
 * built from pairs of names and member pointers. Three of them sit directly on engine::Component,
 * while TaskAnimOrder names TaskAnim as its Base and lists only what it adds or binds again.
 * GameStaticCodeRegister::Register adds TaskAnim before TaskAnimOrder, so the base comes first;
 * the other two follow later in its list.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/scene/task_anim.h"
#include "game/scene/task_bg.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// No member checks its arguments; every constructor makes a component on no scene object.
struct Game_TaskAnim_Wrap {
    using Class = Game::TaskAnim;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.TaskAnim";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_TaskAnim_Wrap, script::Fn<&New>>;
    using M_refreshFinishState = script::Method<"refreshFinishState", script::Fn<&Class::refreshFinishState>>;
    using M_disappear = script::Method<"disappear", script::Fn<&Class::disappear>>;
    using M_appear = script::Method<"appear", script::Fn<&Class::appear>>;
    using M_clearDisappear = script::Method<"clearDisappear", script::Fn<&Class::clearDisappear>>;
    using M_play = script::Method<"play", script::Fn<&Class::play>>;
    using M_stop = script::Method<"stop", script::Fn<&Class::stop>>;
    using M_appearEnd = script::Method<"appearEnd", script::Fn<&Class::appearEnd>>;
    using M_disappearEnd = script::Method<"disappearEnd", script::Fn<&Class::disappearEnd>>;

    // Each bare &Class::name given to script::Fn has to name exactly one function. If play gained
    // a second overload, its address would be ambiguous and M_play would stop compiling until
    // script::Overload picked a signature, as the InstantiateUIGame binding does.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_TaskAnim_Wrap, Constructor, M_refreshFinishState, M_disappear, M_appear,
                                        M_clearDisappear, M_play, M_stop, M_appearEnd, M_disappearEnd,
                                        AddableComponent<Class>>();
    }
};

// Base has to stay a class that TaskAnimOrder derives from. Methods such as play and stop are
// absent from this struct and belong to the TaskAnim binding.
struct Game_TaskAnimOrder_Wrap {
    using Class = Game::TaskAnimOrder;
    using Base = Game::TaskAnim;
    static constexpr script::FixedString FullName = "Game.TaskAnimOrder";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_TaskAnimOrder_Wrap, script::Fn<&New>>;
    using M_playSwitch = script::Method<"playSwitch", script::Fn<&Class::playSwitch>>;
    using M_show = script::Method<"show", script::Fn<&Class::show>>;
    using M_refreshFinishState = script::Method<"refreshFinishState", script::Fn<&Class::refreshFinishState>>;
    using P_icon = script::Field<"icon", &Class::icon>;
    using P_lockNode = script::Field<"lockNode", &Class::lockNode>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // refreshFinishState is also in the TaskAnim binding. Here its pointer is taken through
        // TaskAnimOrder, so the same script name is registered at both levels of the hierarchy.
        return script::MakeRegisterInfo<Game_TaskAnimOrder_Wrap, Constructor, M_playSwitch, M_show,
                                        M_refreshFinishState, P_icon, P_lockNode, AddableComponent<Class>>();
    }
};

// SetMask is bound here and again for TaskBg. Each pointer is taken through the struct's own Class
// alias, so the two entries are kept up separately.
struct Game_TaskNode_Wrap {
    using Class = Game::TaskNode;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.TaskNode";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_TaskNode_Wrap, script::Fn<&New>>;
    using M_SetActive = script::Method<"SetActive", script::Fn<&Class::SetActive>>;
    using M_SetMask = script::Method<"SetMask", script::Fn<&Class::SetMask>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_TaskNode_Wrap, Constructor, M_SetActive, M_SetMask,
                                        AddableComponent<Class>>();
    }
};

// The wrap names itself as first argument of both Constructor and MakeRegisterInfo. A struct
// copied for a new class must change both, or one of them would still refer to the struct it was
// copied from.
struct Game_TaskBg_Wrap {
    using Class = Game::TaskBg;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.TaskBg";

    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_TaskBg_Wrap, script::Fn<&New>>;
    using M_Show = script::Method<"Show", script::Fn<&Class::Show>>;
    using M_SetMask = script::Method<"SetMask", script::Fn<&Class::SetMask>>;
    using M_Hide = script::Method<"Hide", script::Fn<&Class::Hide>>;
    using M_Change = script::Method<"Change", script::Fn<&Class::Change>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_TaskBg_Wrap, Constructor, M_Show, M_SetMask, M_Hide, M_Change,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

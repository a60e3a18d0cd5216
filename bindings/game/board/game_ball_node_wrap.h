/*
 * Binds Game::BallNode for scripts. Each alias pairs a script name with a member function, and
 * GetRegisterInfo hands the constructor, the methods and the component entry to MakeRegisterInfo
 * as one list.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/board/ball_node.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Two methods carry a default for an argument the script leaves out: StopFear() runs as
// StopFear(false), and PlayMerge gets nullptr for its last argument. The other methods give Fn no
// default.
struct Game_BallNode_Wrap {
    using Class = Game::BallNode;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Game.BallNode";

    // Whatever the arguments: a ball on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }

    using Constructor = script::Constructor<Game_BallNode_Wrap, script::Fn<&New>>;
    using M_PlayFear = script::Method<"PlayFear", script::Fn<&Class::PlayFear>>;
    using M_StopFear = script::Method<"StopFear", script::Fn<&Class::StopFear, false>>;
    using M_PlayHit = script::Method<"PlayHit", script::Fn<&Class::PlayHit>>;
    using M_PlayMerge = script::Method<"PlayMerge", script::Fn<&Class::PlayMerge, nullptr>>;
    using M_PlayShock = script::Method<"PlayShock", script::Fn<&Class::PlayShock>>;
    using M_PlayClick = script::Method<"PlayClick", script::Fn<&Class::PlayClick>>;
    using M_PlayWave = script::Method<"PlayWave", script::Fn<&Class::PlayWave>>;

    // An alias declared above reaches scripts only if it is named in this list too.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_BallNode_Wrap, Constructor, M_PlayFear, M_StopFear, M_PlayHit,
                                        M_PlayMerge, M_PlayShock, M_PlayClick, M_PlayWave, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

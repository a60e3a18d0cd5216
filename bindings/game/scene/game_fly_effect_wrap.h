/*
 * Binds Game::FlyEffect to scripts as a component they can construct or add, with three methods
 * for starting a flight.
 */
#pragma once

#include "bindings/runtime/engine/component_factories.h"
#include "game/scene/fly_effect.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The sprite loader's members come through its own binding. No member checks its arguments' count.
struct Game_FlyEffect_Wrap {
    using Class = Game::FlyEffect;
    using Base = Tovik::SpriteLoader;
    static constexpr script::FixedString FullName = "Game.FlyEffect";

    using Constructor = script::Constructor<Game_FlyEffect_Wrap, script::Fn<&NewBareComponent<Class>>>;
    using M_FlyResource = script::Method<"FlyResource", script::Fn<&Class::FlyResource>>;
    using M_FlyIcon = script::Method<"FlyIcon", script::Fn<&Class::FlyIcon>>;
    using M_FlyIconEx = script::Method<"FlyIconEx", script::Fn<&Class::FlyIconEx>>;

    // The three methods have different C++ names, so their bare pointers are unambiguous. A second
    // overload of one of them would break that and need script::Overload to choose by signature.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Game_FlyEffect_Wrap, Constructor, M_FlyResource, M_FlyIcon, M_FlyIconEx,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

#pragma once

// Bindings of the engine's state-machine animator and legacy animation component, with the
// framework's replay operations as their members.

#include <optional>
#include <string_view>

#include "presentation/extensions/animation_extensions.h"
#include "presentation/extensions/animator_extensions.h"
#include "runtime/engine/animator.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Engine_Animator_Wrap {
    using Class = engine::Animator;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Engine.Animator";
    using Constructor = script::NoConstructor;  // added to a scene object
    using M_Play = script::Method<
        "Play",
        script::Fn<script::Overload<bool(std::string_view, int, std::optional<float>)>(&Class::Play), -1, nullptr>,
        script::Fn<script::Overload<bool(std::int32_t, int, std::optional<float>)>(&Class::Play), -1, nullptr>>;
    using M_IsInState = script::Method<"IsInState", script::Fn<&Class::IsInState>>;
    using P_speed = script::Property<"speed", &Class::Speed, &Class::SetSpeed>;
    using F_NameHash = script::Static<"NameHash", script::Fn<&Class::NameHash>>;
    using M_Replay = script::Method<"Replay", script::Fn<&Tovik::AnimatorExtensions::Replay>>;
    using M_ReplayWithHash = script::Method<"ReplayWithHash", script::Fn<&Tovik::AnimatorExtensions::ReplayWithHash>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_Animator_Wrap, Constructor, M_Play, M_IsInState, P_speed, F_NameHash,
                                        M_Replay, M_ReplayWithHash>();
    }
};

struct Engine_LegacyAnimation_Wrap {
    using Class = engine::LegacyAnimation;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Engine.LegacyAnimation";
    using Constructor = script::NoConstructor;  // added to a scene object
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::StopAll>, script::Fn<&Class::Stop>>;
    using M_IsPlaying = script::Method<"IsPlaying", script::Fn<&Class::IsPlaying>>;
    using G_isPlaying = script::Getter<"isPlaying", &Class::AnyPlaying>;
    using M_Replay = script::Method<"Replay", script::Fn<&Tovik::AnimationExtensions::Replay>>;
    using M_StopReset = script::Method<"StopReset", script::Fn<&Tovik::AnimationExtensions::StopReset>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_LegacyAnimation_Wrap, Constructor, M_Play, M_Stop, M_IsPlaying,
                                        G_isPlaying, M_Replay, M_StopReset>();
    }
};

}  // namespace ScriptBindings

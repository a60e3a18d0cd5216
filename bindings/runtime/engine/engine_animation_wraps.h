/*
 * Describes the animation types to the script runtime and controls how long a clip state handed to
 * a script stays valid. Clips and controllers arrive as content, and the two components are added
 * to scene objects through makers that AddableComponent files. A script gives a legacy animation a
 * clip with AddClip, then asks GetState for the state over it. That state is a bare pointer into
 * the component, so the ObjectKeep specialization ties it to the component's memory. It must be
 * declared before any code that would instantiate the general template for this type.
 */
#pragma once

// Bindings of the engine's animation clip, animator controller, state-machine animator and legacy
// animation component, with the framework's replay operations as their members.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/extensions/animation_extensions.h"
#include "presentation/extensions/animator_extensions.h"
#include "runtime/engine/animator.h"
#include "runtime/engine/legacy_animation.h"
#include "bindings/runtime/engine/component_factories.h"
#include "runtime/script/binding.h"

// A script's clip state keeps its animation component's memory, which keeps the state's.
template <>
struct script::ObjectKeep<engine::AnimationState> {
    // Takes a non-null state whose owning component is held by a shared_ptr; otherwise the
    // dereference is invalid or shared_from_this throws std::bad_weak_ptr.
    static std::shared_ptr<void> Keep(engine::AnimationState* p) {
        // The result shares the component's reference count, not one of the state's own. The step
        // through shared_ptr<const void> is needed because const_pointer_cast can remove const but
        // cannot also change the pointed-to type to void.
        return std::const_pointer_cast<void>(std::shared_ptr<const void>(p->Owner().shared_from_this()));
    }
};

namespace ScriptBindings {

// Each function takes the component as its first parameter, which lets script::Method bind it like
// a member: a script's GetState("Run") on an animation arrives as GetState(animation, "Run").
struct EngineAnimationOps {
    // A state over the clip under its own name.
    static void AddClip(engine::LegacyAnimation& animation, const engine::Ref<engine::AnimationClip>& clip) {
        // Nothing is returned to the script, so one that needs the new state looks it up with
        // GetState afterwards.
        animation.AddState(clip);
    }
    // The clip state of that name, or null.
    static engine::AnimationState* GetState(engine::LegacyAnimation& animation, const std::string& name) {
        // The pointer carries no ownership. The ObjectKeep specialization above is what holds the
        // memory while a script has the state.
        return animation.FindState(name);
    }
};

// A clip state of a legacy animation; read-only for scripts, which hand it to the item views' registry.
struct Engine_AnimationState_Wrap {
    using Class = engine::AnimationState;
    using Base = void;
    static constexpr script::FixedString FullName = "Engine.AnimationState";
    using Constructor = script::NoConstructor;  // made by the animation component
    using G_name = script::Getter<"name", &Class::Name>;
    using G_time = script::Getter<"time", &Class::Time>;
    using G_layer = script::Getter<"layer", &Class::Layer>;
    using G_length = script::Getter<"length", &Class::Length>;
    using G_playing = script::Getter<"playing", &Class::Playing>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_AnimationState_Wrap, Constructor, G_name, G_time, G_layer, G_length,
                                        G_playing>();
    }
};

// Setting wrap changes the clip object itself, not one animation's state over it, so other holders
// of the same clip see the new value too.
struct Engine_AnimationClip_Wrap {
    using Class = engine::AnimationClip;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.AnimationClip";
    using Constructor = script::NoConstructor;  // content
    using G_length = script::Getter<"length", &Class::Length>;
    using P_wrap = script::Property<"wrap", &Class::Wrap, &Class::SetWrap>;
    using M_Sample = script::Method<"Sample", script::Fn<&Class::Sample>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_AnimationClip_Wrap, Constructor, G_length, P_wrap,
                                        M_Sample>();
    }
};

// Has no setter and no constructor for scripts. They can obtain one by reading an animator's
// controller property, and assign it to another animator the same way.
struct Engine_AnimatorController_Wrap {
    using Class = engine::AnimatorController;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.AnimatorController";
    using Constructor = script::NoConstructor;  // content
    using G_layerCount = script::Getter<"layerCount", &Class::LayerCount>;
    using M_FindState = script::Method<"FindState", script::Fn<&Class::FindState>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_AnimatorController_Wrap, Constructor, G_layerCount, M_FindState>();
    }
};

// Play has two forms that differ in their first parameter, a name or a 32-bit integer. Both fill
// in the last two when a script omits them: Play("Run") runs with -1 for the int and no value for
// the optional float. Keep both default lists alike, or the same short call would behave
// differently by name and by integer.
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
    using P_controller = script::Property<"controller", &Class::Controller, &Class::SetController>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // With construction refused, the AddableComponent entry is what lets a script add an
        // animator to a scene object by type.
        return script::MakeRegisterInfo<Engine_Animator_Wrap, Constructor, M_Play, M_IsInState, P_speed, F_NameHash,
                                        M_Replay, M_ReplayWithHash, P_controller, AddableComponent<Class>>();
    }
};

// Two names here differ by case alone: IsPlaying is a method bound to the native IsPlaying, while
// isPlaying is a getter over AnyPlaying. Stop also joins two native functions: without an argument
// it runs StopAll, with one it runs Stop.
struct Engine_LegacyAnimation_Wrap {
    using Class = engine::LegacyAnimation;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Engine.LegacyAnimation";
    using Constructor = script::NoConstructor;  // added to a scene object
    using M_Play = script::Method<"Play", script::Fn<script::Overload<bool()>(&Class::Play)>,
                                  script::Fn<script::Overload<bool(std::string_view)>(&Class::Play)>>;
    using M_PlayQueued = script::Method<"PlayQueued", script::Fn<&Class::PlayQueued>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::StopAll>, script::Fn<&Class::Stop>>;
    using M_IsPlaying = script::Method<"IsPlaying", script::Fn<&Class::IsPlaying>>;
    using G_isPlaying = script::Getter<"isPlaying", &Class::AnyPlaying>;
    using P_clip = script::Property<"clip", &Class::DefaultClip, &Class::SetDefaultClip>;
    using M_AddClip = script::Method<"AddClip", script::Fn<&EngineAnimationOps::AddClip>>;
    using M_GetState = script::Method<"GetState", script::Fn<&EngineAnimationOps::GetState>>;
    using M_Replay = script::Method<"Replay", script::Fn<&Tovik::AnimationExtensions::Replay>>;
    using M_StopReset = script::Method<"StopReset", script::Fn<&Tovik::AnimationExtensions::StopReset>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The entries come from three sources: the component itself, EngineAnimationOps above, and
        // the framework's AnimationExtensions for Replay and StopReset. Scripts see no difference
        // between them.
        return script::MakeRegisterInfo<Engine_LegacyAnimation_Wrap, Constructor, M_Play, M_PlayQueued, M_Stop,
                                        M_IsPlaying, G_isPlaying, P_clip, M_AddClip, M_GetState, M_Replay,
                                        M_StopReset, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

/*
 * Describes a frame animation component to the script runtime: how a script makes one, plays and
 * stops it, and reads or writes its settings. Each alias pairs a script name with a native member,
 * and GetRegisterInfo gathers the aliases into one TypeBindingInfo. Play has three forms: no
 * argument, one boolean, and a boolean with a wrap mode. The middle one passes through PlayLoop,
 * so Play(true) ends as Play(true, Positive).
 */
#pragma once

#include "presentation/animation/frame_animation.h"
#include "runtime/engine/object.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_FrameAnimation_Wrap {
    using Class = Tovik::FrameAnimation;
    using Base = engine::Behaviour;
    // Values after the function in Fn fill trailing parameters a script leaves out: Stop() runs as
    // Stop(false), and SetFrame called without its last argument gets true there.
    static constexpr script::FixedString FullName = "Tovik.FrameAnimation";

    // An animation on no scene object.
    static engine::Ref<Class> New() { return engine::Object::Make<Class>(); }
    // One boolean: the wrap mode becomes Positive.
    static void PlayLoop(Class& self, bool loop) { self.Play(loop, Tovik::WrapModeType::Positive); }

    using Constructor = script::Constructor<Tovik_FrameAnimation_Wrap, script::Fn<&New>>;
    using M_ChangeFrameAnim = script::Method<"ChangeFrameAnim", script::Fn<&Class::ChangeFrameAnim>>;
    using M_Play = script::Method<"Play", script::Fn<script::Overload<void()>(&Class::Play)>, script::Fn<&PlayLoop>,
                                  script::Fn<script::Overload<void(bool, Tovik::WrapModeType)>(&Class::Play)>>;
    using M_PlayFrom = script::Method<"PlayFrom", script::Fn<&Class::PlayFrom>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop, false>>;
    using M_SetFrame = script::Method<"SetFrame", script::Fn<&Class::SetFrame, true>>;
    using G_IsPlaying = script::Getter<"IsPlaying", &Class::IsPlaying>;
    using P_AnimationAsset = script::Field<"AnimationAsset", &Class::AnimationAsset>;
    using P_AutoPlay = script::Field<"AutoPlay", &Class::AutoPlay>;
    using P_UseGlobalFrame = script::Field<"UseGlobalFrame", &Class::UseGlobalFrame>;
    using P_Loop = script::Field<"Loop", &Class::Loop>;
    using P_WrapMode = script::Field<"WrapMode", &Class::WrapMode>;
    using P_OnComplete = script::Field<"OnComplete", &Class::OnComplete>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // Declaring an alias above exposes nothing until it is also named in this list.
        return script::MakeRegisterInfo<Tovik_FrameAnimation_Wrap, Constructor, M_ChangeFrameAnim, M_Play, M_PlayFrom,
                                        M_Stop, M_SetFrame, G_IsPlaying, P_AnimationAsset, P_AutoPlay,
                                        P_UseGlobalFrame, P_Loop, P_WrapMode, P_OnComplete>();
    }
};

}  // namespace ScriptBindings

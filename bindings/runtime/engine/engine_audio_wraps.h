/*
 * Describes sound playback to the script runtime. A script adds a source to a scene object,
 * assigns a clip to it and then starts or stops it, while the listener carries volume and pause.
 * Clips come from content and are described by getters alone. The two components refuse direct
 * construction and rely on AddableComponent to file their makers when their registration is built.
 */
#pragma once

// Bindings of the engine's audio clip, audio listener and audio source.

#include "bindings/runtime/engine/component_factories.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/audio_listener.h"
#include "runtime/engine/audio_source.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// The four values cannot be assigned, so a script can inspect a clip but not alter it through this
// binding.
struct Engine_AudioClip_Wrap {
    using Class = engine::AudioClip;
    using Base = engine::Object;
    static constexpr script::FixedString FullName = "Engine.AudioClip";
    using Constructor = script::NoConstructor;  // content
    using G_length = script::Getter<"length", &Class::Length>;
    using G_samples = script::Getter<"samples", &Class::Samples>;
    using G_frequency = script::Getter<"frequency", &Class::Frequency>;
    using G_channels = script::Getter<"channels", &Class::Channels>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_AudioClip_Wrap, Constructor, G_length, G_samples, G_frequency,
                                        G_channels>();
    }
};

// Volume and pause can be read and written through getter and setter pairs, while active has no
// setter here.
struct Engine_AudioListener_Wrap {
    using Class = engine::AudioListener;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Engine.AudioListener";
    using Constructor = script::NoConstructor;  // added to a scene object
    using P_volume = script::Property<"volume", &Class::Volume, &Class::SetVolume>;
    using P_pause = script::Property<"pause", &Class::Pause, &Class::SetPause>;
    using G_active = script::Getter<"active", &Class::Active>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_AudioListener_Wrap, Constructor, P_volume, P_pause, G_active,
                                        AddableComponent<Class>>();
    }
};

// A script chooses the clip and loop setting by assignment but changes playback through Play,
// PlayDelayed and Stop. Both isPlaying and time are read-only, so assigning time is not a way to
// seek.
struct Engine_AudioSource_Wrap {
    using Class = engine::AudioSource;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "Engine.AudioSource";
    using Constructor = script::NoConstructor;  // added to a scene object
    using P_clip = script::Property<"clip", &Class::Clip, &Class::SetClip>;
    using P_loop = script::Property<"loop", &Class::Loop, &Class::SetLoop>;
    using G_isPlaying = script::Getter<"isPlaying", &Class::IsPlaying>;
    using G_time = script::Getter<"time", &Class::Time>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using M_PlayDelayed = script::Method<"PlayDelayed", script::Fn<&Class::PlayDelayed>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // Dropping AddableComponent from this list would still leave the members bound, but
        // scripts could no longer add a source by type through this registration.
        return script::MakeRegisterInfo<Engine_AudioSource_Wrap, Constructor, P_clip, P_loop, G_isPlaying, G_time,
                                        M_Play, M_PlayDelayed, M_Stop, AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

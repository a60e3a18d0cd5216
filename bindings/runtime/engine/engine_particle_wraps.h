/*
 * Lets scripts play, stop, step and inspect a particle system attached to a scene object.
 */
#pragma once

// Binding of the engine's particle system.

#include "bindings/runtime/engine/component_factories.h"
#include "runtime/engine/particle_system.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// Omitted arguments come from the values inside Fn: Stop() becomes Stop(true, StopEmitting), and
// Stop(false) becomes Stop(false, StopEmitting). The duration is bound straight to a data member
// through Field, while the playback state goes through getters and cannot be assigned.
struct Engine_ParticleSystem_Wrap {
    using Class = engine::ParticleSystem;
    using Base = engine::Component;
    static constexpr script::FixedString FullName = "Engine.ParticleSystem";
    using Constructor = script::NoConstructor;  // added to a scene object
    using M_Play = script::Method<"Play", script::Fn<&Class::Play, true>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop, true, engine::ParticleStopBehaviour::StopEmitting>>;
    using M_Simulate = script::Method<"Simulate", script::Fn<&Class::Simulate, true, true>>;
    using G_isPlaying = script::Getter<"isPlaying", &Class::IsPlaying>;
    using G_isPaused = script::Getter<"isPaused", &Class::IsPaused>;
    using G_isStopped = script::Getter<"isStopped", &Class::IsStopped>;
    using G_isEmitting = script::Getter<"isEmitting", &Class::IsEmitting>;
    using G_particleCount = script::Getter<"particleCount", &Class::ParticleCount>;
    using G_time = script::Getter<"time", &Class::Time>;
    using F_duration = script::Field<"duration", &Class::Duration>;
    // The AddableComponent entry is what lets AddComponent accept this type; without it the
    // request would end in an exception.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Engine_ParticleSystem_Wrap, Constructor, M_Play, M_Stop, M_Simulate, G_isPlaying,
                                        G_isPaused, G_isStopped, G_isEmitting, G_particleCount, G_time, F_duration,
                                        AddableComponent<Class>>();
    }
};

}  // namespace ScriptBindings

#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "runtime/engine/component.h"

namespace engine {

// A number of particles emitted at once, `Time` seconds into each cycle of the system.
struct ParticleBurst {
    float Time = 0;
    std::int32_t Count = 0;
};

enum class ParticleStopBehaviour : int { StopEmitting = 0, StopEmittingAndClear = 1 };
// What the system does once it has stopped (emission over and no particle left).
enum class ParticleStopAction : int { None = 0, Callback = 1 };

// Components on a particle system's object that hear of its stop when its stop action calls back.
class ParticleStopReceiver {
public:
    virtual void OnParticleSystemStopped() = 0;

protected:
    ~ParticleStopReceiver() = default;
};

// A particle system, headless: it counts its particles and their ages on the engine's clock, and
// draws nothing. A cycle lasts `Duration` seconds after `StartDelay`; particles are emitted at
// `EmissionRate` per second from the cycle's start and in `Bursts`, live `StartLifetime` seconds
// each, at most `MaxParticles` at once. A looping system cycles until stopped; one that does not
// loop stops emitting at the end of its cycle. Either way it has stopped once it no longer emits
// and its last particle has died; with the Callback stop action the receivers on its object then
// hear of it from its next frame step. "With children" reaches the systems on every object below,
// active or not.
class ParticleSystem : public Component {
public:
    enum class PlaybackState { Stopped, Playing, Paused };

    float Duration = 5;
    bool Looping = true;
    float StartDelay = 0;
    float StartLifetime = 5;
    float EmissionRate = 10;
    std::vector<ParticleBurst> Bursts;
    std::int32_t MaxParticles = 1000;
    // Plays whenever the system's object becomes active.
    bool PlayOnAwake = true;
    ParticleStopAction StopAction = ParticleStopAction::None;

    // A stopped system starts a new cycle, a paused one goes on, one that stops emitting (its live
    // particles finishing) emits again from a new cycle; a playing one is left alone.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives, or go at once with StopEmittingAndClear.
    void Stop(bool withChildren = true, ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    // Advances by `seconds` at once (from a new cycle when `restart` or stopped) and pauses there.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    PlaybackState State() const { return _state; }
    bool IsPlaying() const { return _state == PlaybackState::Playing; }
    bool IsPaused() const { return _state == PlaybackState::Paused; }
    bool IsStopped() const { return _state == PlaybackState::Stopped; }
    bool IsEmitting() const { return _emitting; }
    std::int32_t ParticleCount() const { return static_cast<std::int32_t>(_births.size()); }
    // Seconds since the current cycle's start, the start delay included.
    float Time() const;

protected:
    // Becoming active plays the system with PlayOnAwake; becoming inactive clears and stops it
    // without a stop report.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    // The systems that `withChildren` reaches, this one first.
    std::vector<Ref<ParticleSystem>> reached(bool withChildren);
    void restart();
    void play();
    void stop(ParticleStopBehaviour behaviour);
    void advance(double seconds);
    // Emits what falls due up to system time `to`.
    void emit(double to);
    void settle();
    void report();

    PlaybackState _state = PlaybackState::Stopped;
    bool _emitting = false;
    bool _reportStop = false;
    double _time = 0;          // system time: seconds since the first cycle's start
    std::int64_t _nextEmission = 0;  // index of the next rate emission
    double _burstsDoneTo = -1; // bursts up to this system time have been emitted
    std::deque<double> _births;  // system times, oldest first
    double _clock = 0;         // the engine time the system was last stepped to
};

}  // namespace engine

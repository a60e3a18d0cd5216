#pragma once

#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"

namespace engine {

// Where sounds are heard from. One listener hears at a time: the first of the enabled ones; enabling
// another one warns. Volume and pause belong to the listening itself, not to one listener: pausing
// holds every audio source (its time stands still and a delayed start waits) until it is resumed.
class AudioListener : public Behaviour {
public:
    // 0..1; values outside are clamped, one that is not finite raises Exception.
    static float Volume();
    static void SetVolume(float volume);
    static bool Pause();
    static void SetPause(bool pause);
    // The listener that hears, or null.
    static Ref<AudioListener> Active();
    // Seconds of audio time: the engine's time since start less the time spent paused. Sources play by it.
    static double Clock();
    // Volume 1, not paused, no listener; the player's reset calls it.
    static void Reset();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestruction() override;

private:
    void leave();
};

}  // namespace engine

/*
 * Keeps the volume, the pausable audio clock and the list of enabled listeners in one shared
 * static record. Listeners join when enabled and leave when disabled or destroyed; the list holds
 * raw pointers, so leaving on destruction keeps it from dangling. The front entry is the one that
 * hears.
 */
#include "runtime/engine/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/time.h"

namespace engine {

namespace {

struct Listening {
    float volume = 1;
    bool paused = false;
    double pausedAt = 0;     // engine time the pause began
    double pausedTotal = 0;  // engine time spent paused before it
    std::vector<AudioListener*> enabled;  // in the order they were enabled
};

Listening& listening() {
    static Listening state;
    return state;
}

}  // namespace

float AudioListener::Volume() { return listening().volume; }

void AudioListener::SetVolume(float volume) {
    // Checked first because clamp would let a NaN through.
    if (!std::isfinite(volume)) throw Exception("the listening volume must be a finite number");
    listening().volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::Pause() { return listening().paused; }

void AudioListener::SetPause(bool pause) {
    auto& l = listening();
    // A repeated pause must not move pausedAt, or the time already paused would be lost.
    if (pause == l.paused) return;
    const double now = Time::TimeSinceStartPrecise();
    if (pause) l.pausedAt = now;
    else l.pausedTotal += now - l.pausedAt;
    l.paused = pause;
}

double AudioListener::Clock() {
    const auto& l = listening();
    // Paused at 10 and resumed at 14, the clock reads 10 throughout the pause and 11 at engine
    // time 15.
    return (l.paused ? l.pausedAt : Time::TimeSinceStartPrecise()) - l.pausedTotal;
}

Ref<AudioListener> AudioListener::Active() {
    const auto& enabled = listening().enabled;
    return enabled.empty() ? Ref<AudioListener>() : Ref<AudioListener>(enabled.front());
}

void AudioListener::Reset() { listening() = Listening{}; }

void AudioListener::OnEnabled() {
    auto& enabled = listening().enabled;
    if (std::find(enabled.begin(), enabled.end(), this) != enabled.end()) return;
    enabled.push_back(this);
    if (enabled.size() > 1)
        Log::Warning("there are " + std::to_string(enabled.size()) +
                         " audio listeners enabled; only the one on " + enabled.front()->Name() + " hears",
                     this);
}

void AudioListener::OnDisabled() { leave(); }
void AudioListener::OnDestruction() { leave(); }

// Does nothing when the listener is absent, so disabling and then destroying is fine; the next in
// order moves up.
void AudioListener::leave() { std::erase(listening().enabled, this); }

}  // namespace engine

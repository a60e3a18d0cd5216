/*
 * Stores a playback as just an active flag and a start time on the listener's clock, and works out
 * the rest when asked. Play and PlayDelayed go through start, which sets both; State compares the
 * clock with the start time and the clip's length, and Time builds on State. Nothing is updated
 * per frame, so a clip that has run out leaves the flag set and reads as Stopped.
 */
#include "runtime/engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/audio_listener.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/time.h"
#include "runtime/engine/log.h"

namespace engine {


void AudioSource::SetClip(Ref<AudioClip> clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    CheckAlive();
    start(AudioListener::Clock());
}

void AudioSource::PlayDelayed(float seconds) {
    CheckAlive();
    if (!std::isfinite(seconds)) throw Exception("a delay must be a finite number of seconds");
    start(AudioListener::Clock() + std::max(0.f, seconds));
}

void AudioSource::start(double at) {
    if (!_clip.Alive()) {
        Log::Warning("the audio source on " + Name() + " has no clip to play", this);
        return;
    }
    if (!IsEnabledInHierarchy()) {
        Log::Warning("the audio source on " + Name() + " is not enabled on an active object and plays nothing", this);
        return;
    }
    _active = true;
    _startAt = at;
}

void AudioSource::Stop() { _active = false; }

AudioSource::PlaybackState AudioSource::State() const {
    if (!_active || !_clip.Alive()) return PlaybackState::Stopped;
    const double now = AudioListener::Clock() + engine::Time::Tolerance;
    if (now < _startAt) return PlaybackState::Waiting;
    if (!_loop && now >= _startAt + _clip->Length()) return PlaybackState::Stopped;
    return PlaybackState::Playing;
}

float AudioSource::Time() const {
    if (State() != PlaybackState::Playing) return 0;
    const double played = std::max(0.0, AudioListener::Clock() - _startAt);
    const double length = _clip->Length();
    // A looping 2 s clip started 5 s ago gives 1; the length test keeps fmod away from a zero
    // divisor.
    return static_cast<float>(_loop && length > 0 ? std::fmod(played, length) : played);
}

}  // namespace engine

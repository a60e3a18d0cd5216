#pragma once

#include "runtime/engine/audio_clip.h"
#include "runtime/engine/behaviour.h"

namespace engine {

// Plays a clip, headless: it keeps the state and the timing of the playback on the audio clock (the
// engine's time since start, held while the listening is paused), so what plays when is the same in
// every frame order.
class AudioSource : public Behaviour {
public:
    enum class PlaybackState { Stopped, Waiting, Playing };

    const Ref<AudioClip>& Clip() const { return _clip; }
    // A new clip stops what plays.
    void SetClip(Ref<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Starts the clip from its beginning now, or after `seconds` of frame time (a negative time
    // counts as 0; one that is not finite raises Exception). Restarts a playback under way. A source
    // without a clip, or not enabled on an active object, plays nothing and warns.
    void Play();
    void PlayDelayed(float seconds);
    void Stop();

    PlaybackState State() const;
    // True from Play, or PlayDelayed, until the clip has ended or is stopped: waiting counts.
    bool IsPlaying() const { return State() != PlaybackState::Stopped; }
    // Seconds into the clip; 0 unless it plays.
    float Time() const;

protected:
    // Disabling the source, also through its object, stops it.
    void OnDisabled() override { Stop(); }

private:
    void start(double at);

    Ref<AudioClip> _clip;
    bool _loop = false;
    bool _active = false;
    double _startAt = 0;
};

}  // namespace engine

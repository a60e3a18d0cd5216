#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/engine/object.h"

namespace engine {

// A sound of the content. Nothing here plays sound: the desktop host has no sound device, so a clip
// keeps what timing needs (its sample frames, rate and channels) and not the samples.
class AudioClip : public Object {
public:
    AudioClip(std::string name, std::int64_t samples, int frequency, int channels);

    // A clip from a RIFF/WAVE file (PCM or float samples); Exception naming `file` otherwise.
    static Ref<AudioClip> FromWav(std::span<const std::uint8_t> bytes, const std::string& file, const std::string& name);

    // Seconds.
    float Length() const { return static_cast<float>(static_cast<double>(_samples) / _frequency); }
    // Sample frames (one sample of every channel).
    std::int64_t Samples() const { return _samples; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }

private:
    std::int64_t _samples;
    int _frequency;
    int _channels;
};

}  // namespace engine

// A sound file from arbitrary bytes: the reader either gives a clip with a finite, non-negative
// length or refuses the file with the engine's Exception.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/engine/audio_clip.h"
#include "runtime/engine/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto clip = engine::AudioClip::FromWav(std::span<const std::uint8_t>(data, size), "fuzz.wav", "fuzz");
        if (!std::isfinite(clip->Length()) || clip->Length() < 0) std::abort();
        engine::Object::DestroyImmediate(clip);
    } catch (const engine::Exception&) {
    }
    return 0;
}

/*
 * Walks the chunks of a WAVE file and makes a clip from the timing facts it finds. The small
 * readers do no bounds checks, so FromWav must prove a range before it calls them. Format and data
 * chunks may come in either order, which is why their values are gathered first and judged after
 * the walk.
 */
#include "runtime/engine/audio_clip.h"

#include "runtime/engine/exception.h"

namespace engine {

namespace {

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift, so a high top byte cannot overflow a signed int. The
    // bytes 44 AC 00 00 give 44100.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool tag(std::span<const std::uint8_t> b, std::size_t at, const char* text) {
    for (int i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
}

constexpr int MaxChannels = 32;
// Fits an int, so the cast of the rate at the end keeps its value.
constexpr std::uint32_t MaxFrequency = 1'000'000;

}  // namespace

AudioClip::AudioClip(std::string name, std::int64_t samples, int frequency, int channels)
    : Object(std::move(name)), _samples(samples), _frequency(frequency), _channels(channels) {
    if (samples < 0 || frequency <= 0 || channels <= 0)
        throw Exception("an audio clip needs a sample count of 0 or more, a rate and channels");
}

Ref<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, const std::string& file, const std::string& name) {
    auto fail = [&](const std::string& problem) -> Exception { return Exception(file + ": " + problem); };
    if (bytes.size() < 12 || !tag(bytes, 0, "RIFF") || !tag(bytes, 8, "WAVE")) throw fail("not a RIFF/WAVE sound file");
    bool haveFormat = false;
    bool haveData = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t frequency = 0;
    std::uint64_t dataBytes = 0;
    std::size_t at = 12;
    // A chunk header takes 8 bytes; a shorter rest ends the walk without an error.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = u32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Written as a subtraction so that a huge size cannot overflow a sum; the loop condition
        // ensures body is not past the end.
        if (size > bytes.size() - body) throw fail("a chunk runs past the end of the file");
        if (tag(bytes, at, "fmt ")) {
            // The fields read below end at byte 16; a longer chunk is accepted and its rest
            // skipped.
            if (size < 16) throw fail("the format chunk is too short");
            format = u16(bytes, body);
            channels = u16(bytes, body + 2);
            frequency = u32(bytes, body + 4);
            blockAlign = u16(bytes, body + 12);
            bits = u16(bytes, body + 14);
            haveFormat = true;
        } else if (tag(bytes, at, "data")) {
            dataBytes = size;
            haveData = true;
        }
        // A chunk at 12 of size 5 has its body at 20, so the next one starts at 26.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) throw fail("no format chunk");
    if (!haveData) throw fail("no data chunk");
    // 1 is PCM, 3 is floating point and 0xFFFE is the extensible format.
    if (format != 1 && format != 3 && format != 0xFFFE)
        throw fail("sample format " + std::to_string(format) + " is not PCM or float");
    if (channels == 0 || channels > MaxChannels) throw fail(std::to_string(channels) + " channels");
    if (frequency == 0 || frequency > MaxFrequency) throw fail("a sample rate of " + std::to_string(frequency));
    // Also rules out a zero blockAlign before the division below. Two channels of 16 bits need 4,
    // and 176400 data bytes then make 44100 frames.
    if (bits == 0 || bits % 8 != 0 || blockAlign != channels * (bits / 8))
        throw fail("the block size does not match " + std::to_string(channels) + " channels of " + std::to_string(bits) +
                   " bits");
    return Object::Make<AudioClip>(name, static_cast<std::int64_t>(dataBytes / blockAlign), static_cast<int>(frequency),
                                   static_cast<int>(channels));
}

}  // namespace engine

/*
 * Builds small WAVE files in memory for audio tests, writing the body first so that the outer size
 * can be taken from its final length.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

// Writes the low byte first: 8000 is 0x1F40, so two bytes come out as 0x40, 0x1F. `bytes` must not
// exceed 4, since shifting a 32-bit value by 32 is undefined.
inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A RIFF/WAVE file of silent 16-bit PCM; `extra` is a chunk put before the data (odd sizes pad).
inline std::vector<std::uint8_t> Wav(std::uint32_t frames, std::uint32_t rate = 8000, std::uint16_t channels = 1,
                                     const std::string& extra = {}) {
    std::vector<std::uint8_t> body;
    for (char c : std::string("WAVEfmt ")) body.push_back(static_cast<std::uint8_t>(c));
    PutLe(body, 16, 4);
    PutLe(body, 1, 2);
    PutLe(body, channels, 2);
    PutLe(body, rate, 4);
    // Bytes per second: 8000 frames of one 2-byte channel make 16000.
    PutLe(body, rate * channels * 2, 4);
    PutLe(body, channels * 2u, 2);
    PutLe(body, 16, 2);
    if (!extra.empty()) {
        for (char c : std::string("LIST")) body.push_back(static_cast<std::uint8_t>(c));
        PutLe(body, static_cast<std::uint32_t>(extra.size()), 4);
        body.insert(body.end(), extra.begin(), extra.end());
        // Chunks start at even offsets. The pad byte is not counted in the chunk's own size, which
        // was written above.
        if (extra.size() % 2) body.push_back(0);
    }
    for (char c : std::string("data")) body.push_back(static_cast<std::uint8_t>(c));
    const std::uint32_t size = frames * channels * 2u;
    PutLe(body, size, 4);
    body.resize(body.size() + size, 0);
    std::vector<std::uint8_t> file;
    for (char c : std::string("RIFF")) file.push_back(static_cast<std::uint8_t>(c));
    // Counts everything after this field, so the RIFF tag and the size itself are left out.
    PutLe(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace enginetest

#pragma once

// Encoded pictures for tests. Include from one test file per executable: it carries the encoder.

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/engine/color.h"

namespace imagetest {

using Bytes = std::vector<std::uint8_t>;

inline void append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// Rows top first, as image files store them.
inline Bytes EncodePng(int w, int h, const std::vector<engine::Color8>& topFirst) {
    Bytes out;
    stbi_write_png_to_func(append, &out, w, h, 4, topFirst.data(), w * 4);
    return out;
}

inline Bytes EncodeJpeg(int w, int h, engine::Color8 colour) {
    std::vector<engine::Color8> pixels(static_cast<std::size_t>(w) * h, colour);
    Bytes out;
    stbi_write_jpg_to_func(append, &out, w, h, 4, pixels.data(), 95);
    return out;
}

// A square of one colour as the text of a PNG file, for content tests.
inline std::string SolidPng(int size, engine::Color8 colour) {
    auto bytes = EncodePng(size, size, std::vector<engine::Color8>(static_cast<std::size_t>(size * size), colour));
    return {bytes.begin(), bytes.end()};
}

}  // namespace imagetest

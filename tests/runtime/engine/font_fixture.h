#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace enginetest {

// The CJK font that tools/setup installs (fonts-droid-fallback).
inline const char* const TestFontPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

inline std::vector<std::uint8_t> TestFontBytes() {
    std::ifstream in(TestFontPath, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(bytes.empty()) << TestFontPath << " is missing: run tools/setup";
    return bytes;
}

}  // namespace enginetest

#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace enginetest {

// The CJK font of the demo content (from fonts-droid-fallback), copied into the build tree.
#ifdef TOVIK_DEMO_FONT
inline const char* const TestFontPath = TOVIK_DEMO_FONT;
#else
inline const char* const TestFontPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
#endif

inline std::vector<std::uint8_t> TestFontBytes() {
    std::ifstream in(TestFontPath, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(bytes.empty()) << TestFontPath << " is missing: run tools/setup";
    return bytes;
}

}  // namespace enginetest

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

// Its Latin fallback (from fonts-dejavu-core): the CJK font has no Latin letters or digits.
#ifdef TOVIK_DEMO_LATIN_FONT
inline const char* const TestLatinFontPath = TOVIK_DEMO_LATIN_FONT;
#else
inline const char* const TestLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif

inline std::vector<std::uint8_t> FontBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(bytes.empty()) << path << " is missing: run tools/setup";
    return bytes;
}

inline std::vector<std::uint8_t> TestFontBytes() { return FontBytes(TestFontPath); }
inline std::vector<std::uint8_t> TestLatinFontBytes() { return FontBytes(TestLatinFontPath); }

}  // namespace enginetest

/*
 * Checks the arithmetic that estimates texture memory from size, format and mip count.
 * GetBitsPerPixel maps a format number to bits, and CalculateTextureSizeBytes multiplies that by
 * the sides, divides by 8 and adds up the mip levels, or the six faces of a cube map. The tables
 * use plain descriptions and need no engine; the last test feeds real textures through Describe
 * and the overload for references, with the player reset around it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "services/memory_helper.h"

namespace {

using Tovik::MemoryHelper;
using Tovik::TextureDescription;
using Tovik::TextureKind;

// Format numbers as GetBitsPerPixel takes them; its table gives 32 bits for the first and 8 for
// the second.
constexpr int Rgba8888 = 4;
constexpr int Dxt1 = 10;

// The row for 0 holds numbers between and beyond the known ones, as well as -1 and 1000: an
// unknown format counts as no memory and raises nothing.
TEST(MemoryHelperTest, BitsPerPixelTable) {
    struct Case {
        int bits;
        std::vector<int> formats;
    } cases[] = {
        {32, {4, 5, 14}},
        {24, {3}},
        {16, {2, 7, 9, 13}},
        {8, {1, 10, 12, 36, 47}},
        {4, {32, 33, 34, 35, 45, 46}},
        {2, {31, 60}},
        {0, {0, 6, 8, 11, 15, 30, 48, 59, 61, -1, 1000}},
    };
    for (const Case& c : cases)
        for (int format : c.formats) EXPECT_EQ(MemoryHelper::GetBitsPerPixel(format), c.bits) << "format " << format;
    // The overload for the engine's own enum has to agree with the numeric table.
    EXPECT_EQ(MemoryHelper::GetBitsPerPixel(engine::TextureFormat::RGBA32), 32);
    EXPECT_EQ(MemoryHelper::GetBitsPerPixel(engine::TextureFormat::RGB24), 24);
    EXPECT_EQ(MemoryHelper::GetBitsPerPixel(engine::TextureFormat::Alpha8), 8);
}

// Each level halves both sides in whole numbers: 4x4 at 32 bits is 64 bytes, 2x2 is 16 and 1x1 is
// 4. From 8x2 the third level is 2x0, which adds nothing. A cube map takes six times its first
// level: 2 * 2 * 24 / 8 * 6 = 72.
TEST(MemoryHelperTest, TextureSizeTable) {
    struct Case {
        TextureDescription texture;
        // Needs 64 bits. With sides of 2^30 the result is 2^62 bytes and fits, but the product in
        // bits is 2^65, so the calculation must not overflow before it divides by 8.
        std::int64_t bytes;
    } cases[] = {
        {{TextureKind::Texture2D, 4, 4, Rgba8888, 3}, 64 + 16 + 4},
        {{TextureKind::Texture2D, 256, 256, Dxt1, 1}, 65'536},
        {{TextureKind::Texture2D, 8, 2, Rgba8888, 4}, 64 + 16},         // levels below one pixel add 0
        {{TextureKind::Texture2D, 4, 4, Rgba8888, 1000}, 64 + 16 + 4},  // more levels than the chain has
        {{TextureKind::Texture2D, 3, 3, 32, 1}, 4},                     // 3 * 4 * 3 / 8, truncated
        {{TextureKind::Texture2D, 4, 4, Rgba8888, 0}, 0},
        {{TextureKind::Texture2D, 4, 4, Rgba8888, -1}, 0},
        {{TextureKind::Texture2D, -4, 4, Rgba8888, 1}, 0},
        {{TextureKind::Texture2D, 4, 4, 30, 1}, 0},
        // h * bits * w is 2^31 here, past the 32-bit signed range.
        {{TextureKind::Texture2D, 8192, 8192, Rgba8888, 1}, 268'435'456},
        {{TextureKind::Texture2D, 8192, 8192, Rgba8888, 14}, 357'913'940},
        {{TextureKind::CubeMap, 8192, 8192, Rgba8888, 1}, 1'610'612'736},
        {{TextureKind::CubeMap, 16384, 16384, Rgba8888, 1}, 6'442'450'944},
        {{TextureKind::CubeMap, 2, 2, 3, 5}, 72},  // mipmaps are not counted for cube maps
        {{TextureKind::Texture2D, 1 << 30, 1 << 30, Rgba8888, 1}, std::int64_t{1} << 62},
        // Only absurd sides leave the 64-bit range; they saturate instead of wrapping.
        {{TextureKind::Texture2D, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), Rgba8888, 1},
         std::numeric_limits<std::int64_t>::max()},
        {{TextureKind::CubeMap, 1 << 30, 1 << 30, Rgba8888, 1}, std::numeric_limits<std::int64_t>::max()},
        {{TextureKind::Other, 1024, 1024, Rgba8888, 1}, 0},  // render textures and the like
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryHelper::CalculateTextureSizeBytes(c.texture), c.bytes)
            << c.texture.Width << "x" << c.texture.Height << " format " << c.texture.Format << " levels "
            << c.texture.MipmapCount;
}

// The engine keeps its objects in shared state, so the player is reset before and after each test
// that makes textures.
struct MemoryHelperEngineTest : ::testing::Test {
    void SetUp() override { engine::Player::Reset(); }
    void TearDown() override { engine::Player::Reset(); }
};

TEST_F(MemoryHelperEngineTest, EngineTexturesCountTheirWholeMipChain) {
    using engine::Object;
    using engine::Texture2D;
    auto plain = Object::Make<Texture2D>(8, 4, engine::TextureFormat::RGB24);
    auto chained = Object::Make<Texture2D>(8, 4, engine::TextureFormat::RGBA32, true);
    // Made without a mip chain, so one level counts: 8 * 4 * 3 bytes.
    EXPECT_EQ(MemoryHelper::CalculateTextureSizeBytes(plain), 96);
    // The chain goes on until the longer side is 1; by then the shorter one has been halved to 0,
    // so the fourth level is counted but adds no bytes.
    EXPECT_EQ(MemoryHelper::Describe(*chained).MipmapCount, 4);  // 8x4, 4x2, 2x1, 1x0
    EXPECT_EQ(MemoryHelper::CalculateTextureSizeBytes(chained), 128 + 32 + 8);

    // An empty reference and one whose texture was destroyed raise different exceptions, neither
    // giving a size of 0.
    EXPECT_THROW(MemoryHelper::CalculateTextureSizeBytes(engine::Ref<Texture2D>()), engine::NullReferenceException);
    Object::DestroyImmediate(plain);
    EXPECT_THROW(MemoryHelper::CalculateTextureSizeBytes(plain), engine::ObjectDestroyedException);
}

}  // namespace

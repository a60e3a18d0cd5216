/*
 * Covers 2D textures, PNG and JPEG decoding into them, filtered sampling and 3D volumes. The tests
 * create objects through Object::Make, write pixels or load encoded images, then read back by
 * coordinate or as raw bytes. Row 0 is the bottom row throughout, while encoded images begin with
 * their top row, so loading and encoding both flip. Refusals take two forms: bad sizes and use
 * after destruction throw, whereas an image that cannot be decoded makes LoadImage return false.
 * Device capabilities are shared by all tests, so the fixture resets the player around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/system_info.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/texture_3d.h"
#include "tests/runtime/engine/image_fixture.h"

namespace {

using engine::Color8;
using engine::Object;
using engine::Texture2D;
using engine::TextureFormat;

using imagetest::Bytes;
using imagetest::EncodeJpeg;
using imagetest::EncodePng;

// Resets on both sides of each test, because a change such as switching off R8 support is global
// and would otherwise reach the tests that run later.
struct TextureTest : ::testing::Test {
    void SetUp() override { engine::Player::Reset(); }
    void TearDown() override { engine::Player::Reset(); }
};

TEST_F(TextureTest, NewTextureIsClearAndHasItsOwnHandle) {
    auto a = Object::Make<Texture2D>(2, 2);
    auto b = Object::Make<Texture2D>(4, 1, TextureFormat::Alpha8);
    EXPECT_EQ(a->Width(), 2);
    EXPECT_EQ(a->Height(), 2);
    EXPECT_EQ(a->Format(), TextureFormat::RGBA32);
    // RGBA32 takes four bytes a pixel, so 2 x 2 x 4 = 16; Alpha8 takes one, so 4 x 1 gives 4.
    EXPECT_EQ(a->RawData().size(), 16u);
    EXPECT_EQ(b->RawData().size(), 4u);
    EXPECT_NE(a->NativeHandle(), 0u);
    EXPECT_NE(a->NativeHandle(), b->NativeHandle());
    EXPECT_EQ(a->GetPixel(1, 1), (Color8{0, 0, 0, 0}));
    // A side must be at least 1 and at most MaxSize; either violation throws instead of producing
    // an object.
    EXPECT_THROW(Object::Make<Texture2D>(0, 2), engine::Exception);
    EXPECT_THROW(Object::Make<Texture2D>(2, Texture2D::MaxSize + 1), engine::Exception);
}

TEST_F(TextureTest, PixelsRoundTripAndSizesAreChecked) {
    auto t = Object::Make<Texture2D>(2, 2);
    const std::vector<Color8> pixels = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    t->SetPixels(pixels);
    EXPECT_EQ(t->GetPixels(), pixels);
    // Pixels are stored row by row, so (1, 0) is index 0 * 2 + 1 = 1, the second colour. Reading
    // (5, -3) clamps each coordinate on its own to (1, 0) and gives the same one.
    EXPECT_EQ(t->GetPixel(1, 0), (Color8{5, 6, 7, 8}));
    EXPECT_EQ(t->GetPixel(5, -3), (Color8{5, 6, 7, 8}));  // clamped
    // Bulk writes need the exact count: 2 x 2 wants 4 colours or 16 bytes, so 3 colours and 15
    // bytes are both refused.
    EXPECT_THROW(t->SetPixels(std::vector<Color8>(3)), engine::Exception);
    EXPECT_THROW(t->SetRawData(Bytes(15)), engine::Exception);

    auto rgb = Object::Make<Texture2D>(1, 1, TextureFormat::RGB24);
    // RGB24 has nowhere to keep alpha, so the 40 is dropped and the pixel reads back opaque.
    rgb->SetPixel(0, 0, {10, 20, 30, 40});
    EXPECT_EQ(rgb->GetPixel(0, 0), (Color8{10, 20, 30, 255}));
}

TEST_F(TextureTest, DecodesPngWithTheBottomRowFirst) {
    // Alpha differs between the colours on purpose. White with alpha 0 must keep its 255s, which
    // would be lost if colour were multiplied by alpha while decoding.
    const Color8 red{255, 0, 0, 255}, green{0, 255, 0, 128}, blue{0, 0, 255, 255}, white{255, 255, 255, 0};
    // Top row: red green blue; bottom row: white white red.
    const auto png = EncodePng(3, 2, {red, green, blue, white, white, red});
    // Starts at 2 x 2 so that the 3 x 2 result shows LoadImage taking its size from the image.
    auto t = Object::Make<Texture2D>(2, 2);
    ASSERT_TRUE(t->LoadImage(png));
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_EQ(t->Format(), TextureFormat::RGBA32);
    // The image's second row lands at y = 0: white, white, red. Its first row lands at y = 1.
    EXPECT_EQ(t->GetPixel(0, 0), white);
    EXPECT_EQ(t->GetPixel(2, 0), red);
    EXPECT_EQ(t->GetPixel(0, 1), red);
    EXPECT_EQ(t->GetPixel(1, 1), green);
    EXPECT_EQ(t->GetPixel(2, 1), blue);
}

TEST_F(TextureTest, DecodesJpeg) {
    auto t = Object::Make<Texture2D>(2, 2);
    ASSERT_TRUE(t->LoadImage(EncodeJpeg(16, 8, {200, 40, 40, 255})));
    EXPECT_EQ(t->Width(), 16);
    EXPECT_EQ(t->Height(), 8);
    // JPEG is lossy, so a pixel from the middle is compared within 6 steps a channel. The format
    // carries no alpha, hence exactly 255.
    const Color8 c = t->GetPixel(8, 4);
    EXPECT_NEAR(c.r, 200, 6);
    EXPECT_NEAR(c.g, 40, 6);
    EXPECT_NEAR(c.b, 40, 6);
    EXPECT_EQ(c.a, 255);
}

TEST_F(TextureTest, FailedDecodeKeepsTheTexture) {
    auto png = EncodePng(1, 1, {{1, 2, 3, 4}});
    Bytes truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    // A well-formed header announcing 20000 x 20000 pixels: refused before anything is allocated.
    Bytes huge = png;
    // The width follows the 8-byte signature and the chunk's 4-byte length and 4-byte type, so it
    // starts at byte 16, high byte first: 0x4E20 = 20000. The height is the next four bytes.
    huge[16] = huge[17] = 0, huge[18] = 0x4E, huge[19] = 0x20;  // width
    huge[20] = huge[21] = 0, huge[22] = 0x4E, huge[23] = 0x20;  // height
    // A data chunk claiming 2.6 GB in a file of a few dozen bytes.
    Bytes claiming(png.begin(), png.begin() + 33);
    // The first 33 bytes are the signature (8) and the whole header chunk (4 + 4 + 13 + 4). The
    // appended length 0x9d74661a is 2641651226, yet only two bytes of data follow, so a decoder
    // must not reserve memory on the strength of that number.
    claiming.insert(claiming.end(), {0x9d, 0x74, 0x66, 0x1a, 'I', 'D', 'A', 'T', 0x78, 0x9c});
    const Bytes cases[] = {{}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, truncated, huge, claiming};
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        auto t = Object::Make<Texture2D>(2, 2);
        // A marker pixel: size alone would not reveal a failed load that had already cleared or
        // overwritten the old contents.
        t->SetPixel(1, 1, {9, 9, 9, 9});
        EXPECT_FALSE(t->LoadImage(bytes));
        EXPECT_EQ(t->Width(), 2);
        EXPECT_EQ(t->Height(), 2);
        EXPECT_EQ(t->GetPixel(1, 1), (Color8{9, 9, 9, 9}));
    }
}

// A few bytes may announce an image far larger than they hold: 16 KiB of PNG decode to 4096 x 4096
// black pixels. One column more is refused though each side is allowed.
TEST_F(TextureTest, ImagesOfMoreThanSixteenMillionPixelsAreRefused) {
    auto read = [](const char* name) {
        std::ifstream in(std::string(TOVIK_SOURCE_DIR) + "/tests/runtime/engine/images/" + name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    const Bytes largest = read("black_4096x4096.png"), over = read("black_4097x4096.png");
    // Confirms that the refused file is itself small, so the refusal must come from the announced
    // dimensions. 4097 x 4096 is 16781312 pixels against the limit's 16777216.
    ASSERT_LT(over.size(), 20000u);
    auto t = Object::Make<Texture2D>(2, 2);
    EXPECT_FALSE(t->LoadImage(over));
    EXPECT_EQ(t->Width(), 2);
    ASSERT_TRUE(t->LoadImage(largest));
    EXPECT_EQ(t->Width(), 4096);
    // The far corner shows that the whole image was decoded, and its alpha of 255 tells a decoded
    // black pixel from the clear pixels of a new texture.
    EXPECT_EQ(t->GetPixel(4095, 4095), (Color8{0, 0, 0, 255}));
}

TEST_F(TextureTest, DestroyedTextureRefusesUse) {
    auto t = Object::Make<Texture2D>(2, 2);
    Object::DestroyImmediate(t);
    EXPECT_FALSE(t.Alive());
    // The handle still reaches the object through Get() after destruction. Asking for the native
    // handle then yields 0, while the pixel and loading calls throw.
    EXPECT_EQ(t.Get()->NativeHandle(), 0u);
    EXPECT_THROW(t.Get()->GetPixel(0, 0), engine::ObjectDestroyedException);
    EXPECT_THROW(t.Get()->LoadImage(EncodePng(1, 1, {{1, 2, 3, 4}})), engine::ObjectDestroyedException);
}

}  // namespace

namespace {

TEST_F(TextureTest, SingleChannelTexturesKeepRedOnlyWhereTheDeviceHasThem) {
    using engine::SystemInfo;
    using engine::TextureFormat;
    EXPECT_TRUE(SystemInfo::SupportsTextureFormat(TextureFormat::R8));
    // A value outside the enumeration must be answered with false, not treated as supported.
    EXPECT_FALSE(SystemInfo::SupportsTextureFormat(static_cast<TextureFormat>(99)));
    auto grid = Object::Make<Texture2D>(8, 6, TextureFormat::R8);
    EXPECT_EQ(grid->RawData().size(), 48u);
    grid->SetPixel(1, 2, {200, 90, 40, 10});
    // Only red is stored. Green and blue read as 0 and alpha as 255, whatever was passed in.
    EXPECT_EQ(grid->GetPixel(1, 2), (Color8{200, 0, 0, 255}));
    // One byte a pixel makes the byte offset equal to the pixel index: row 2 times width 8 plus
    // column 1 is 17.
    EXPECT_EQ(grid->RawData()[2 * 8 + 1], 200);
    grid->Apply();
    // The PNG shows red on black, top row first.
    auto decoded = Object::Make<Texture2D>(1, 1);
    ASSERT_TRUE(decoded->LoadImage(engine::EncodeToPNG(*grid)));
    // Encoding puts the top row first and loading turns it back, so the pixel returns to the same
    // coordinates.
    EXPECT_EQ(decoded->GetPixel(1, 2), (Color8{200, 0, 0, 255}));
    EXPECT_EQ(decoded->GetPixel(0, 0), (Color8{0, 0, 0, 255}));

    // A device without the format refuses to make one; the caller asks first.
    SystemInfo::SetTextureFormatSupported(TextureFormat::R8, false);
    EXPECT_FALSE(SystemInfo::SupportsTextureFormat(TextureFormat::R8));
    EXPECT_THROW(Object::Make<Texture2D>(8, 6, TextureFormat::R8), engine::Exception);
    // Support is switched per format, so turning R8 off leaves RGB24 available. The reset below
    // brings R8 back.
    EXPECT_TRUE(SystemInfo::SupportsTextureFormat(TextureFormat::RGB24));
    engine::Player::Reset();
    EXPECT_TRUE(SystemInfo::SupportsTextureFormat(TextureFormat::R8));
}

TEST_F(TextureTest, PointFilteringKeepsHardEdgesWhereBilinearBlends) {
    // Two texels, black and white, magnified over 8 pixels.
    auto texture = Object::Make<Texture2D>(2, 1, engine::TextureFormat::RGB24);
    // Only the right texel is written; the left one stays black because a new texture starts
    // cleared.
    texture->SetPixel(1, 0, {255, 255, 255, 255});
    EXPECT_EQ(texture->GetFilterMode(), engine::FilterMode::Bilinear);
    std::vector<int> bilinear, point;
    // Samples at the centres of eight output pixels. The texel centres lie at 0.25 and 0.75, so x
    // = 2 samples at 0.3125, which is 0.125 of the way between them: 0.125 * 255 = 31.9, rounded
    // to 32.
    for (int x = 0; x < 8; ++x) bilinear.push_back(std::lround(texture->Sample((x + 0.5f) / 8, 0.5f).r * 255));
    texture->SetFilterMode(engine::FilterMode::Point);
    for (int x = 0; x < 8; ++x) point.push_back(std::lround(texture->Sample((x + 0.5f) / 8, 0.5f).r * 255));
    EXPECT_EQ(point, (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));
    // Bilinear: flat to the texel centres, then a ramp between them.
    EXPECT_EQ(bilinear, (std::vector<int>{0, 0, 32, 96, 159, 223, 255, 255}));
    // At the texel centres both give the texel itself; outside [0, 1] the edges repeat.
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    EXPECT_FLOAT_EQ(texture->Sample(0.75f, 0.5f).r, 1);
    EXPECT_FLOAT_EQ(texture->Sample(-3, 7).r, 0);
    // A coordinate far beyond the range of an int must still end at the right edge, so clamping
    // has to precede any conversion to a texel index.
    EXPECT_FLOAT_EQ(texture->Sample(1e30f, 0.5f).r, 1);
}

TEST_F(TextureTest, VolumesHoldTheirSlicesAndRefuseWrongSizes) {
    auto v = Object::Make<engine::Texture3D>(2, 3, 4);
    EXPECT_EQ(v->Width() * v->Height() * v->Depth(), 24);
    EXPECT_EQ(v->GetPixels().size(), 24u);
    EXPECT_EQ(v->GetPixel(1, 2, 3), (Color8{0, 0, 0, 0}));
    v->SetPixel(1, 2, 3, {9, 8, 7, 6});
    v->SetPixel(0, 0, 0, {1, 1, 1, 1});
    // Slices follow one another and rows run within a slice, so (1, 2, 3) is index (3 * 3 + 2) * 2
    // + 1 = 23, the last of 24.
    EXPECT_EQ(v->GetPixels().back(), (Color8{9, 8, 7, 6}));  // the last slice's top right
    EXPECT_EQ(v->GetPixel(5, 5, 9), (Color8{9, 8, 7, 6}));  // clamped
    EXPECT_EQ(v->Texel(0, 0), (Color8{1, 1, 1, 1}));  // drawn, it shows slice 0
    std::vector<Color8> all(24, Color8{4, 4, 4, 4});
    v->SetPixels(all);
    EXPECT_EQ(v->GetPixel(1, 1, 1), (Color8{4, 4, 4, 4}));
    EXPECT_THROW(v->SetPixels(std::vector<Color8>(23)), engine::Exception);

    // Zero, negative and oversized sides are refused one at a time. The last entry has 2048 * 2048
    // * 2048 = 2^33 voxels, a product that does not fit in 32 bits.
    const int sizes[][3] = {{0, 1, 1}, {1, -2, 1}, {1, 1, 0}, {engine::Texture3D::MaxSize + 1, 1, 1},
                            {2048, 2048, 2048}};  // each side fits, the volume does not
    for (const auto& size : sizes)
        EXPECT_THROW(Object::Make<engine::Texture3D>(size[0], size[1], size[2]), engine::Exception) << size[0];
    Object::DestroyImmediate(v);
    EXPECT_THROW(v->GetPixel(0, 0, 0), engine::Exception);
}

}  // namespace

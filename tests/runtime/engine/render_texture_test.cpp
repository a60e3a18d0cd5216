/*
 * Checks the static state behind render textures, which is the pool of temporaries and the active
 * texture that ReadPixels copies from, and the way of plain textures through PNG and back. The
 * fixture resets that state around each test, so counts of free temporaries start from nothing.
 * Pixel rows count from the bottom.
 */
#include <gtest/gtest.h>

#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/texture.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::Color8;
using engine::RenderTexture;

class RenderTextureTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderTexture::Reset();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, before the base fixture goes.
        RenderTexture::Reset();
        EngineTest::TearDown();
    }
    static RenderTexture::Descriptor desc(int w, int h, int aa = 1) {
        RenderTexture::Descriptor d;
        d.width = w;
        d.height = h;
        d.antiAliasing = aa;
        return d;
    }
};

TEST_F(RenderTextureTest, PoolHandsOutReleasedTexturesOfTheSameDescriptorOnly) {
    auto a = RenderTexture::GetTemporary(desc(4, 4));
    EXPECT_EQ(a->DepthBits(), 24);
    EXPECT_FALSE(a->AutoGenerateMips());
    auto b = RenderTexture::GetTemporary(desc(4, 4));
    EXPECT_FALSE(a == b);  // a is still out
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::FreeTemporaryCount(), 1);
    // The result is not stored, yet a counts as out again from here on, so the pool is empty until
    // b comes back.
    EXPECT_TRUE(RenderTexture::GetTemporary(desc(4, 4)) == a);
    RenderTexture::ReleaseTemporary(b);
    // b is free and has the right size, but another antiAliasing value makes it no match.
    auto c = RenderTexture::GetTemporary(desc(4, 4, 2));
    EXPECT_FALSE(c == b);
    EXPECT_EQ(c->AntiAliasing(), 2);
    // Twice back, null, or a texture from elsewhere: nothing breaks, nothing doubles.
    RenderTexture::ReleaseTemporary(c);
    RenderTexture::ReleaseTemporary(c);
    RenderTexture::ReleaseTemporary(nullptr);
    engine::LogCapture log;
    RenderTexture::ReleaseTemporary(RenderTexture::Create(desc(2, 2)));
    // The two are b and c; the repeated release, the null and the texture made by Create add
    // nothing.
    EXPECT_EQ(RenderTexture::FreeTemporaryCount(), 2);
    // A destroyed pooled texture is never handed out.
    engine::Object::DestroyImmediate(b);
    // b was waiting in the pool for this very descriptor when it was destroyed, so the request has
    // to pass over it.
    auto d = RenderTexture::GetTemporary(desc(4, 4));
    EXPECT_TRUE(d.Alive());
}

TEST_F(RenderTextureTest, BadDescriptorsAreRefused) {
    EXPECT_THROW(RenderTexture::Create(desc(0, 4)), engine::Exception);
    EXPECT_THROW(RenderTexture::Create(desc(4, 4, 3)), engine::Exception);
}

TEST_F(RenderTextureTest, ReadPixelsCopiesFromTheActiveTextureAndClipsAtTheEdges) {
    auto rt = RenderTexture::Create(desc(3, 2));
    std::vector<Color8> pixels;
    // Red is ten times the index: row 0 holds 0, 10, 20 and row 1 holds 30, 40, 50.
    for (int i = 0; i < 6; ++i) pixels.push_back({static_cast<std::uint8_t>(i * 10), 0, 0, 255});
    rt->SetPixels(pixels);
    // ReadPixels is given no source, so the active texture must be set first.
    RenderTexture::SetActive(rt);
    auto tex = engine::Object::Make<engine::Texture2D>(3, 2, engine::TextureFormat::RGB24);
    engine::ReadPixels(*tex, {0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(tex->GetPixel(2, 1), (Color8{50, 0, 0, 255}));
    EXPECT_EQ(tex->GetPixel(0, 0), (Color8{0, 0, 0, 255}));
    auto small = engine::Object::Make<engine::Texture2D>(2, 2);
    // Source column 1 lands in column 1 and source column 2 would land outside; of the five rows
    // asked for, two exist. So (1, 1) gets 40 and column 0 keeps its initial zeros.
    engine::ReadPixels(*small, {1, 0, 5, 5}, 1, 0);  // only column 1 of the target is reachable
    EXPECT_EQ(small->GetPixel(1, 1), (Color8{40, 0, 0, 255}));
    EXPECT_EQ(small->GetPixel(0, 1), (Color8{0, 0, 0, 0}));
    // Destroying the active texture has to empty the active slot as well.
    engine::Object::DestroyImmediate(rt);
    EXPECT_TRUE(RenderTexture::Active().IsNull());
}

TEST_F(RenderTextureTest, PngKeepsTheBottomRowAtTheBottom) {
    for (auto format : {engine::TextureFormat::RGBA32, engine::TextureFormat::RGB24}) {
        auto tex = engine::Object::Make<engine::Texture2D>(2, 3, format);
        // PNG stores the top row first, so rows need turning over both on writing and on reading.
        // With only one of the two, this red pixel would come back at (0, 2).
        tex->SetPixel(0, 0, {255, 0, 0, 255});
        tex->SetPixel(1, 2, {0, 0, 255, 255});
        const auto png = engine::EncodeToPNG(*tex);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        // The size comes from the file: this 1 by 1 texture has to grow to 2 by 3.
        auto back = engine::Object::Make<engine::Texture2D>(1, 1);
        ASSERT_TRUE(back->LoadImage(png));
        EXPECT_EQ(back->Width(), 2);
        EXPECT_EQ(back->Height(), 3);
        EXPECT_EQ(back->GetPixel(0, 0), (Color8{255, 0, 0, 255}));
        EXPECT_EQ(back->GetPixel(1, 2), (Color8{0, 0, 255, 255}));
    }
}

}  // namespace

/*
 * Loads PNG files as sprites through the content system and checks what the sprite takes from its
 * image. The fixture packs three files: one left to its default type, one declared a Sprite in
 * content.json, and one that is not an image. Each test starts a load, pumps frames until the
 * handle is done, and reads the result or the error before it releases the handle, since the
 * release destroys the sprite.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/content/content_system.h"
#include "runtime/content/sprite_kind.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "tests/runtime/content/content_fixture.h"

namespace content_test {
// The encoder of the content system's tests.
std::string PngOf(int width, int height, std::uint8_t red);
}  // namespace content_test

namespace {

using content::ContentSystem;
using content::OperationStatus;
using content_test::PumpUntilDone;

class SpriteKindTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Only typed.png is declared a Sprite; leaf.png gets no entry, so a sprite load of it has
        // to work from a plain texture entry.
        Add("content.json", R"({"types": {"Pictures/typed.png": "Sprite"}})");
        Add("Pictures/leaf.png", content_test::PngOf(30, 20, 10));
        Add("Pictures/typed.png", content_test::PngOf(4, 8, 200));
        Add("Pictures/broken.png", "not an image");
        PackAndStart();
    }
    void TearDown() override {
        // The content system is shut down first, while the objects it loaded still exist; what is
        // left over is destroyed after that.
        ContentTest::TearDown();
        engine::Object::DestroyAll();
    }
};

TEST_F(SpriteKindTest, ATextureEntryServesSpriteLoadsWithTheWholePicture) {
    for (const char* address : {"Pictures/leaf.png", "Pictures/typed.png"}) {
        auto handle = ContentSystem::LoadAsset<engine::Sprite>(address);
        // Stops the test if the load does not finish in time, as the result cannot be read before
        // that.
        ASSERT_LE(PumpUntilDone(handle), 50) << address;
        ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
        auto sprite = handle.ResultAs<content::AssetRef>().As<engine::Sprite>();
        ASSERT_TRUE(sprite) << address;
        const auto& texture = sprite->Texture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(sprite->TextureRect().width, static_cast<float>(texture->Width()));
        EXPECT_EQ(sprite->TextureRect().height, static_cast<float>(texture->Height()));
        // Without authored settings the pivot is the centre of the picture and 100 pixels make one
        // unit.
        EXPECT_EQ(sprite->Pivot().x, 0.5f);
        EXPECT_EQ(sprite->Pivot().y, 0.5f);
        EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
        handle.Release();
        // The sprite's own texture goes with it.
        EXPECT_FALSE(sprite.Alive());
        EXPECT_FALSE(texture.Alive());
    }
    auto leaf = ContentSystem::LoadAsset<engine::Sprite>("Pictures/leaf.png");
    PumpUntilDone(leaf);
    auto sprite = leaf.ResultAs<content::AssetRef>().As<engine::Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Name(), "leaf");
    // Size is pixels over pixels per unit: 30 / 100 = 0.3 wide and 20 / 100 = 0.2 high.
    EXPECT_FLOAT_EQ(sprite->Size().x, 0.3f);
    EXPECT_FLOAT_EQ(sprite->Size().y, 0.2f);
    // The same entry still loads as a texture, a separate object.
    auto texture = ContentSystem::LoadAsset<engine::Texture2D>("Pictures/leaf.png");
    PumpUntilDone(texture);
    ASSERT_EQ(texture.Status(), OperationStatus::Succeeded) << texture.Error();
    // Both loads are held at this point, so two different addresses in memory prove two textures
    // and not one reused after a release.
    EXPECT_NE(texture.ResultAs<content::AssetRef>().Get(), sprite->Texture().Get());
    texture.Release();
    leaf.Release();
}

TEST_F(SpriteKindTest, AnUndecodableImageFailsTheLoadWithItsAddress) {
    auto handle = ContentSystem::LoadAsset<engine::Sprite>("Pictures/broken.png");
    ASSERT_LE(PumpUntilDone(handle), 50);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    // A file that cannot be decoded is still packed; the load fails, and the message has to name
    // the address.
    EXPECT_NE(handle.Error().find("'Pictures/broken.png' is not a PNG or JPEG image"), std::string::npos) << handle.Error();
    handle.Release();
}

}  // namespace

/*
 * Checks how the helpers treat objects that are null, alive or destroyed, and what they return for
 * live ones. The engine keeps a handle non-null after its object is destroyed, so validity is a
 * separate question from being null. The texture and asset helpers answer the two bad cases
 * differently: the first throws, the second returns no value.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/extensions/asset_extensions.h"
#include "presentation/extensions/engine_object_extensions.h"
#include "presentation/extensions/texture_helper.h"
#include "runtime/engine/player.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using engine::Object;
using engine::Player;
using engine::SceneObject;
using Tovik::EngineObjectExtensions;

using EngineObjectExtensionsTest = enginetest::EngineTest;

TEST_F(EngineObjectExtensionsTest, IsValidTurnsFalseOnceDestroyedWhileTheHandleStays) {
    auto object = SceneObject::Create("o");
    EXPECT_TRUE(EngineObjectExtensions::IsValid(object));
    EngineObjectExtensions::DestroySelf(object.Get());
    EXPECT_TRUE(EngineObjectExtensions::IsValid(object));  // deferred to the end of the frame
    // Finishing the frame carries out the pending destruction; until then the object still counts
    // as valid.
    Player::Step(0.1f);
    EXPECT_FALSE(object.IsNull());
    EXPECT_FALSE(EngineObjectExtensions::IsValid(object));
    // The cast gives the bare null a pointer type, so that the call is checked as a null object
    // pointer.
    EXPECT_FALSE(EngineObjectExtensions::IsValid(static_cast<const Object*>(nullptr)));
    EngineObjectExtensions::DestroySelf(nullptr);
    EngineObjectExtensions::DestroySelf(object.Get());  // twice: nothing more happens
}

TEST_F(EngineObjectExtensionsTest, EveryEmptyTextureIsANewWhitePixel) {
    auto a = Tovik::TextureHelper::CreateEmpty();
    auto b = Tovik::TextureHelper::CreateEmpty();
    EXPECT_NE(a, b);
    for (const auto& t : {a, b}) {
        EXPECT_EQ(t->Name(), "White Texture");
        EXPECT_EQ(t->Width(), 1);
        EXPECT_EQ(t->Height(), 1);
        EXPECT_EQ(t->Format(), engine::TextureFormat::RGB24);
        EXPECT_FALSE(t->MipChain());
        // One pixel of three one-byte channels, with no padding and no alpha.
        EXPECT_EQ(t->RawData(), (std::vector<std::uint8_t>{255, 255, 255}));
    }
    EXPECT_NE(Tovik::TextureHelper::GetNativeTexturePtrID(a.Get()), Tovik::TextureHelper::GetNativeTexturePtrID(b.Get()));
    // Both sides are cut to 32 unsigned bits, so a difference in sign or width between the ID and
    // the handle does not matter.
    EXPECT_EQ(static_cast<std::uint32_t>(Tovik::TextureHelper::GetNativeTexturePtrID(a.Get())),
              static_cast<std::uint32_t>(a->NativeHandle()));
    EXPECT_THROW(Tovik::TextureHelper::GetNativeTexturePtrID(nullptr), engine::NullReferenceException);
    Object::DestroyImmediate(a);
    // A destroyed texture raises a different exception from a null one, so callers can tell them
    // apart.
    EXPECT_THROW(Tovik::TextureHelper::GetNativeTexturePtrID(a.Get()), engine::ObjectDestroyedException);
}

TEST_F(EngineObjectExtensionsTest, ToArrayBufferCopiesTheRawBytes) {
    // The 0 byte would end a copy made as a C string, and 0xff is never valid UTF-8, so only a
    // plain byte copy passes.
    auto text = Object::Make<content::TextAsset>("data", std::vector<std::uint8_t>{0, 1, 0xff});
    auto empty = Object::Make<content::TextAsset>("empty", std::vector<std::uint8_t>{});
    EXPECT_EQ(Tovik::AssetExtensions::ToArrayBuffer(text.Get()), (std::vector<std::uint8_t>{0, 1, 0xff}));
    auto none = Tovik::AssetExtensions::ToArrayBuffer(empty.Get());
    // An empty asset gives a value that holds no bytes, which is distinct from the missing value
    // returned for a null or destroyed asset.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(Tovik::AssetExtensions::ToArrayBuffer(nullptr).has_value());
    Object::DestroyImmediate(text);
    EXPECT_FALSE(Tovik::AssetExtensions::ToArrayBuffer(text.Get()).has_value());
}

}  // namespace

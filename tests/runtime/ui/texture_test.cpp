/*
 * Checks the UI texture that wraps an engine texture or a sprite's part of one: its size and UV
 * rectangle, its holder count with the release event, and its disposal. The count and the event
 * work together, with the event running when the count falls from one to zero. Disposal is
 * separate from the count: it detaches the engine texture at once, and the destroy method decides
 * whether that texture goes away at the next frame.
 */
#include "runtime/ui/texture.h"

#include <gtest/gtest.h>

#include "runtime/engine/player.h"
#include "runtime/engine/sprite_renderer.h"

namespace ui {
namespace {

// The player is static state that the disposal test steps, so it is reset on both sides of each
// test.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Player::Reset(); }
    void TearDown() override { engine::Player::Reset(); }
    static engine::Ref<engine::Texture2D> make(int w, int h) { return engine::Object::Make<engine::Texture2D>(w, h); }
};

TEST_F(TextureTest, WholeTexturesAndSpriteRegionsGiveSizeAndUvRect) {
    auto sheet = make(64, 32);
    auto whole = Texture::Create(sheet);
    EXPECT_EQ(whole->NativeTexture(), sheet);
    EXPECT_EQ(whole->Width(), 64);
    EXPECT_EQ(whole->Height(), 32);
    EXPECT_EQ(whole->UvRect(), (engine::Rect{0, 0, 1, 1}));

    auto sprite = engine::Sprite::Create(sheet, {16, 8, 32, 16});
    auto region = Texture::Create(sprite);
    EXPECT_EQ(region->NativeTexture(), sheet);
    EXPECT_EQ(region->Region(), (engine::Rect{16, 8, 32, 16}));
    // The region divided by the sheet's size: 16/64, 8/32, 32/64 and 16/32.
    EXPECT_EQ(region->UvRect(), (engine::Rect{0.25f, 0.25f, 0.5f, 0.5f}));

    // Reloading switches the picture but keeps holders, address and handlers.
    int released = 0;
    whole->AssetUrl = "Textures/a.png";
    whole->AddRef();
    whole->OnRelease().Add([&](Texture&) { ++released; });
    // The handler and the holder were added before the two reloads, so the release further down
    // shows that both survived them.
    whole->Reload(sprite);
    EXPECT_EQ(whole->Width(), 32);
    EXPECT_EQ(whole->UvRect(), region->UvRect());
    EXPECT_EQ(whole->RefCount(), 1);
    EXPECT_EQ(whole->AssetUrl, "Textures/a.png");
    whole->Reload(make(8, 8));
    EXPECT_EQ(whole->Width(), 8);
    EXPECT_EQ(whole->UvRect(), (engine::Rect{0, 0, 1, 1}));
    whole->ReleaseRef();
    EXPECT_EQ(released, 1);

    // Nothing to show: no texture, no size.
    auto none = Texture::Create(engine::Ref<engine::Texture2D>());
    // A null engine texture is accepted and gives an empty wrapper, not a null one.
    EXPECT_TRUE(none->NativeTexture().IsNull());
    EXPECT_EQ(none->Width(), 0);
}

TEST_F(TextureTest, TheReleaseEventRunsEachTimeTheLastHolderLetsGo) {
    auto texture = Texture::Create(make(4, 4));
    int released = 0;
    texture->OnRelease().Add([&](Texture& t) {
        EXPECT_EQ(&t, texture.get());
        ++released;
    });
    texture->AddRef();
    texture->AddRef();
    texture->ReleaseRef();
    EXPECT_EQ(released, 0);
    texture->ReleaseRef();
    EXPECT_EQ(released, 1);
    // Never below zero, and no second event for a holder that was never counted.
    texture->ReleaseRef();
    EXPECT_EQ(texture->RefCount(), 0);
    EXPECT_EQ(released, 1);
    // The event is not used up: counting up from zero and down again runs it once more.
    texture->AddRef();
    texture->ReleaseRef();
    EXPECT_EQ(released, 2);
}

// The first handler drops the only shared pointer while the event is still running. The second
// handler must still get a live texture with a count of 0, so the release has to keep the object
// alive until every handler is done. The calls go through the raw pointer because the shared one
// is empty by then.
TEST_F(TextureTest, AHandlerMayDropTheLastOwnerOfTheTexture) {
    auto texture = Texture::Create(make(4, 4));
    std::weak_ptr<Texture> watch = texture;
    auto* raw = texture.get();
    raw->OnRelease().Add([&](Texture&) { texture.reset(); });
    raw->OnRelease().Add([&](Texture& t) { EXPECT_EQ(t.RefCount(), 0); });
    raw->AddRef();
    raw->ReleaseRef();
    EXPECT_TRUE(watch.expired());
}

TEST_F(TextureTest, DisposingFollowsTheDestroyMethod) {
    // Only Destroy ends the engine texture; after None and Unload it is still alive.
    struct Case {
        DestroyMethod method;
        bool aliveAfterFrame;
    } cases[] = {
        {DestroyMethod::None, true},
        {DestroyMethod::Destroy, false},
        {DestroyMethod::Unload, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        auto native = make(4, 4);
        auto texture = Texture::Create(native);
        texture->SetDestroyMethod(c.method);
        int released = 0;
        texture->OnRelease().Add([&](Texture&) { ++released; });
        texture->Dispose();
        EXPECT_TRUE(texture->IsDisposed());
        EXPECT_TRUE(texture->NativeTexture().IsNull());
        // Destruction waits for the frame: right after Dispose the engine texture is still alive
        // under each method, and only the step below makes the difference.
        EXPECT_TRUE(native.Alive());
        engine::Player::Step(1.0f / 60);
        EXPECT_EQ(native.Alive(), c.aliveAfterFrame);
        // Disposed: a second dispose, reloads and the release event do nothing.
        texture->Dispose();
        // A reload must not bring a disposed texture back to life.
        texture->Reload(make(2, 2));
        EXPECT_TRUE(texture->NativeTexture().IsNull());
        texture->AddRef();
        texture->ReleaseRef();
        EXPECT_EQ(released, 0);
    }
}

}  // namespace
}  // namespace ui

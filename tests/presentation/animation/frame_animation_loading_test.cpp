/*
 * Checks how frame assets get their frames from a packed catalogue. A frame asset created without
 * frames joins the manager's waiting list; TryLoadAssets starts a batch, and the manager's updates
 * then start the loads one by one. The asset manager's updates complete them, which fills the
 * frames from a data asset. Starting and finishing are separate moments: Request() shows the
 * first, FrameCount the second. The tests also follow the reference count of a load that two frame
 * assets share.
 */
#include <string>

#include "presentation/animation/frame_animation.h"
#include "presentation/animation/frame_animation_manager.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "tests/assets/asset_fixture.h"

namespace {

using Tovik::FrameAnimation;
using Tovik::FrameAnimationAsset;
using Tovik::FrameAnimationDataAsset;
using Tovik::FrameAnimationManager;

// The pixels do not matter here, only the size: the tests recognise the images by their width. The
// texture is needed just for encoding and is destroyed at once.
std::string Png(int width, int height) {
    auto texture = engine::Object::Make<engine::Texture2D>(width, height);
    auto bytes = engine::EncodeToPNG(*texture);
    engine::Object::DestroyImmediate(texture);
    return std::string(bytes.begin(), bytes.end());
}

// Frame data assets in a packed catalogue, loaded through the asset manager; a frame runs the
// manager's update first, then the asset manager's, as the start-up component does.
class FrameLoadingTest : public assets_test::AssetTest {
protected:
    void SetUp() override {
        // The catalogue's "type" names must be known before any asset of these types is loaded.
        FrameAnimation::RegisterAuthoredTypes();
        FrameAnimationManager::Destroy();
        // With this prefix, Create("walk") loads from the address "FA/walk" listed in the
        // catalogue.
        FrameAnimationAsset::AssetPrefix = "FA/";
        AssetTest::SetUp();
    }
    void TearDown() override {
        engine::Object::DestroyAll();
        FrameAnimationManager::Destroy();
        FrameAnimationAsset::AssetPrefix.clear();
        AssetTest::TearDown();
    }
    void AddContent() override {
        Add("content.json", R"({"labels": {"JavaScripts": ["Scripts/"]},
            "addresses": {"Anim/walk.asset": "FA/walk", "Anim/run.asset": "FA/run", "Anim/odd.asset": "FA/odd"}})");
        Add("Img/a.png", Png(2, 3));
        Add("Img/b.png", Png(4, 1));
        Add("Anim/walk.asset", R"({"type": "FrameAnimationDataAsset",
            "fields": {"Frames": [{"asset": "Img/a.png"}, {"asset": "Img/b.png"}]}})");
        Add("Anim/run.asset", R"({"type": "FrameAnimationDataAsset",
            "fields": {"Frames": [{"asset": "Img/b.png"}, {"asset": "Img/a.png"}, {"asset": "Img/b.png"}]}})");
        Add("Anim/odd.asset", R"({"type": "FrameAnimationAsset", "fields": {"FrameInterval": 3}})");
    }
    static FrameAnimationManager& Manager() { return *FrameAnimationManager::Instance(); }
    static void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::Player::Step(1.0f / 60.0f);
            Manager().Update();
            Tovik::AssetManager::Update();
        }
    }
    // Twenty updates are ample for loads already started to complete; the tests check the results
    // only after this.
    static void Settle() { Tick(20); }
};

TEST_F(FrameLoadingTest, ABatchLoadsOneAssetEveryFewUpdatesAndPassesRemovedEntries) {
    auto walk = FrameAnimationAsset::Create("walk");
    auto ghost = FrameAnimationAsset::Create("ghost");
    auto run = FrameAnimationAsset::Create("run");
    // This one is created with a frame, so it does not join the list: four assets exist, but three
    // wait.
    auto complete = FrameAnimationAsset::Create("complete", {engine::Sprite::Create(engine::Object::Make<engine::Texture2D>(1, 1), {0, 0, 1, 1})});
    EXPECT_EQ(Manager().WaitCount(), 3u);
    // Adding an asset that already waits changes nothing.
    Manager().AddWaitLoaded(walk);
    EXPECT_EQ(Manager().WaitCount(), 3u);
    Manager().RemoveWaitLoaded(ghost);
    // It was not waiting, so this removal must be harmless.
    Manager().RemoveWaitLoaded(complete);

    int allLoaded = 0, allLoadedAt = 0, update = 0;
    Manager().OnLoadAllAssets = [&] {
        ++allLoaded;
        allLoadedAt = update;
        EXPECT_EQ(run->FrameCount, 0);  // its load has only started
        // A handler set from inside the handler is neither called nor kept: allLoaded stays 1 and
        // the field ends up empty.
        Manager().OnLoadAllAssets = [&] { ++allLoaded; };
    };
    ASSERT_TRUE(Manager().TryLoadAssets());
    // A second batch is refused while one is running.
    EXPECT_FALSE(Manager().TryLoadAssets());
    int walkAt = 0, runAt = 0;
    // The loop runs one update past the expected end at 13, so a late second call of the handler
    // would show. The handler reads this same counter to record when it ran.
    for (update = 1; update <= 14; ++update) {
        Tick();
        if (!walkAt && walk->Request()) walkAt = update;
        if (!runAt && run->Request()) runAt = update;
    }
    EXPECT_EQ(walkAt, 6);
    EXPECT_EQ(runAt, 13);
    EXPECT_EQ(allLoaded, 1);
    EXPECT_EQ(allLoadedAt, 13);
    EXPECT_FALSE(ghost->Request());
    EXPECT_FALSE(Manager().IsLoading());
    EXPECT_EQ(Manager().WaitCount(), 0u);
    EXPECT_FALSE(Manager().TryLoadAssets());
    EXPECT_FALSE(Manager().OnLoadAllAssets);

    Settle();
    ASSERT_EQ(walk->FrameCount, 2);
    ASSERT_EQ(run->FrameCount, 3);
    // The frames are the data asset's own array, and the sprites come from the textures.
    auto data = walk->Request()->Asset().As<FrameAnimationDataAsset>();
    ASSERT_TRUE(data);
    // Comparing addresses shows that the frames are shared with the data asset, not copied.
    EXPECT_EQ(&walk->Frames(), &data->Frames);
    // The first image is 2 pixels wide, and 0.02 units means 100 pixels to a unit.
    EXPECT_EQ(walk->Frames()[0]->Size().x, 0.02f);
    EXPECT_EQ(walk->Frames()[1]->TextureRect().width, 4.0f);

    // An animation playing the waiting asset shows the frames once they arrived.
    auto object = engine::SceneObject::Create("Leaf");
    object->AddComponent<engine::SpriteRenderer>();
    auto animation = object->AddComponent<FrameAnimation>();
    animation->AnimationAsset = run;
    animation->Play(true);
    EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->GetSprite(), run->Frames()[0]);
}

TEST_F(FrameLoadingTest, AssetsAddedDuringABatchJoinItAndAFailedLoadLeavesNoFrames) {
    // With an interval of 1, three updates are enough to start all three loads, including the two
    // added after the batch began.
    Manager().LoadFrameInterval = 1;
    auto walk = FrameAnimationAsset::Create("walk");
    ASSERT_TRUE(Manager().TryLoadAssets());
    auto missing = FrameAnimationAsset::Create("missing");
    auto odd = FrameAnimationAsset::Create("odd");  // its address holds a frame asset, not frame data
    int allLoaded = 0;
    Manager().OnLoadAllAssets = [&] { ++allLoaded; };
    Tick(3);
    EXPECT_EQ(allLoaded, 1);
    EXPECT_TRUE(walk->Request() && missing->Request() && odd->Request());
    Settle();
    EXPECT_EQ(walk->FrameCount, 2);
    // No address "FA/missing" exists, so the load itself fails. For "odd" the address exists but
    // holds the wrong type; both end without frames.
    EXPECT_EQ(missing->FrameCount, 0);
    EXPECT_FALSE(missing->Request()->Succeed());
    EXPECT_EQ(odd->FrameCount, 0);
    // The loaded frame asset itself has no frames: it waits in the list for the next batch.
    EXPECT_EQ(Manager().WaitCount(), 1u);
}

TEST_F(FrameLoadingTest, DestroyingAFrameAssetGivesItsReferenceBack) {
    auto walk = FrameAnimationAsset::Create("walk");
    auto twin = FrameAnimationAsset::Create("walk");
    walk->Load();
    twin->Load();
    walk->Load();  // a second start changes nothing
    auto request = walk->Request();
    ASSERT_TRUE(request);
    EXPECT_EQ(twin->Request(), request);  // one shared load per address
    // One reference per frame asset: the repeated Load added none, and the local handle held by
    // this test is not counted either.
    EXPECT_EQ(request->RefCount(), 2);

    // Destroyed while the load runs: the reference is back at once, the completion changes nothing.
    ASSERT_EQ(request->CompletedCount(), 2u);
    engine::Object::DestroyImmediate(twin);
    EXPECT_EQ(request->CompletedCount(), 1u);
    EXPECT_EQ(request->RefCount(), 1);
    // The handle still reaches the destroyed object through Get(), which lets the test look at its
    // fields.
    EXPECT_FALSE(twin.Get()->Request());
    Settle();
    EXPECT_EQ(walk->FrameCount, 2);
    EXPECT_EQ(twin.Get()->FrameCount, 0);

    engine::Object::DestroyImmediate(walk);
    EXPECT_EQ(request->RefCount(), 0);
    // A waiting asset that is destroyed leaves the list as well.
    Manager().LoadFrameInterval = 1;
    ASSERT_TRUE(Manager().TryLoadAssets());
    // This batch runs off what walk and twin left in the list, so the count below is that of the
    // new asset alone.
    Tick(3);
    auto waiting = FrameAnimationAsset::Create("run");
    EXPECT_EQ(Manager().WaitCount(), 1u);
    engine::Object::DestroyImmediate(waiting);
    // The only waiting asset has been destroyed, yet a batch still starts; it passes the removed
    // entry without loading it.
    ASSERT_TRUE(Manager().TryLoadAssets());
    Tick(2);
    EXPECT_FALSE(waiting.Get()->Request());
}

}  // namespace

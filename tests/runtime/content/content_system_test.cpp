/*
 * Checks the life of content operations against a small packed folder: start, completion on a
 * frame, handlers, results, errors and release. The fixture packs scripts, one good picture and
 * one broken one, then starts the system on the local catalogue. Tests request content, call
 * ContentSystem::Update directly, through PumpUntilDone or through the player, and then inspect
 * the handle. Two things recur: handlers run during an update and not inside the call that adds
 * them, and the last release of a handle unloads what it held. The file also supplies the PNG
 * encoder that the shared fixture header declares.
 */
#include "runtime/content/content_system.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "content_fixture.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/task.h"
#include "runtime/engine/texture.h"

namespace content_test {

std::string PngOf(int width, int height, std::uint8_t red) {
    // All bytes start at 255 and the loop then overwrites each fourth one from index 0, the red
    // channel. For 2 x 3 pixels that is 24 bytes, with red at 0, 4, 8 and so on up to 20.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red;
    std::string out;
    // stb passes the encoded bytes to the callback, which appends them to the string reached
    // through the context pointer. The last argument is the row stride in bytes, four per pixel
    // with no padding.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

}  // namespace content_test

namespace content {
namespace {

using content_test::PumpUntilDone;
using content_test::PngOf;

// Gives each test a freshly packed folder and a started system. All files must be added before
// PackAndStart, since packing reads the folder once and the catalogue lists just what was there.
class ContentSystemTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The label is given by a path prefix, so both files under Scripts/ belong to it and the
        // textures do not.
        Add("content.json", R"({"labels": {"JavaScripts": ["Scripts/"]}})");
        Add("Scripts/a.js.txt", "alpha");
        Add("Scripts/b.js.txt", "beta");
        Add("Textures/red.png", PngOf(2, 3, 200));
        // Packing accepts this file although it is no image; the fault shows up when a load tries
        // to decode it.
        Add("Textures/broken.png", "PNG? no");
        PackAndStart();
    }
};

TEST_F(ContentSystemTest, LoadCompletesOnALaterFrameAndTheLastReleaseUnloads) {
    auto handle = ContentSystem::LoadAsset<TextAsset>("Scripts/a.js.txt");
    int calls = 0;
    handle.AddCompleted([&](const OperationHandle& done) {
        ++calls;
        EXPECT_EQ(done, handle);
        EXPECT_EQ(done.Status(), OperationStatus::Succeeded);
    });
    // Before the first update the handle is valid but not done, has no result, and its handler has
    // not run.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), OperationStatus::None);
    EXPECT_FALSE(handle.Result().has_value());
    EXPECT_EQ(calls, 0);

    // A return of 1 means the load finished within the first update, not merely within the bound.
    ASSERT_EQ(PumpUntilDone(handle), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
    auto asset = handle.ResultAs<AssetRef>().As<TextAsset>();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Name(), "a.js");
    EXPECT_EQ(asset->Text(), "alpha");
    EXPECT_EQ(handle.DebugName(), "LoadAsset Scripts/a.js.txt (TextAsset)");

    // The count goes from 1 to 2, so the first Release below leaves the asset alive and the second
    // one unloads it along with its bundle.
    handle.Acquire();
    EXPECT_EQ(handle.ReferenceCount(), 2);
    handle.Release();
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(asset.Alive());
    handle.Release();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_FALSE(asset.Alive());
    EXPECT_EQ(ContentSystem::LoadedAssetCount(), 0u);
    EXPECT_EQ(ContentSystem::LoadedBundleCount(), 0u);
    // One more frame after the unload shows that the handler is not called a second time.
    ContentSystem::Update();
    EXPECT_EQ(calls, 1);
}

TEST_F(ContentSystemTest, LoadsOfOneAssetShareItUntilBothAreReleased) {
    auto first = ContentSystem::LoadAsset<TextAsset>("Scripts/b.js.txt");
    auto second = ContentSystem::LoadAsset<TextAsset>("Scripts/b.js.txt");
    // Only the first handle is watched; the second has to be finished by the same frames.
    PumpUntilDone(first);
    ASSERT_TRUE(second.IsDone());
    auto asset = first.ResultAs<AssetRef>();
    EXPECT_EQ(asset, second.ResultAs<AssetRef>());
    EXPECT_EQ(ContentSystem::LoadedBundleCount(), 1u);
    // Each load holds its own reference, so the asset outlives the first release and goes with the
    // second.
    first.Release();
    EXPECT_TRUE(asset.Alive());
    second.Release();
    EXPECT_FALSE(asset.Alive());
}

TEST_F(ContentSystemTest, LabelLoadGivesEveryAssetInCatalogueOrder) {
    auto handle = ContentSystem::LoadAssets("JavaScripts", typeid(TextAsset));
    ASSERT_EQ(PumpUntilDone(handle), 1);
    // The list is copied out of the handle, so its references can still be tested for life after
    // the release below.
    auto list = handle.ResultAs<AssetList>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].As<TextAsset>()->Text(), "alpha");
    EXPECT_EQ(list[1].As<TextAsset>()->Text(), "beta");
    handle.Release();
    EXPECT_FALSE(list[0].Alive());
}

TEST_F(ContentSystemTest, TextureIsDecodedAndABrokenImageFailsClearly) {
    auto good = ContentSystem::LoadAsset<engine::Texture2D>("Textures/red.png");
    auto bad = ContentSystem::LoadAsset<engine::Texture2D>("Textures/broken.png");
    // Pumping for the good load must finish the bad one too, which shows that a decode failure
    // does not hold up its neighbour.
    PumpUntilDone(good);
    auto texture = good.ResultAs<AssetRef>().As<engine::Texture2D>();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixel(0, 0).r, 200);
    EXPECT_EQ(texture->Name(), "red");

    ASSERT_TRUE(bad.IsDone());
    EXPECT_EQ(bad.Status(), OperationStatus::Failed);
    EXPECT_NE(bad.Error().find("'Textures/broken.png' is not a PNG or JPEG image"), std::string::npos) << bad.Error();
    EXPECT_FALSE(bad.Result().has_value());
    good.Release();
    bad.Release();
    // A failed load must give back its bundle as well, so nothing is left once both handles are
    // released.
    EXPECT_EQ(ContentSystem::LoadedBundleCount(), 0u);
}

// Covers an unknown address, a known address of the wrong type and an unknown label. The picture
// exists, but asking for it as a TextAsset counts as not found. Each failure must wait for the
// next update, carry its message in the handle and also reach the log.
TEST_F(ContentSystemTest, FailuresReachHandlersOnALaterFrameWithAClearText) {
    engine::LogCapture log;
    struct Case {
        OperationHandle handle;
        const char* message;
    } cases[] = {
        {ContentSystem::LoadAsset<TextAsset>("Nowhere/none.txt"), "no content at the key 'Nowhere/none.txt' of type TextAsset"},
        {ContentSystem::LoadAsset<TextAsset>("Textures/red.png"), "no content at the key 'Textures/red.png' of type TextAsset"},
        {ContentSystem::LoadAssets("NoLabel", typeid(TextAsset)), "no content at the key 'NoLabel'"},
    };
    int failed = 0;
    // Each handler adds 1 if its operation failed, so three failing cases bring the count from 0
    // to 3 in a single update.
    for (auto& c : cases)
        c.handle.AddCompleted([&](const OperationHandle& h) { failed += h.Status() == OperationStatus::Failed; });
    EXPECT_EQ(failed, 0);
    ContentSystem::Update();
    EXPECT_EQ(failed, 3);
    for (auto& c : cases) {
        EXPECT_TRUE(c.handle.IsDone());
        EXPECT_NE(c.handle.Error().find(c.message), std::string::npos) << c.handle.Error();
        EXPECT_TRUE(log.Contains(c.message));
        c.handle.Release();
    }
}

TEST_F(ContentSystemTest, TamperedLocalBundleIsNeverUsed) {
    auto file = Out() / "scripts.bundle";
    auto bytes = content_test::ReadText(file);
    // Flipping one bit of the last byte keeps the file size unchanged, so only the hash comparison
    // can notice it.
    bytes[bytes.size() - 1] ^= 1;
    content_test::WriteFile(file, bytes);
    auto handle = ContentSystem::LoadAsset<TextAsset>("Scripts/a.js.txt");
    PumpUntilDone(handle);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_NE(handle.Error().find("does not match the SHA-256 of its catalogue"), std::string::npos) << handle.Error();
    handle.Release();

    // Half the bytes gives a wrong size, which is reported with a different message from a wrong
    // hash.
    content_test::WriteFile(file, bytes.substr(0, bytes.size() / 2));
    auto truncated = ContentSystem::LoadAsset<TextAsset>("Scripts/a.js.txt");
    PumpUntilDone(truncated);
    EXPECT_NE(truncated.Error().find("where its catalogue gives"), std::string::npos) << truncated.Error();
    truncated.Release();
}

TEST_F(ContentSystemTest, HandlersAddedAfterCompletionRunAtTheNextFrameOnce) {
    auto handle = ContentSystem::LoadAsset<TextAsset>("Scripts/a.js.txt");
    PumpUntilDone(handle);
    int calls = 0;
    handle.AddCompleted([&](const OperationHandle&) { ++calls; });
    // AddCompleted returns an id for RemoveCompleted. Had the removed handler run, the count would
    // be 101 and not 1.
    int removed = handle.AddCompleted([&](const OperationHandle&) { calls += 100; });
    handle.RemoveCompleted(removed);
    EXPECT_EQ(calls, 0);
    ContentSystem::Update();
    EXPECT_EQ(calls, 1);
    // A second update proves that a late handler is used up by its one call.
    ContentSystem::Update();
    EXPECT_EQ(calls, 1);
    handle.Release();
}

TEST_F(ContentSystemTest, ReleasedBeforeCompletionRunsNoHandlerAndFreesEverything) {
    auto handle = ContentSystem::LoadAsset<TextAsset>("Scripts/a.js.txt");
    int calls = 0;
    handle.AddCompleted([&](const OperationHandle&) { ++calls; });
    // This is the only reference, so the operation ends here and the next update has no handler to
    // call and no asset to keep.
    handle.Release();
    ContentSystem::Update();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ContentSystem::LoadedAssetCount(), 0u);
    // A released handle cannot be revived: Acquire throws, while an extra Release only logs.
    EXPECT_THROW(handle.Acquire(), ContentException);
    engine::LogCapture log;
    handle.Release();  // once too often: a warning, nothing else
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

// Traces two loads over three frames. Update 1 finishes the first load, and its handler starts the
// second. Update 2 finishes the second, so secondDoneAt becomes 2; a value of 1 would mean that
// new work was completed inside the frame that started it.
TEST_F(ContentSystemTest, LoadStartedByAHandlerCompletesOnALaterFrame) {
    auto first = ContentSystem::LoadAsset<TextAsset>("Scripts/a.js.txt");
    OperationHandle second;
    int frame = 0, secondDoneAt = 0;
    first.AddCompleted([&](const OperationHandle&) {
        second = ContentSystem::LoadAsset<TextAsset>("Scripts/a.js.txt");
        second.AddCompleted([&](const OperationHandle&) { secondDoneAt = frame; });
        // Thrown last, after the second load and its handler are in place, so the test also shows
        // that the exception does not undo them.
        throw std::runtime_error("a handler that fails");  // logged; the frame goes on
    });
    engine::LogCapture log;
    for (frame = 1; frame <= 3; ++frame) ContentSystem::Update();
    EXPECT_EQ(secondDoneAt, 2);
    EXPECT_TRUE(log.Contains("a handler that fails"));
    first.Release();
    second.Release();
}

// Awaits a load from a task on a component. The test does not call ContentSystem::Update, so the
// load can finish only if the player's steps drive the content system.
TEST_F(ContentSystemTest, TaskWaitsForALoadDrivenByThePlayer) {
    // The handle is a member so that it stays reachable while the task is suspended and its result
    // can be read after resuming.
    struct Waiter : engine::Component {
        OperationHandle handle;
        std::string text;
        engine::Task Wait() {
            co_await *handle.Get();
            text = handle.ResultAs<AssetRef>().As<TextAsset>()->Text();
        }
    };
    auto object = engine::SceneObject::Create("Waiter");
    auto waiter = object->AddComponent<Waiter>();
    waiter->handle = ContentSystem::LoadAsset<TextAsset>("Scripts/b.js.txt");
    waiter->StartTask(waiter->Wait());
    // Stops as soon as the text arrives and gives up after five steps, so a task that does not
    // resume fails the check below instead of hanging.
    for (int frame = 0; frame < 5 && waiter->text.empty(); ++frame) engine::Player::Step(1.0f / 60);
    EXPECT_EQ(waiter->text, "beta");
    waiter->handle.Release();
}

TEST_F(ContentSystemTest, LocationsAreKnownAtOnceAndAnnouncedLater) {
    auto handle = ContentSystem::LoadResourceLocations("JavaScripts", typeid(TextAsset));
    // Looking up locations needs no frame, so the result is there at once, yet a handler added now
    // still waits for the next update.
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.ResultAs<LocationList>().size(), 2u);
    EXPECT_EQ(handle.ResultAs<LocationList>()[0]->ResourceTypeKey(), std::type_index(typeid(TextAsset)));
    int calls = 0;
    handle.AddCompleted([&](const OperationHandle&) { ++calls; });
    EXPECT_EQ(calls, 0);
    ContentSystem::Update();
    EXPECT_EQ(calls, 1);
    handle.Release();

    auto none = ContentSystem::LoadResourceLocations("nothing");
    // An unknown key succeeds with an empty list here, whereas loading an asset by an unknown key
    // fails.
    EXPECT_EQ(none.Status(), OperationStatus::Succeeded);
    EXPECT_TRUE(none.ResultAs<LocationList>().empty());
    none.Release();
}

TEST_F(ContentSystemTest, AutoReleasedCatalogueLoadAddsALocatorThatCanBeRemoved) {
    auto packed = Out() / "catalog.json";
    // The second argument asks for automatic release, so the handle is already invalid after the
    // update that completes it. The result must therefore be taken inside the handler.
    auto handle = ContentSystem::LoadCatalog(packed.string(), true);
    std::shared_ptr<ResourceLocator> locator;
    handle.AddCompleted([&](const OperationHandle& h) { locator = h.ResultAs<std::shared_ptr<ResourceLocator>>(); });
    ContentSystem::Update();
    EXPECT_FALSE(handle.IsValid());
    ASSERT_TRUE(locator);
    ASSERT_EQ(ContentSystem::ResourceLocators().size(), 2u);
    LocationList found;
    ContentSystem::Locate("Scripts/a.js.txt", AnyType(), found);
    // The same catalogue is now registered twice, once from the start and once from this load, so
    // one address yields two locations.
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(ContentSystem::RemoveResourceLocator(locator));
    // Removing the same locator again finds nothing and returns false.
    EXPECT_FALSE(ContentSystem::RemoveResourceLocator(locator));
    ContentSystem::ClearResourceLocators();
    EXPECT_TRUE(ContentSystem::ResourceLocators().empty());

    auto missing = ContentSystem::LoadCatalog((Out() / "nope.json").string());
    PumpUntilDone(missing);
    EXPECT_NE(missing.Error().find("cannot load the catalogue"), std::string::npos);
    missing.Release();
}

TEST_F(ContentSystemTest, BundleLoadGivesTheBundleAndLocalContentNeedsNoDownload) {
    // A bundle is loaded like an asset, with the bundle's name as its key.
    auto handle = ContentSystem::LoadAsset<BundleResource>("textures");
    PumpUntilDone(handle);
    auto bundle = handle.ResultAs<AssetRef>().As<BundleResource>();
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->GetBundle()->Contains("Textures/red.png"));
    handle.Release();

    auto size = ContentSystem::GetDownloadSize({"JavaScripts", "textures"});
    EXPECT_FALSE(size.IsDone());
    PumpUntilDone(size);
    // These bundles come from the local catalogue, so there are zero bytes to download even with
    // nothing loaded.
    EXPECT_EQ(size.ResultAs<std::int64_t>(), 0);
    size.Release();

    auto providers = ContentSystem::ResourceProviders();
    // Providers are exposed as base pointers, so the catalogue provider is found by its dynamic
    // type.
    auto catalogProvider = std::find_if(providers.begin(), providers.end(), [](ResourceProvider* p) {
        return dynamic_cast<ContentCatalogProvider*>(p) != nullptr;
    });
    ASSERT_NE(catalogProvider, providers.end());
}

}  // namespace
}  // namespace content

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/ui_loaders/asset_ui_loader.h"
#include "presentation/ui_loaders/asset_ui_loader_3d.h"
#include "runtime/engine/log.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/ui/package.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using Tovik::AssetManager;
using Tovik::AssetUiLoader;
using Tovik::AssetUiLoader3D;
using Tovik::SkeletonDataType;

std::string png(int width, int height, engine::Color8 colour) {
    auto texture = engine::Object::Make<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, colour);
    auto bytes = engine::EncodeToPNG(*texture);
    engine::Object::DestroyImmediate(texture);
    return {bytes.begin(), bytes.end()};
}

// Pictures and two skeletons in a packed catalogue, loaded through the asset manager.
class AssetUiLoaderTest : public assets_test::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        ui::Package::RemoveAllPackages();
        log = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        log.reset();
        ui::Package::RemoveAllPackages();
        AssetTest::TearDown();
        engine::Object::DestroyAll();
    }
    void AddContent() override {
        Add("Pictures/a.png", png(4, 2, {200, 0, 0, 255}));
        Add("Pictures/b.png", png(2, 2, {0, 200, 0, 255}));
        Add("Pictures/c.png", png(2, 2, {0, 0, 200, 255}));
        Add("Pictures/d.png", png(2, 2, {0, 0, 200, 255}));
        Add("Pictures/e.png", png(2, 2, {0, 0, 200, 255}));
        for (const char* name : {"Hero/hero", "Cook/cook", "Chef/chef"}) {
            const std::string p = name;
            Add(p + ".png", png(16, 16, {30, 60, 90, 255}));
            Add(p + ".atlas.json", R"({"pages": [{"texture": {"asset": ")" + p + R"(.png"}}],
                "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 4, "height": 4}}})");
            Add(p + ".skeleton.json", skeleton_test::TinySkeleton);
            Add(p + ".skeleton-data.json", R"({"skeleton": {"asset": ")" + p + R"(.skeleton.json"}, "atlas": {"asset": ")" +
                                               p + R"(.atlas.json"}})");
        }
    }

    // References on the request of an address and type in the dynamic table; 0 when none is filed.
    static int Refs(const std::string& key, Tovik::TypeKey type = typeid(engine::Texture2D)) {
        const auto* entry = AssetManager::FindEntry(key, true);
        if (!entry) return 0;
        for (const auto& filed : entry->Entries())
            if (filed.first == type) return filed.second->RefCount();
        return 0;
    }
    static int SkeletonRefs(const std::string& key) { return Refs(key, typeid(SkeletonDataType)); }
    // Warnings and errors logged since the test started.
    int Complaints() const {
        int n = 0;
        for (const auto& e : log->Entries())
            if (e.type != engine::LogType::Log) {
                ADD_FAILURE() << e.message;
                ++n;
            }
        return n;
    }
    static std::string Playing(const ui::Loader3D& loader, int track = 0) {
        auto* entry = loader.SkeletonAnimation()->GetAnimationState()->GetCurrent(track);
        return entry ? entry->GetAnimation()->GetName() : "";
    }

    std::unique_ptr<engine::LogCapture> log;
};

TEST_F(AssetUiLoaderTest, ALoadedAssetShowsInsideTheCallAndTheSameAddressTakesNothing) {
    auto held = Loaded("Pictures/a.png", typeid(engine::Texture2D));
    auto loader = std::make_shared<AssetUiLoader>();
    loader->SetUrl("Pictures/a.png");
    ASSERT_TRUE(loader->GetTexture());
    EXPECT_EQ(loader->GetTexture()->NativeTexture(), held->Asset());
    EXPECT_EQ(loader->GetTexture()->AssetUrl, "Pictures/a.png");
    EXPECT_EQ(loader->GetTexture()->GetDestroyMethod(), ui::DestroyMethod::None);
    EXPECT_EQ(loader->Content()->GetTexture(), loader->GetTexture());
    EXPECT_EQ(loader->ExternalAsset(), held->Asset());
    EXPECT_EQ(Refs("Pictures/a.png"), 2);
    loader->SetUrl("Pictures/a.png");
    Frame(3);
    EXPECT_EQ(Refs("Pictures/a.png"), 2);
    held->DecRef();
    loader->Dispose();
    EXPECT_EQ(Complaints(), 0);
}

TEST_F(AssetUiLoaderTest, ClearingGivesBackOneReferenceAndTheNextLoadRefillsTheSameTexture) {
    auto loader = std::make_shared<AssetUiLoader>();
    loader->SetUrl("Pictures/a.png");
    EXPECT_FALSE(loader->GetTexture());
    EXPECT_EQ(Refs("Pictures/a.png"), 1);
    Frame(3);
    auto texture = loader->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->RefCount(), 1);
    EXPECT_EQ(texture->OnRelease().Count(), 1u);
    EXPECT_EQ(Refs("Pictures/a.png"), 1);

    // FreeExternal runs from the clear and again from the release event; one reference goes back.
    loader->SetUrl("");
    EXPECT_EQ(Refs("Pictures/a.png"), 0);
    EXPECT_EQ(AssetManager::QueuedCount(), 1);
    EXPECT_EQ(texture->AssetUrl, "");
    EXPECT_FALSE(loader->ExternalAsset());

    loader->SetUrl("Pictures/b.png");
    Frame(3);
    EXPECT_EQ(loader->GetTexture(), texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->AssetUrl, "Pictures/b.png");
    EXPECT_EQ(texture->OnRelease().Count(), 1u);
    EXPECT_EQ(Refs("Pictures/b.png"), 1);

    // Disposing gives the reference back and disposes the texture object, not the engine texture.
    auto native = texture->NativeTexture();
    loader->Dispose();
    EXPECT_EQ(Refs("Pictures/b.png"), 0);
    EXPECT_TRUE(texture->IsDisposed());
    Frame();
    EXPECT_TRUE(native.Alive());
    Frame(Tovik::AssetRequest::DefaultDelayReleaseTick + 2);
    const auto* entry = AssetManager::FindEntry("Pictures/b.png", true);
    EXPECT_TRUE(!entry || entry->Empty());
    EXPECT_EQ(Complaints(), 0);
}

TEST_F(AssetUiLoaderTest, PendingLoadsOfOlderAddressesGiveTheirReferencesBack) {
    auto loader = std::make_shared<AssetUiLoader>();
    // A, then B before A completes.
    loader->SetUrl("Pictures/a.png");
    loader->SetUrl("Pictures/b.png");
    EXPECT_EQ(Refs("Pictures/a.png"), 1);
    EXPECT_EQ(Refs("Pictures/b.png"), 1);
    Frame(3);
    EXPECT_EQ(Refs("Pictures/a.png"), 0);
    EXPECT_EQ(Refs("Pictures/b.png"), 1);
    EXPECT_EQ(loader->GetTexture()->AssetUrl, "Pictures/b.png");
    loader->SetUrl("");

    // A, B, A on addresses not loaded before: both A loads share one request; the second completion
    // finds the asset shown.
    auto other = std::make_shared<AssetUiLoader>();
    other->SetUrl("Pictures/c.png");
    other->SetUrl("Pictures/d.png");
    other->SetUrl("Pictures/c.png");
    EXPECT_EQ(Refs("Pictures/c.png"), 2);
    Frame(3);
    EXPECT_EQ(Refs("Pictures/c.png"), 1);
    EXPECT_EQ(Refs("Pictures/d.png"), 0);
    EXPECT_EQ(other->GetTexture()->AssetUrl, "Pictures/c.png");

    // A completion for a loader that is gone gives its reference back too, and so does a loader that
    // goes without being disposed.
    auto gone = std::make_shared<AssetUiLoader>();
    gone->SetUrl("Pictures/e.png");
    EXPECT_EQ(Refs("Pictures/e.png"), 1);
    gone.reset();
    Frame(3);
    EXPECT_EQ(Refs("Pictures/e.png"), 0);
    gone = std::make_shared<AssetUiLoader>();
    gone->SetUrl("Pictures/e.png");
    ASSERT_TRUE(gone->GetTexture());
    EXPECT_EQ(Refs("Pictures/e.png"), 1);
    gone.reset();
    EXPECT_EQ(Refs("Pictures/e.png"), 0);
    loader->Dispose();
    other->Dispose();
    EXPECT_EQ(Refs("Pictures/b.png"), 0);
    EXPECT_EQ(Refs("Pictures/c.png"), 0);
}

TEST_F(AssetUiLoaderTest, ALoadThatBringsNothingFailsAndGivesItsReferenceBack) {
    auto loader = std::make_shared<AssetUiLoader>();
    loader->SetUrl("Pictures/none.png");
    Frame(3);
    EXPECT_TRUE(loader->LoadFailed());
    EXPECT_FALSE(loader->GetTexture());
    EXPECT_EQ(Refs("Pictures/none.png"), 0);
    // Retried when the address comes again.
    loader->SetUrl("");
    loader->SetUrl("Pictures/none.png");
    EXPECT_EQ(Refs("Pictures/none.png"), 1);
    Frame(3);
    EXPECT_EQ(Refs("Pictures/none.png"), 0);
    // A type the asset manager has no loader for fails inside the call with its error.
    loader->ExternalType = typeid(assets_test::AssetTest);
    EXPECT_THROW(loader->SetUrl("Pictures/a.png"), std::out_of_range);
    loader->Dispose();
}

TEST_F(AssetUiLoaderTest, SpritesShowTheirRegionAndAreGivenBackAsTheTypeTheyWereLoadedAs) {
    auto loader = std::make_shared<AssetUiLoader>();
    loader->ExternalType = typeid(engine::Sprite);
    loader->SetUrl("Pictures/a.png");
    Frame(3);
    ASSERT_TRUE(loader->GetTexture());
    auto sprite = loader->ExternalAsset().As<engine::Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(loader->GetTexture()->NativeTexture(), sprite->Texture());
    EXPECT_EQ(loader->GetTexture()->Region(), sprite->TextureRect());
    EXPECT_EQ(Refs("Pictures/a.png", typeid(engine::Sprite)), 1);

    // A script changes the type while the sprite shows: the release still names the sprite's type.
    loader->ExternalType = typeid(engine::Texture2D);
    loader->SetUrl("Pictures/b.png");
    EXPECT_EQ(Refs("Pictures/a.png", typeid(engine::Sprite)), 0);
    Frame(3);
    EXPECT_EQ(Refs("Pictures/b.png"), 1);
    EXPECT_EQ(loader->GetTexture()->Region(), (engine::Rect{0, 0, 2, 2}));
    loader->Dispose();
    EXPECT_EQ(Refs("Pictures/b.png"), 0);
    EXPECT_EQ(Complaints(), 0);
}

TEST_F(AssetUiLoaderTest, SkeletonsShowWithCopiedMaterialsAndTheirAnimationAndGoBackOnce) {
    auto loader = std::make_shared<AssetUiLoader3D>();
    loader->LoadAsset("Hero/hero.skeleton-data.json", "wave", true);
    EXPECT_EQ(SkeletonRefs("Hero/hero.skeleton-data.json"), 1);
    Frame(3);
    ASSERT_TRUE(loader->SkeletonAnimation());
    EXPECT_TRUE(loader->SkeletonAnimation()->CopyMaterials());
    EXPECT_EQ(loader->Content().AssetUrl, "Hero/hero.skeleton-data.json");
    EXPECT_EQ(Playing(*loader), "wave");
    EXPECT_TRUE(loader->SkeletonAnimation()->GetAnimationState()->GetCurrent(0)->Loop);
    EXPECT_EQ(loader->GetMaterials().size(), 1u);

    // Replacing a shown skeleton keeps the animation given with the new address.
    loader->LoadAsset("Cook/cook.skeleton-data.json", "idle", false);
    EXPECT_EQ(SkeletonRefs("Hero/hero.skeleton-data.json"), 0);
    Frame(3);
    ASSERT_TRUE(loader->SkeletonAnimation());
    EXPECT_EQ(Playing(*loader), "idle");
    EXPECT_EQ(SkeletonRefs("Cook/cook.skeleton-data.json"), 1);

    // The address already shown starts no load; its animation plays at once.
    loader->LoadAsset("Cook/cook.skeleton-data.json", "wave", false);
    EXPECT_EQ(SkeletonRefs("Cook/cook.skeleton-data.json"), 1);
    Frame();
    EXPECT_EQ(Playing(*loader), "wave");

    loader->SetUrl("");
    EXPECT_EQ(SkeletonRefs("Cook/cook.skeleton-data.json"), 0);
    EXPECT_FALSE(loader->SkeletonAnimation());
    EXPECT_EQ(loader->Content().AssetUrl, "");
    loader->Dispose();
    EXPECT_EQ(Complaints(), 0);
}

TEST_F(AssetUiLoaderTest, AnOlderSkeletonCompletingLateLeavesThePendingAnimation) {
    auto loader = std::make_shared<AssetUiLoader3D>();
    auto held = Loaded("Cook/cook.skeleton-data.json", typeid(SkeletonDataType));
    loader->SetUrl("Hero/hero.skeleton-data.json");
    // Cook is loaded already, so it shows inside the call, before Hero's completion comes.
    loader->LoadAsset("Cook/cook.skeleton-data.json", "wave", false);
    ASSERT_TRUE(loader->SkeletonAnimation());
    EXPECT_EQ(SkeletonRefs("Cook/cook.skeleton-data.json"), 2);
    Frame(3);
    EXPECT_EQ(SkeletonRefs("Hero/hero.skeleton-data.json"), 0);
    EXPECT_EQ(Playing(*loader), "wave");
    held->DecRef();

    // A, B, A on data not loaded before: the second A completion finds the data shown, plays what
    // is pending (nothing: the first showed it) and gives its reference back.
    loader->SetUrl("Chef/chef.skeleton-data.json");
    loader->SetUrl("Hero/hero.skeleton-data.json");
    loader->LoadAsset("Chef/chef.skeleton-data.json", "idle", true);
    EXPECT_EQ(SkeletonRefs("Chef/chef.skeleton-data.json"), 2);
    Frame(3);
    EXPECT_EQ(SkeletonRefs("Chef/chef.skeleton-data.json"), 1);
    EXPECT_EQ(SkeletonRefs("Hero/hero.skeleton-data.json"), 0);
    EXPECT_EQ(Playing(*loader), "idle");
    loader.reset();
    EXPECT_EQ(SkeletonRefs("Chef/chef.skeleton-data.json"), 0);
}

TEST_F(AssetUiLoaderTest, SkeletonsWithoutAnAssetAreNeverGivenBackAndReplaceExternalOnesCleanly) {
    auto loader = std::make_shared<AssetUiLoader3D>();
    loader->SetAnimation(0, "idle", true);  // nothing shows: nothing happens
    loader->SetUrl("Hero/hero.skeleton-data.json");
    Frame(3);
    auto own = Loaded("Cook/cook.skeleton-data.json", typeid(SkeletonDataType));
    auto data = own->Asset().As<SkeletonDataType>();

    // The external skeleton goes back the moment a package-free one takes its place.
    loader->SetSkeletonWithItem(data, 100, 50, {50, 50});
    EXPECT_EQ(SkeletonRefs("Hero/hero.skeleton-data.json"), 0);
    EXPECT_EQ(loader->Content().AssetUrl, "");
    ASSERT_TRUE(loader->ContentItem());
    EXPECT_EQ(loader->SkeletonAnimation()->GetSkeletonDataAsset(), data);
    loader->SetUrl("");
    loader->SetSkeletonWithItem(data, 100, 50, {50, 50});
    loader->Dispose();
    EXPECT_EQ(SkeletonRefs("Cook/cook.skeleton-data.json"), 1);  // only the test's own
    own->DecRef();
    EXPECT_EQ(Complaints(), 0);

    // A load that brings no skeleton data gives its reference back and leaves the loader empty.
    auto empty = std::make_shared<AssetUiLoader3D>();
    empty->LoadAsset("Nobody/none.skeleton-data.json", "idle", false);
    Frame(3);
    EXPECT_FALSE(empty->SkeletonAnimation());
    EXPECT_EQ(SkeletonRefs("Nobody/none.skeleton-data.json"), 0);
}

}  // namespace

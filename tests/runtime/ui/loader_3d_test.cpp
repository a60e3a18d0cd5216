/*
 * Checks a loader that shows skeletons from three sources: a package item, an external address
 * served by overridable hooks, and an asset handed over directly. Setting an address or an asset
 * releases the previous content, builds a skeleton object inside the loader's wrapper and places
 * it; a player step then lets animations take effect. A recording subclass logs the hook calls,
 * which shows whether content was released as external or as package content. Packages and the
 * player are static state, so the fixture resets both around each test.
 */
#include "runtime/ui/loader_3d.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/engine/log.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/player.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/package.h"
#include "tests/runtime/ui/ui_skeleton_fixture.h"

namespace ui {
namespace {

using nlohmann::json;

// External content is the tiny skeleton, shown at once, with every hook call recorded.
class RecordingLoader3D : public Loader3D {
public:
    // Holds "load" or "free" with the address, in call order. An empty list proves that the
    // content took the package path.
    std::vector<std::string> calls;
    // A different asset from the fixture's packaged one, so comparing references tells which
    // source is showing.
    engine::Ref<skeleton::SkeletonDataAsset> asset = ui_test::TinySkeletonAsset("external");

protected:
    void LoadExternal() override {
        calls.push_back("load " + Url());
        SetSkeleton(asset, 0, 0, {0, 0}, true);
        // The address is kept with the content so that the free hook can name what it releases
        // without relying on the loader's current Url().
        Content().AssetUrl = Url();
    }
    void FreeExternal() override {
        // The entry is written before the address is cleared, and the base call comes last to do
        // the base class's own release.
        calls.push_back("free " + Content().AssetUrl);
        Content().AssetUrl.clear();
        Loader3D::FreeExternal();
    }
};

class Loader3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        Package::RemoveAllPackages();
        packaged = ui_test::TinySkeletonAsset("packaged");
        // Both items are registered, but only "curtain" gets an asset from the callback below;
        // "lost" is a known item whose load fails. The size and anchor of "curtain" feed the
        // placement checks.
        const json description = {
            {"format", 1}, {"name", "Load"}, {"id", "ld01"},
            {"items", json::array({
                {{"id", "k0"}, {"name", "curtain"}, {"type", 9}, {"file", "curtain.skeleton-data.json"},
                 {"size", {200, 100}}, {"anchor", {100, 80}}},
                {{"id", "k1"}, {"name", "lost"}, {"type", 9}, {"file", "lost.skeleton-data.json"}},
            })}};
        const std::string text = description.dump();
        Package::AddPackage(std::vector<std::uint8_t>(text.begin(), text.end()), "",
                            [this](const std::string& name, const std::string&, std::type_index, DestroyMethod& method) {
                                // The fixture holds the asset and reuses it, so the package must
                                // not destroy it.
                                method = DestroyMethod::None;
                                // Matching the prefix accepts the name with or without its file
                                // extension.
                                return name.starts_with("curtain") ? engine::Ref<engine::Object>(packaged) : engine::Ref<engine::Object>();
                            });
    }
    void TearDown() override {
        // The package's callback captures the fixture, so the package has to go before the fixture
        // does.
        Package::RemoveAllPackages();
        engine::Player::Reset();
    }
    // Gives an empty name when the track plays nothing. The loader must be showing a skeleton,
    // since the component is used without a check.
    static std::string playing(const Loader3D& loader, int track = 0) {
        auto* entry = loader.SkeletonAnimation()->GetAnimationState()->GetCurrent(track);
        return entry ? entry->GetAnimation()->GetName() : "";
    }
    engine::Ref<skeleton::SkeletonDataAsset> packaged;
};

TEST_F(Loader3DTest, APackageSkeletonShowsInsideTheWrapperPlacedByAnchorAndFill) {
    auto loader = std::make_shared<RecordingLoader3D>();
    loader->SetSize(400, 300);
    loader->SetFill(FillType::Scale);
    loader->SetVerticalAlign(VertAlignType::Bottom);
    // Name and loop are set while the loader is empty; they are kept as settings and applied to
    // whatever skeleton arrives later.
    loader->SetAnimationName("idle");
    loader->SetLoop(true);
    loader->SetUrl("ui://Load/curtain");
    EXPECT_TRUE(loader->calls.empty());
    ASSERT_TRUE(loader->SkeletonAnimation());
    EXPECT_EQ(loader->SkeletonAnimation()->GetSkeletonDataAsset(), packaged);
    // Package content uses the asset's shared materials, while the external and directly set
    // skeletons in the tests below get their own copies.
    EXPECT_FALSE(loader->SkeletonAnimation()->CopyMaterials());
    EXPECT_EQ(loader->ContentItem(), Package::GetItemByURL("ui://Load/curtain"));

    // The wrapper hangs under the loader's display object, on its layer, with the skeleton inside.
    auto wrapper = loader->Content().GetSceneObject();
    EXPECT_EQ(wrapper->GetTransform()->Parent(), loader->Display().GetTransform());
    EXPECT_EQ(loader->Content().WrapTarget(), loader->SkeletonAnimation()->GetSceneObject());
    EXPECT_EQ(loader->SkeletonAnimation()->GetSceneObject()->Layer(), loader->Display().GetSceneObject()->Layer());
    // 200 x 100 scaled by 2 into 400 x 300, bottom-aligned: 100 design pixels down; the root at the
    // anchor (100, 80) of the item, 100 skeleton units a design pixel.
    EXPECT_EQ(wrapper->GetTransform()->LocalPosition(), (engine::Vector3{0, -100, 0}));
    // The scale is the smaller of 400 / 200 = 2 and 300 / 100 = 3. The content becomes 400 x 200,
    // and the 100 pixels left over are what bottom alignment puts above it.
    EXPECT_EQ(wrapper->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 1}));
    auto skeletonTransform = loader->SkeletonAnimation()->GetTransform();
    // The anchor stays in unscaled item pixels because the wrapper above already scales by 2. Its
    // y is negated because design coordinates run down and the engine's run up.
    EXPECT_EQ(skeletonTransform->LocalPosition(), (engine::Vector3{100, -80, 0}));
    EXPECT_EQ(skeletonTransform->LocalScale(), (engine::Vector3{Loader3D::PixelsPerUnit, Loader3D::PixelsPerUnit, 1}));

    // The animation name set before plays once the skeleton shows.
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(playing(*loader), "idle");
    loader->SetAnimationName("wave");
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(playing(*loader), "wave");

    // Package content is freed without the hook.
    auto object = loader->SkeletonAnimation()->GetSceneObject();
    // The object handle was taken before this, because the loader has no skeleton to ask once its
    // content is gone.
    loader->SetUrl("");
    EXPECT_TRUE(loader->calls.empty());
    EXPECT_FALSE(object.Alive());
    EXPECT_FALSE(loader->SkeletonAnimation());
    EXPECT_FALSE(loader->ContentItem());

    // Made for the skeleton item itself, as the object factory does.
    auto made = std::make_shared<Loader3D>();
    // The item must be set before construction, which takes the address, the size and the content
    // from it.
    made->SetPackageItem(Package::GetItemByURL("ui://Load/curtain"));
    made->ConstructFromResource();
    EXPECT_EQ(made->Url(), "ui://Load/curtain");
    EXPECT_EQ(made->Width(), 200);
    ASSERT_TRUE(made->SkeletonAnimation());
    EXPECT_EQ(made->SkeletonAnimation()->GetSkeletonDataAsset(), packaged);

    // The item exists but its asset does not, so the load fails and the loader is left without a
    // skeleton.
    loader->SetUrl("ui://Load/lost");
    EXPECT_TRUE(loader->LoadFailed());
    EXPECT_FALSE(loader->SkeletonAnimation());
    // The base class has no external source of its own, so an address outside a package fails
    // unless a subclass overrides the load hook.
    auto plain = std::make_shared<Loader3D>();
    plain->SetUrl("Skeletons/cook");
    EXPECT_TRUE(plain->LoadFailed());
}

TEST_F(Loader3DTest, SkeletonOperationsActOnTheShownSkeletonAndOnNothingOtherwise) {
    auto loader = std::make_shared<RecordingLoader3D>();
    // These direct operations are dropped while nothing is shown, unlike SetAnimationName, whose
    // value waits for the content.
    loader->SetAnimation(0, "wave", true);
    loader->Play("wave");
    loader->SetupPose();
    EXPECT_TRUE(loader->GetMaterials().empty());
    EXPECT_FALSE(loader->SkeletonAnimation());

    loader->SetUrl("Skeletons/external");
    ASSERT_TRUE(loader->SkeletonAnimation());
    // Nothing was remembered from the calls made while empty.
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(playing(*loader), "");

    loader->SetAnimation(1, "wave", false);
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(playing(*loader, 1), "wave");
    // Play uses track 0 and leaves "wave" on track 1, so both tracks are busy when the setup pose
    // is asked for and both must come out empty.
    loader->Play("idle");
    EXPECT_EQ(loader->SkeletonAnimation()->GetAnimationName(), "idle");
    loader->SetupPose();
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(playing(*loader, 0), "");
    EXPECT_EQ(playing(*loader, 1), "");

    // Cloned materials: the wrapper's array is the component's own copies.
    const auto materials = loader->GetMaterials();
    ASSERT_EQ(materials.size(), 1u);
    // The atlas page's material is the shared one; a copy can be changed without affecting other
    // users of the asset.
    EXPECT_FALSE(materials[0] == loader->asset->GetAtlas()->Pages()[0]->Material);
    EXPECT_EQ(materials, loader->SkeletonAnimation()->GetMeshRenderer()->SharedMaterials());

    // A stopped loader's skeleton does not advance; the colour tints it.
    loader->SetPlaying(false);
    // Stopping works by disabling the skeleton component, which keeps the skeleton in place.
    EXPECT_FALSE(loader->SkeletonAnimation()->Enabled());
    loader->SetColor({1, 0, 0, 1});
    loader->SetAlpha(0.5f);
    // The loader's alpha multiplies into the tint: 1 x 0.5 = 0.5, with the colour channels
    // unchanged.
    EXPECT_EQ(loader->SkeletonAnimation()->GetSkeleton()->Color, (engine::Color{1, 0, 0, 0.5f}));
}

TEST_F(Loader3DTest, SetSkeletonWithItemGivesExternalContentBackAndIsNeverFreedAsExternal) {
    auto loader = std::make_shared<RecordingLoader3D>();
    loader->SetUrl("Skeletons/external");
    // The external content has to go back through its hook, under its own address, before the new
    // skeleton takes its place.
    loader->SetSkeletonWithItem(packaged, 120, 60, {10, 20});
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"load Skeletons/external", "free Skeletons/external"}));
    // The loader makes an item of its own to mark the content as package content; it belongs to no
    // package.
    ASSERT_TRUE(loader->ContentItem());
    EXPECT_EQ(loader->ContentItem()->Type, PackageItemType::Skeleton);
    // Package descriptions store the type as a number, 9 in the fixture's JSON, so renumbering the
    // enumerator would break them.
    EXPECT_EQ(static_cast<int>(loader->ContentItem()->Type), 9);
    EXPECT_FALSE(loader->ContentItem()->GetPackage());
    ASSERT_TRUE(loader->SkeletonAnimation());
    EXPECT_EQ(loader->SkeletonAnimation()->GetSkeletonDataAsset(), packaged);
    EXPECT_TRUE(loader->SkeletonAnimation()->CopyMaterials());
    EXPECT_EQ(loader->SkeletonAnimation()->GetTransform()->LocalPosition(), (engine::Vector3{10, -20, 0}));

    // A second one reuses the item; clearing and disposing free it as package content.
    auto item = loader->ContentItem();
    loader->SetSkeletonWithItem(packaged, 120, 60, {0, 0});
    EXPECT_EQ(loader->ContentItem(), item);
    // The log stays at its two entries: releasing this skeleton must not reach the external free
    // hook, here or on disposal.
    loader->SetUrl("");
    EXPECT_EQ(loader->calls.size(), 2u);
    EXPECT_FALSE(loader->SkeletonAnimation());
    loader->SetSkeletonWithItem(packaged, 0, 0, {0, 0});
    auto object = loader->SkeletonAnimation()->GetSceneObject();
    loader->Dispose();
    EXPECT_EQ(loader->calls.size(), 2u);
    EXPECT_FALSE(object.Alive());
}

TEST_F(Loader3DTest, DisposeFreesExternalContentAndTheWrapper) {
    auto loader = std::make_shared<RecordingLoader3D>();
    loader->SetUrl("Skeletons/external");
    auto wrapper = loader->Content().GetSceneObject();
    auto object = loader->SkeletonAnimation()->GetSceneObject();
    loader->Dispose();
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"load Skeletons/external", "free Skeletons/external"}));
    EXPECT_FALSE(object.Alive());
    EXPECT_FALSE(wrapper.Alive());
    // A second disposal does nothing, and later requests are ignored: a count still at 2 means no
    // new load and no second free.
    loader->Dispose();
    loader->SetUrl("Skeletons/other");
    loader->SetSkeletonWithItem(packaged, 0, 0, {0, 0});
    EXPECT_EQ(loader->calls.size(), 2u);
    EXPECT_FALSE(loader->SkeletonAnimation());
}

TEST_F(Loader3DTest, DescriptionsSetTheMembersAndLoadTheAddressLast) {
    auto loader = std::make_shared<RecordingLoader3D>();
    // The address has to be applied after the other members, so that animation, loop, colour and
    // fill are in place when the skeleton appears.
    loader->SetupBeforeAdd(json{{"kind", "loader3d"}, {"name", "sp_curtain"}, {"width", 200}, {"height", 100},
                                {"url", "ui://Load/curtain"}, {"animation", "wave"}, {"loop", true},
                                {"color", {0, 1, 0, 1}}, {"align", "center"}, {"fill", "scaleFree"}, {"autoSize", false}});
    EXPECT_EQ(loader->AnimationName(), "wave");
    EXPECT_TRUE(loader->Loop());
    EXPECT_EQ(loader->Align(), AlignType::Center);
    EXPECT_EQ(loader->Fill(), FillType::ScaleFree);
    ASSERT_TRUE(loader->SkeletonAnimation());
    EXPECT_EQ(loader->SkeletonAnimation()->GetSkeleton()->Color, (engine::Color{0, 1, 0, 1}));
    // Advancing by zero applies the waiting animation without a player step and without moving
    // time on.
    loader->SkeletonAnimation()->Advance(0);
    EXPECT_EQ(playing(*loader), "wave");
}

}  // namespace
}  // namespace ui

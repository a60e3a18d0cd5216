/*
 * Checks how a loader lays out, loads, swaps and releases the picture it shows. The layout table
 * runs against ComputeLoaderLayout alone; the other tests drive real loaders through SetUrl,
 * SetTexture, SetupBeforeAdd and Dispose. A recording subclass stands in for external loading and
 * writes each hook call and texture release into one list, so the tests compare whole sequences
 * and not just end states. Package addresses are served by a small package built in memory over a
 * single atlas texture. Packages and the error sign address are static state, so the fixture
 * resets them before and after each test.
 */
#include "runtime/ui/loader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/ui/package.h"

namespace ui {
namespace {

using nlohmann::json;

// Works on plain numbers, without a loader object. For a 40 x 20 picture in a 100 x 80 loader the
// two factors are 100 / 40 = 2.5 and 80 / 20 = 4. Scale takes the smaller, giving 100 x 50 with
// (80 - 50) / 2 = 15 above it when centred. ScaleNoBorder takes the larger, giving 160 x 80, so
// centring yields a negative x: (100 - 160) / 2 = -30. Shrink only caps each factor at 1:
// ScaleFree in 20 x 40 has factors 0.5 and 2, which become 0.5 and 1.
TEST(LoaderLayoutTest, FillModesShrinkOnlyAndAlignment) {
    struct Case {
        FillType fill;
        bool shrinkOnly;
        AlignType align;
        VertAlignType valign;
        // The loader's size comes first, then the picture's; the rows are filled by position, so
        // the order of these fields matters.
        float w, h, sw, sh;
        LoaderLayout expected;
    } cases[] = {
        // A 100 x 50 loader showing a 40 x 20 picture.
        {FillType::None, false, AlignType::Left, VertAlignType::Top, 100, 50, 40, 20, {0, 0, 40, 20, 1, 1}},
        {FillType::None, false, AlignType::Center, VertAlignType::Middle, 100, 50, 40, 20, {30, 15, 40, 20, 1, 1}},
        {FillType::None, false, AlignType::Right, VertAlignType::Bottom, 100, 50, 40, 20, {60, 30, 40, 20, 1, 1}},
        {FillType::Scale, false, AlignType::Center, VertAlignType::Middle, 100, 50, 40, 20, {0, 0, 100, 50, 2.5f, 2.5f}},
        {FillType::Scale, false, AlignType::Center, VertAlignType::Middle, 100, 80, 40, 20, {0, 15, 100, 50, 2.5f, 2.5f}},
        {FillType::ScaleMatchHeight, false, AlignType::Left, VertAlignType::Top, 100, 80, 40, 20, {0, 0, 160, 80, 4, 4}},
        {FillType::ScaleMatchWidth, false, AlignType::Left, VertAlignType::Top, 100, 80, 40, 20, {0, 0, 100, 50, 2.5f, 2.5f}},
        {FillType::ScaleFree, false, AlignType::Left, VertAlignType::Top, 100, 80, 40, 20, {0, 0, 100, 80, 2.5f, 4}},
        {FillType::ScaleNoBorder, false, AlignType::Center, VertAlignType::Middle, 100, 80, 40, 20, {-30, 0, 160, 80, 4, 4}},
        // Shrink only: never larger than the picture, smaller when it must.
        {FillType::Scale, true, AlignType::Left, VertAlignType::Top, 100, 50, 40, 20, {0, 0, 40, 20, 1, 1}},
        {FillType::ScaleFree, true, AlignType::Left, VertAlignType::Top, 20, 40, 40, 20, {0, 0, 20, 20, 0.5f, 1}},
        // Without a picture size the fill has nothing to scale; a centred empty content sits mid-loader.
        {FillType::Scale, false, AlignType::Center, VertAlignType::Bottom, 100, 50, 0, 0, {50, 50, 0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        // The trace names the failing row, since the expectations below are shared by all of them.
        SCOPED_TRACE(testing::Message() << "fill " << static_cast<int>(c.fill) << " shrink " << c.shrinkOnly << " loader "
                                        << c.w << "x" << c.h);
        const auto out = ComputeLoaderLayout({c.w, c.h, c.sw, c.sh, c.fill, c.shrinkOnly, c.align, c.valign});
        EXPECT_FLOAT_EQ(out.x, c.expected.x);
        EXPECT_FLOAT_EQ(out.y, c.expected.y);
        EXPECT_FLOAT_EQ(out.width, c.expected.width);
        EXPECT_FLOAT_EQ(out.height, c.expected.height);
        EXPECT_FLOAT_EQ(out.scaleX, c.expected.scaleX);
        EXPECT_FLOAT_EQ(out.scaleY, c.expected.scaleY);
    }
}

// A loader whose external content is a texture object made at once (or a failure for "missing/..."),
// recording each hook call.
class RecordingLoader : public Loader {
public:
    // Loads, frees and releases share one list, because their order relative to each other is what
    // the tests compare.
    std::vector<std::string> calls;
    // Keeps the latest texture object alive after the loader lets go of it. This does not disturb
    // the checks on RefCount, which counts users of the texture and not shared pointers.
    std::shared_ptr<Texture> made;

protected:
    // Reports its outcome before returning, so a test can look at the result straight after
    // SetUrl. Each path calls just one of the two outcome callbacks.
    void LoadExternal() override {
        calls.push_back("load " + Url());
        if (Url().starts_with("missing/")) {
            onExternalLoadFailed();
            return;
        }
        made = Texture::Create(engine::Object::Make<engine::Texture2D>(40, 20));
        made->AssetUrl = Url();
        // The address is read when the release happens, not when the handler is added. A texture
        // that went through FreeExternal first therefore logs "release " with nothing after it.
        made->OnRelease().Add([this](Texture& t) { calls.push_back("release " + t.AssetUrl); });
        onExternalLoadSuccess(made);
    }
    // Clearing the address after logging it marks the texture as freed. The later "release " entry
    // then proves that the free came before the image dropped its hold.
    void FreeExternal(const std::shared_ptr<Texture>& texture) override {
        calls.push_back("free " + texture->AssetUrl);
        texture->AssetUrl.clear();
    }
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        Package::RemoveAllPackages();
        // The error sign is one setting for all loaders. It starts empty here, and a test that
        // wants a sign sets its own.
        Loader::SetErrorSignUrl("");
        const json description = {
            {"format", 1}, {"name", "Icons"}, {"id", "ic01"},
            {"items", json::array({
                {{"id", "a0"}, {"name", "atlas0"}, {"type", 2}, {"file", "atlas0.png"}},
                {{"id", "i0"}, {"name", "coin"}, {"type", 0}, {"atlas", "a0"},
                 {"region", {{"x", 16}, {"y", 0}, {"width", 16}, {"height", 8}}}},
                {{"id", "i1"}, {"name", "error"}, {"type", 0}, {"atlas", "a0"},
                 {"region", {{"x", 0}, {"y", 24}, {"width", 8}, {"height", 8}}}},
                {{"id", "m0"}, {"name", "notes"}, {"type", 4}, {"file", "notes.txt"}},
            })}};
        const std::string text = description.dump();
        // The height of 32 enters the region checks: the coin's y of 0 from the top becomes 32 - 0
        // - 8 = 24 from the bottom.
        atlas = engine::Object::Make<engine::Texture2D>(64, 32);
        Package::AddPackage(std::vector<std::uint8_t>(text.begin(), text.end()), "",
                            [this](const std::string&, const std::string&, std::type_index type, DestroyMethod& method) {
                                // None leaves the atlas in the fixture's hands, so it outlives the
                                // loaders that show parts of it.
                                method = DestroyMethod::None;
                                return type == typeid(engine::Texture2D) ? engine::Ref<engine::Object>(atlas)
                                                                         : engine::Ref<engine::Object>();
                            });
    }
    void TearDown() override {
        Package::RemoveAllPackages();
        Loader::SetErrorSignUrl("");
        engine::Player::Reset();
    }
    engine::Ref<engine::Texture2D> atlas;
};

// Follows one loader through a first address, the same address again, a second address and an
// empty one. The centred 40 wide picture in a 100 wide loader lands at x = (100 - 40) / 2 = 30.
TEST_F(LoaderTest, ANewAddressClearsTheOldContentThenLoadsAndTheSameAddressDoesNothing) {
    auto loader = std::make_shared<RecordingLoader>();
    loader->SetSize(100, 50);
    loader->SetAlign(AlignType::Center);
    loader->SetUrl("Textures/a");
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"load Textures/a"}));
    // Held here because the recorder's own pointer moves to the second texture, while the count of
    // the first is still to be checked after the swap.
    auto first = loader->made;
    EXPECT_EQ(loader->GetTexture(), first);
    EXPECT_EQ(first->RefCount(), 1);  // the image holds it
    EXPECT_EQ(loader->Content()->GetTexture(), first);
    EXPECT_EQ(loader->Content()->X(), 30);
    EXPECT_EQ(loader->Content()->Width(), 40);

    loader->SetUrl("Textures/a");
    EXPECT_EQ(loader->calls.size(), 1u);

    // The old content is freed (from the clear, then from the image letting go) before the new load.
    loader->SetUrl("Textures/b");
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"load Textures/a", "free Textures/a", "release ", "load Textures/b"}));
    EXPECT_EQ(first->RefCount(), 0);
    EXPECT_EQ(loader->Url(), "Textures/b");

    loader->calls.clear();
    // An empty address only clears: the old content is freed and released, and no load entry
    // follows.
    loader->SetUrl("");
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"free Textures/b", "release "}));
    EXPECT_FALSE(loader->GetTexture());
    EXPECT_FALSE(loader->Content()->GetTexture());
}

TEST_F(LoaderTest, PackageItemsShowWithoutTheHooksAndFailuresEnterTheFailedState) {
    auto loader = std::make_shared<RecordingLoader>();
    // With auto size on, the loader takes the picture's size, 16 x 8 for the coin.
    loader->SetAutoSize(true);
    loader->SetUrl("ui://Icons/coin");
    EXPECT_TRUE(loader->calls.empty());
    ASSERT_TRUE(loader->GetTexture());
    EXPECT_EQ(loader->ContentItem(), Package::GetItemByURL("ui://Icons/coin"));
    // Item regions count from the top; the texture's from the bottom.
    EXPECT_EQ(loader->GetTexture()->Region(), (engine::Rect{16, 24, 16, 8}));
    EXPECT_EQ(loader->GetTexture()->GetDestroyMethod(), DestroyMethod::None);
    EXPECT_EQ(loader->Width(), 16);
    EXPECT_EQ(loader->Height(), 8);

    // Package content is no external content: no FreeExternal on the way out.
    loader->SetUrl("missing/x");
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"load missing/x"}));
    EXPECT_TRUE(loader->LoadFailed());
    EXPECT_FALSE(loader->ContentItem());
    EXPECT_TRUE(atlas.Alive());

    // Three ways to fail: an unknown item in a known package, an unknown package, and an item that
    // exists but is no picture.
    for (const char* url : {"ui://Icons/none", "ui://Nobody/coin", "ui://Icons/notes"}) {
        loader->SetUrl(url);
        EXPECT_TRUE(loader->LoadFailed()) << url;
        EXPECT_FALSE(loader->GetTexture()) << url;
    }
    loader->SetUrl("ui://Icons/coin");
    EXPECT_FALSE(loader->LoadFailed());

    // The base loader has no way to load an external address.
    auto plain = std::make_shared<Loader>();
    plain->SetUrl("Textures/a");
    EXPECT_TRUE(plain->LoadFailed());
}

// The sign is put on the content image only. The loader's own GetTexture stays empty, so callers
// can tell a sign from real content.
TEST_F(LoaderTest, AFailedLoaderShowsTheErrorSignUntilItsNextContent) {
    Loader::SetErrorSignUrl("ui://Icons/error");
    auto loader = std::make_shared<RecordingLoader>();
    loader->SetUrl("missing/x");
    ASSERT_TRUE(loader->LoadFailed());
    EXPECT_EQ(loader->Content()->GetTexture()->NativeTexture(), atlas);
    EXPECT_EQ(loader->Content()->Width(), 8);
    EXPECT_FALSE(loader->GetTexture());

    loader->SetUrl("Textures/a");
    EXPECT_FALSE(loader->LoadFailed());
    EXPECT_EQ(loader->Content()->GetTexture(), loader->made);

    auto quiet = std::make_shared<RecordingLoader>();
    // Has to be set before the address, as the recorder fails inside SetUrl and the sign would be
    // chosen there.
    quiet->SetShowErrorSign(false);
    quiet->SetUrl("missing/y");
    EXPECT_TRUE(quiet->LoadFailed());
    EXPECT_FALSE(quiet->Content()->GetTexture());
}

// Disposal runs the same free and release sequence as a change of address.
TEST_F(LoaderTest, DisposeFreesExternalContentFirstAndLeavesTheLoaderInert) {
    auto loader = std::make_shared<RecordingLoader>();
    loader->SetUrl("Textures/a");
    loader->Dispose();
    EXPECT_EQ(loader->calls, (std::vector<std::string>{"load Textures/a", "free Textures/a", "release "}));
    EXPECT_TRUE(loader->IsDisposed());
    EXPECT_TRUE(loader->Content()->IsDisposed());
    // None of these three calls may have an effect: the list keeps its 3 entries and the address
    // stays the one from before disposal.
    loader->Dispose();
    loader->SetUrl("Textures/b");
    loader->SetTexture(Texture::Create(atlas));
    EXPECT_EQ(loader->calls.size(), 3u);
    EXPECT_EQ(loader->Url(), "Textures/a");
}

// Showing a texture directly replaces whatever an address had loaded and empties the address. The
// image is then its sole user, so passing null takes the count from 1 to 0 and fires OnRelease
// once.
TEST_F(LoaderTest, ATextureObjectShownDirectlyIsHeldByTheImage) {
    auto loader = std::make_shared<RecordingLoader>();
    loader->SetUrl("Textures/a");
    auto texture = Texture::Create(atlas);
    int released = 0;
    texture->OnRelease().Add([&](Texture&) { ++released; });
    loader->SetTexture(texture);
    EXPECT_EQ(loader->Url(), "");
    EXPECT_EQ(loader->calls.back(), "release ");  // the loaded content went first
    EXPECT_EQ(texture->RefCount(), 1);
    loader->SetTexture(nullptr);
    EXPECT_EQ(texture->RefCount(), 0);
    EXPECT_EQ(released, 1);
}

// The expected layout needs every setting in place: the factors are 110 / 16 = 6.875 and 40 / 8 =
// 5, the smaller gives 80 x 40, and right alignment puts it at x = 110 - 80 = 30.
TEST_F(LoaderTest, DescriptionsSetTheMembersAndLoadTheAddressLast) {
    auto loader = std::make_shared<RecordingLoader>();
    loader->SetupBeforeAdd(json{{"kind", "loader"}, {"name", "icon"}, {"width", 110}, {"height", 40},
                                {"url", "ui://Icons/coin"}, {"align", "right"}, {"verticalAlign", "middle"},
                                {"fill", "scale"}, {"shrinkOnly", false}, {"color", {1, 0, 0}}, {"autoSize", false}});
    EXPECT_EQ(loader->Name(), "icon");
    EXPECT_EQ(loader->Align(), AlignType::Right);
    EXPECT_EQ(loader->VerticalAlign(), VertAlignType::Middle);
    EXPECT_EQ(loader->Fill(), FillType::Scale);
    EXPECT_FALSE(loader->AutoSize());
    EXPECT_EQ(loader->Color(), (engine::Color{1, 0, 0, 1}));
    // The content is laid out with the settings: a 16 x 8 picture scaled into 110 x 40, right-aligned.
    EXPECT_EQ(loader->Content()->Name(), "Content");
    EXPECT_FLOAT_EQ(loader->Content()->Width(), 80);
    EXPECT_FLOAT_EQ(loader->Content()->Height(), 40);
    EXPECT_FLOAT_EQ(loader->Content()->X(), 30);
    EXPECT_FLOAT_EQ(loader->Content()->Y(), 0);

    // Each fill name, and names that are none keep the setting.
    const char* fills[] = {"none", "scale", "scaleMatchHeight", "scaleMatchWidth", "scaleFree", "scaleNoBorder"};
    // The index is compared with the enum's value, so the names above must stand in the order of
    // FillType. Each description holds only the fill; the keys it lacks leave their settings
    // alone, which is why the alignment is still Right further down.
    for (int i = 0; i < 6; ++i) {
        loader->SetupBeforeAdd(json{{"fill", fills[i]}});
        EXPECT_EQ(static_cast<int>(loader->Fill()), i) << fills[i];
    }
    // An unknown name, a number where a name is expected and a string where an array is expected
    // are all ignored. The fill stays at the last one set by the loop.
    loader->SetupBeforeAdd(json{{"fill", "stretch"}, {"align", 2}, {"color", "#FF0000"}});
    EXPECT_EQ(loader->Fill(), FillType::ScaleNoBorder);
    EXPECT_EQ(loader->Align(), AlignType::Right);
    EXPECT_EQ(loader->Color(), (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace ui

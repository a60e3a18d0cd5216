/*
 * Checks that a UI package folder loads as a unit: its content is listed, the listed addresses are
 * requested except for a skeleton's companions, and the package is registered from its
 * description. The fixture adds small packages to the asset content, some of them damaged, and the
 * tests step frames until a handler reports. Many checks read reference counts, because a loader
 * holds one reference per request and has to give it back after a failure, a removal or a
 * replacement. Loaders and registered packages are global state, so tear-down clears both.
 */
#include "assets/ui_package_loader.h"

#include <set>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "runtime/engine/log.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/package.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace assets_test {
namespace {

using Tovik::SinglePackageLoader;
using Tovik::UIPackageLoader;

// Encodes a real PNG in memory. The callback appends, so it does not matter in how many pieces the
// encoder delivers its output. The row stride is width * 4 because a pixel has four bytes; a 16 by
// 16 picture starts from 1024 bytes, all 200.
std::string png(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// A package description with an atlas, a sound-less image, a skeleton item and one component.
std::string description(const std::string& name, const std::string& skeletonFile) {
    // The raw string is closed and reopened around each argument. The id is the name with "-id"
    // added, so Main becomes Main-id. skeletonFile goes into the hero item as it stands, whether
    // or not such a file was added.
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(-id", "items": [
      {"id": "a0", "name": "atlas0", "type": 2, "file": "atlas0.png"},
      {"id": "i0", "name": "icon", "type": 0, "atlas": "a0", "region": {"x": 0, "y": 0, "width": 4, "height": 4}},
      {"id": "k0", "name": "hero", "type": 9, "file": ")" + skeletonFile + R"("},
      {"id": "c0", "name": "Main", "type": 1, "children": [{"kind": "image", "name": "icon", "item": "i0"}]}]})";
}

// Refers to two files with the same beginning: "UI/Main/Main" gives UI/Main/Main.skeleton.json and
// UI/Main/Main.atlas.json. These are companions, which the loader must not request by themselves.
std::string skeletonData(const std::string& prefix) {
    return R"({"skeleton": {"asset": ")" + prefix + R"(.skeleton.json"}, "atlas": {"asset": ")" + prefix + R"(.atlas.json"}})";
}

class UIPackageLoaderTest : public AssetTest {
protected:
    void AddContent() override {
        skeleton::RegisterSkeletonKinds();
        // The skeleton shares the package's name: "UI/Main/Main" must skip only its own companions.
        Add("UI/Main/Main_fui.bytes", description("Main", "Main.skeleton-data.json"));
        Add("UI/Main/Main_atlas0.png", png(16, 16));
        Add("UI/Main/Main.skeleton-data.json", skeletonData("UI/Main/Main"));
        Add("UI/Main/Main.skeleton.json", skeleton_test::TinySkeleton);
        // The atlas names Main.png as its page, so that picture is reached through the skeleton
        // data and counts as a companion too, unlike the package's own Main_atlas0.png.
        Add("UI/Main/Main.atlas.json", R"({"pages": [{"texture": {"asset": "UI/Main/Main.png"}}],
            "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 4, "height": 4}}})");
        Add("UI/Main/Main.png", png(16, 16));
        // Well-formed JSON whose image item lacks its atlas, so the file itself loads and the
        // failure comes when the package is registered.
        Add("UI/Bad/Bad_fui.bytes", R"({"name": "Bad", "id": "b", "items": [{"id": "x", "name": "pic", "type": 0}]})");
        Add("UI/Broken/Broken_fui.bytes", description("Broken", "none.json"));
        // The description next to it is well formed; here the load has to fail on a picture that
        // cannot be decoded.
        Add("UI/Broken/Broken_atlas0.png", "not a picture");
        Add("UI/Plain/Plain_atlas0.png", png(4, 4));
        // An address that is all suffix, listed under the label "Short" with a package folder.
        Add("Short/x.skeleton-data.json", skeletonData("UI/Main/Main"));
        Add("Short/Short_fui.bytes", description("Short", "x.json"));
        Add("Short/Short_atlas0.png", png(16, 16));
        // Cutting the suffix off this address leaves an empty beginning. Every address starts with
        // an empty beginning, so a loader that searched for companions with it would skip the
        // whole package.
        Add("content.json", R"({"labels": {"JavaScripts": ["Scripts/"], "Short": ["Short/"]},
            "addresses": {"Short/x.skeleton-data.json": ".skeleton-data.json"}})");
    }
    void SetUp() override {
        AssetTest::SetUp();
        ui::Package::RemoveAllPackages();
    }
    // Loaders are dropped first, while the packages and the asset manager are still up; the
    // remaining engine objects go last, after the asset fixture's own tear-down.
    void TearDown() override {
        UIPackageLoader::Reset();
        ui::Package::RemoveAllPackages();
        AssetTest::TearDown();
        engine::Object::DestroyAll();
    }

    // Loads and runs frames until the handler ran; its result, or -1 when it never ran.
    int load(const std::string& name, const std::string& path, int frames = 10) {
        // -1 means the handler has not run. The check after the call relies on this: a handler run
        // inside LoadPackage would already have left 0 or 1 here.
        int result = -1;
        UIPackageLoader::LoadPackage(name, path, [&result](bool ok) { result = ok ? 1 : 0; });
        EXPECT_EQ(result, -1) << "never inside the call";
        for (int i = 0; i < frames && result == -1; ++i) Frame();
        return result;
    }
    // A set makes the comparison independent of the order in which the folder was listed.
    static std::set<std::string> keys(const std::shared_ptr<SinglePackageLoader>& loader) {
        std::set<std::string> out;
        for (const auto& r : loader->Requests()) out.insert(r->Key);
        return out;
    }
};

TEST_F(UIPackageLoaderTest, LoadsTheFolderRegistersItAndServesItsResources) {
    std::vector<bool> results;
    UIPackageLoader::LoadPackage("Main", "UI/Main", [&](bool ok) { results.push_back(ok); });
    // Asked for while the first load is still pending, so this handler joins that load instead of
    // starting another.
    UIPackageLoader::LoadPackage("Main", "UI/Main", [&](bool ok) { results.push_back(ok); });
    for (int i = 0; i < 10 && results.size() < 2; ++i) Frame();
    ASSERT_EQ(results, (std::vector<bool>{true, true})) << "one load, both handlers";

    auto loader = UIPackageLoader::Find("Main");
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->IsLoading);
    // The skeleton's companions come with it; the description and the atlas under the same
    // "UI/Main/Main" beginning load on their own.
    EXPECT_EQ(keys(loader), (std::set<std::string>{"UI/Main/Main_fui.bytes", "UI/Main/Main_atlas0.png",
                                                   "UI/Main/Main.skeleton-data.json"}));
    for (const auto& r : loader->Requests()) EXPECT_EQ(r->RefCount(), 1) << r->Key;

    auto package = ui::Package::GetByName("Main");
    ASSERT_TRUE(package);
    auto icon = package->GetItemByName("icon");
    package->GetItemAsset(*icon);
    ASSERT_TRUE(icon->Texture);
    // 16 is the width of the whole atlas picture; the icon's region is 4 wide.
    EXPECT_EQ(icon->Texture->Width(), 16);
    // The texture belongs to a request whose reference the loader holds, so the package must not
    // destroy it.
    EXPECT_EQ(icon->Atlas->ResourceDestroyMethod, ui::DestroyMethod::None);
    auto hero = package->GetItemByName("hero");
    package->GetItemAsset(*hero);
    EXPECT_TRUE(hero->Skeleton);

    // A copy of the list, taken before the removal empties the loader's own, so that the counts
    // can still be read afterwards.
    auto requests = loader->Requests();
    UIPackageLoader::RemovePackage("Main", "UI/Main");
    EXPECT_FALSE(ui::Package::GetByName("Main"));
    EXPECT_FALSE(UIPackageLoader::Find("Main"));
    for (const auto& r : requests) EXPECT_EQ(r->RefCount(), 0) << r->Key << ": every reference given back";
}

TEST_F(UIPackageLoaderTest, EveryReferenceOfAFailedLoadIsGivenBack) {
    engine::LogCapture log;
    auto before = AssetManager::QueuedCount();
    EXPECT_EQ(load("Broken", "UI/Broken"), 0);
    EXPECT_FALSE(ui::Package::GetByName("Broken"));
    // A failed first load leaves its loader findable, but holding no requests.
    EXPECT_TRUE(UIPackageLoader::Find("Broken")->Requests().empty());
    EXPECT_TRUE(log.Contains("\"UI/Broken/Broken_atlas0.png\" brought nothing"));
    EXPECT_EQ(AssetManager::QueuedCount(), before + 2) << "the description's and the failed picture's references";

    log.Clear();
    EXPECT_EQ(load("Bad", "UI/Bad"), 0);
    EXPECT_FALSE(ui::Package::GetByName("Bad"));
    EXPECT_TRUE(log.Contains("UI package \"Bad\": item \"pic\" (\"x\"): member \"atlas\" is missing (UI/Bad/Bad_fui.bytes)"));
    EXPECT_TRUE(UIPackageLoader::Find("Bad")->Requests().empty());
}

TEST_F(UIPackageLoaderTest, EmptyFolderFailsAndAFolderWithoutDescriptionSucceedsUnregistered) {
    engine::LogCapture log;
    EXPECT_EQ(load("Nothing", "UI/Nothing"), 0);
    EXPECT_TRUE(log.Contains("UI package \"Nothing\": no content under \"UI/Nothing\""));
    EXPECT_EQ(load("Plain", "UI/Plain"), 1);
    // Having content is enough for success: the lone atlas loads, and without a description there
    // is nothing to register.
    EXPECT_FALSE(ui::Package::GetByName("Plain"));
}

TEST_F(UIPackageLoaderTest, AnAddressThatIsAllSuffixSkipsNothing) {
    EXPECT_EQ(load("Short", "Short"), 1);
    auto loader = UIPackageLoader::Find("Short");
    EXPECT_EQ(keys(loader), (std::set<std::string>{".skeleton-data.json", "Short/Short_fui.bytes", "Short/Short_atlas0.png"}));
    EXPECT_TRUE(ui::Package::GetByName("Short"));
}

TEST_F(UIPackageLoaderTest, RemovalDuringLoadingRegistersNothingAndCallsNoHandler) {
    int calls = 0;
    UIPackageLoader::LoadPackage("Main", "UI/Main", [&](bool) { ++calls; });
    Frame();  // listed, loads issued
    // Keeps the loader alive past its removal, so the end of its pending load can be watched.
    auto loader = UIPackageLoader::Find("Main");
    ASSERT_TRUE(loader && loader->IsLoading);
    UIPackageLoader::RemovePackage("Main", "UI/Main");
    EXPECT_FALSE(UIPackageLoader::Find("Main"));
    // Removal does not stop the requests already issued. The loader stays in its loading state
    // until they finish, and then has to drop them without registering the package.
    for (int i = 0; i < 10 && loader->IsLoading; ++i) Frame();
    EXPECT_FALSE(loader->IsLoading);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ui::Package::GetByName("Main"));
    EXPECT_TRUE(loader->Requests().empty());
}

TEST_F(UIPackageLoaderTest, AReloadReleasesTheLoaderItReplaced) {
    ASSERT_EQ(load("Main", "UI/Main"), 1);
    auto first = UIPackageLoader::Find("Main");
    auto requests = first->Requests();
    ASSERT_EQ(load("Main", "UI/Main"), 1);
    auto second = UIPackageLoader::Find("Main");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->Requests().empty());
    // These are the requests the first loader held. A count of 1 after that loader was emptied
    // shows that the second one took its own references to the same requests before the old ones
    // went back.
    for (const auto& r : requests) EXPECT_EQ(r->RefCount(), 1) << r->Key << ": the new loader's only";

    // A reload that fails keeps the package that was there, with its assets.
    auto package = ui::Package::GetByName("Main");
    UIPackageLoader::LoadPackage("Main", "UI/Nothing", nullptr);
    // There is no handler to wait for, so a fixed number of frames is run.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(UIPackageLoader::Find("Main"), second);
    EXPECT_EQ(ui::Package::GetByName("Main"), package);
    EXPECT_EQ(second->Requests().size(), 3u);
}

}  // namespace
}  // namespace assets_test

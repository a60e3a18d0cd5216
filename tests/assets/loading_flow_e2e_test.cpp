// A game's loading screen boots against a loopback server, frame by frame, from the version check to
// the scripts in hand and the main scene loaded.
#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "runtime/content/text_asset.h"

namespace loading_test {
namespace {

// Starts loading on its first frame, shows the download size and keeps the progress it would draw.
class GameLoadingScreen : public Tovik::BaseLoader {
public:
    std::string downloadText;
    std::vector<float> resourceProgress;
    std::vector<std::string> hooks;

protected:
    void OnFrame() override {
        if (!_loading) {
            _loading = true;
            Load();
        }
        if (_resources) resourceProgress.push_back(LoadResourcePercent());
    }
    bool OnWaitDownload(std::int64_t size) override {
        downloadText = AssetUpdater::FormatBytes(size);
        return true;
    }
    void OnStartLoadResources() override {
        _resources = true;
        hooks.push_back("start resources");
    }
    void OnLoadResourceComplete() override { hooks.push_back("resources loaded"); }
    void OnHide() override { hooks.push_back("hidden"); }

private:
    bool _loading = false;
    bool _resources = false;
};

using LoadingFlowEndToEnd = BootTest;

TEST_F(LoadingFlowEndToEnd, BootsFromTheVersionCheckToTheScriptsAndTheMainScene) {
    auto object = engine::SceneObject::Create("Loading");
    auto screen = object->AddComponent<GameLoadingScreen>();
    auto panel = engine::SceneObject::Create("LoadingUI");
    panel->GetTransform()->SetParent(object->GetTransform());
    screen->LoadingPanel = AddLoadingPanel(*panel);
    screen->ReleaseVersionUrl = server.Url();

    // What the start-up component does: Init, Show with its two actions; the completion action
    // hands the scripts over and gives their reference back; the scripts then ask to hide.
    std::map<std::string, std::string> scripts;
    Tovik::AssetRequestPtr handedOver;
    screen->Init();
    GameLoadingScreen* raw = screen.Get();
    screen->Show(
        "Tovik", StartAction(raw),
        [&, raw] {
            handedOver = raw->JsAssetRequest;
            ASSERT_TRUE(handedOver);
            for (const auto& asset : std::any_cast<const content::AssetList&>(handedOver->Result()))
                scripts[asset->Name()] = asset.As<content::TextAsset>()->Text();
            handedOver->DecRef();
            raw->JsAssetRequest = nullptr;
            raw->Hide();
        });

    ASSERT_TRUE(FrameUntil([&] { return !scripts.empty(); }));
    EXPECT_EQ(scripts, (std::map<std::string, std::string>{{"main.js", "console.log('main');"},
                                                            {"tovik.js", "var tovik = 1;"}}));
    EXPECT_EQ(handedOver->RefCount(), 0);  // waiting for its delayed release
    EXPECT_FALSE(screen->JsAssetRequest);

    auto& updater = *screen->Updater();
    EXPECT_EQ(updater.CurrentStatus(), Tovik::AssetUpdater::Status::UpdateSucceed);
    EXPECT_EQ(updater.GameVersion, "1.2.0");
    EXPECT_GT(updater.TotalBytes, 0);
    EXPECT_EQ(screen->downloadText, Tovik::AssetUpdater::FormatBytes(updater.TotalBytes));
    EXPECT_FLOAT_EQ(updater.DownloadPercent(), 1.0f);
    EXPECT_EQ(server.Hits("/Android/version.config"), 1);
    EXPECT_EQ(server.Hits("/Android/catalog_15.json"), 1);

    auto scene = engine::SceneManager::CurrentScene();
    EXPECT_EQ(scene->Name(), "Main");
    bool rootFound = false;
    for (const auto& root : scene->RootObjects()) rootFound = rootFound || root->Name() == "MainRoot";
    EXPECT_TRUE(rootFound);

    EXPECT_EQ(screen->hooks, (std::vector<std::string>{"start resources", "resources loaded", "hidden"}));
    EXPECT_FALSE(screen->Enabled());
    EXPECT_FALSE(screen->LoadingPanel->UI()->Visible());
    ASSERT_FALSE(screen->resourceProgress.empty());
    EXPECT_TRUE(std::is_sorted(screen->resourceProgress.begin(), screen->resourceProgress.end()));
    EXPECT_FLOAT_EQ(screen->LoadResourcePercent(), 1.0f);
}

}  // namespace
}  // namespace loading_test

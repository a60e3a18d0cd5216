/*
 * Drives a loading screen from boot to its main scene against a loopback server and checks what
 * happens in which order. RecordingLoader turns the hooks it overrides into journal lines, so a
 * test compares that list, or its last entry, with what it expects. Boot runs Init and Show, Load
 * then sets the update going, and the later steps arrive in the frames that FrameUntil runs. The
 * completion action waits for both the SDK's answer and the loaded resources, and the tests let
 * these come in either order, fail, or be held back.
 */
#include "assets/base_loader.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "runtime/engine/screen.h"

namespace loading_test {
namespace {

using Tovik::BaseLoader;

// A loading screen that writes every hook to a journal. Its SDK start completes at once unless
// held; its answers at WaitDownload and CheckVersionError can be set.
class RecordingLoader : public BaseLoader {
public:
    std::vector<std::string> journal;
    bool holdSdk = false;
    // Filled only while holdSdk is set; calling it later plays the part of an SDK that answers
    // late.
    std::function<void()> sdkDone;
    bool allowDownload = true;

    using BaseLoader::loadingUI;

protected:
    void InitSDK(std::function<void()> done) override {
        journal.push_back("InitSDK");
        if (holdSdk) sdkDone = std::move(done);
        else done();
    }
    void OnInit(const std::shared_ptr<ui::Component>& ui) override {
        // Notes whether the component handed over is the panel's own, so a wrong one shows up in
        // the journal comparison.
        journal.push_back(std::string("OnInit ") + (ui == LoadingPanel->UI() ? "panel" : "other"));
    }
    void OnShow() override { journal.push_back("OnShow"); }
    void OnLoad() override { journal.push_back("OnLoad"); }
    void OnHide() override { journal.push_back("OnHide"); }
    void OnCheckUpdate() override { journal.push_back(std::string("OnCheckUpdate ") + (Updater() ? "updater" : "none")); }
    void OnCheckVersion() override { journal.push_back("OnCheckVersion"); }
    bool OnCheckVersionError() override {
        journal.push_back("OnCheckVersionError");
        return false;
    }
    void OnGetGameVersion(const std::string& version) override { journal.push_back("OnGetGameVersion " + version); }
    void OnUpdateCatalog() override { journal.push_back("OnUpdateCatalog"); }
    void OnUpdateCatalogError() override { journal.push_back("OnUpdateCatalogError"); }
    bool OnWaitDownload(std::int64_t size) override {
        // Sizes depend on how the bundles are packed, so the line records only whether there is
        // something to fetch.
        journal.push_back(size > 0 ? "OnWaitDownload bytes" : "OnWaitDownload 0");
        return allowDownload;
    }
    void OnUpdateSucceed() override { journal.push_back("OnUpdateSucceed"); }
    void OnUpdateFailed() override { journal.push_back("OnUpdateFailed"); }
    void OnStartLoadResources() override { journal.push_back("OnStartLoadResources"); }
    void OnLoadResourceComplete() override {
        // Read inside the hook, which proves that the script request is already stored when the
        // hook runs.
        journal.push_back(std::string("OnLoadResourceComplete ") + (JsAssetRequest ? "scripts" : "no scripts"));
    }
    void OnLoadResourceFailed() override { journal.push_back("OnLoadResourceFailed"); }
};

class BaseLoaderTest : public BootTest {
protected:
    // The configure function runs inside Boot before Init, so settings made there are in place for
    // the whole flow.
    engine::Ref<RecordingLoader> BootAndLoad(const std::function<void(RecordingLoader&)>& configure = {}) {
        auto loader = Boot<RecordingLoader>(configure);
        loader->Load();
        return loader;
    }
    bool UntilLoaded(RecordingLoader& loader) {
        return FrameUntil([&] {
            // The prefix matches both OnLoadResourceComplete and OnLoadResourceFailed, so this
            // ends on either outcome and the caller must check which. Plain "OnLoad" is too short
            // to match.
            for (const auto& line : loader.journal)
                if (line.rfind("OnLoadResource", 0) == 0) return true;
            return false;
        });
    }
    // The hooks of an update that has something to download and meets no error, in order. The
    // version comes from the manifest that BootTest serves.
    static const std::vector<std::string>& UpdateHooks() {
        static const std::vector<std::string> hooks = {
            "OnCheckUpdate updater", "OnCheckVersion", "OnGetGameVersion 1.2.0", "OnUpdateCatalog",
            "OnWaitDownload bytes", "OnUpdateSucceed"};
        return hooks;
    }
};

TEST_F(BaseLoaderTest, DefaultsOfAFreshLoader) {
    // Made without Boot, so no panel is set and no field has been changed from its default.
    auto loader = engine::SceneObject::Create("Loader")->AddComponent<RecordingLoader>();
    EXPECT_EQ(loader->ScreenMatchMode, ui::ScreenMatchMode::MatchWidth);
    EXPECT_EQ(loader->DesignWidth, 750);
    EXPECT_EQ(loader->DesignHeight, 1500);
    EXPECT_TRUE(loader->ReleaseVersionUrl.empty());
    EXPECT_TRUE(loader->CacheCompressionEnabled);
    EXPECT_EQ(loader->GameLoadConfigKey, "GameLoadConfig");
    EXPECT_FALSE(loader->JsAssetRequest);
    EXPECT_EQ(loader->Updater(), nullptr);
    EXPECT_FLOAT_EQ(loader->LoadResourcePercent(), 0.0f);
    EXPECT_THROW(loader->Init(), engine::NullReferenceException);  // no panel
}

TEST_F(BaseLoaderTest, WholeFlowWithTheSdkReadyFirstThenASecondPassHides) {
    // A square screen tells the match modes apart: by width the scale is 1500 / 750 = 2, by height
    // it would be 1500 / 1500 = 1.
    engine::Screen::SetSize(1500, 1500);
    engine::LogCapture log;
    auto loader = Boot<RecordingLoader>([](RecordingLoader& l) { l.CacheCompressionEnabled = false; });
    // The SDK answers inside InitSDK here, yet completion must still wait for the resources.
    EXPECT_EQ(loader->journal, (std::vector<std::string>{"InitSDK", "OnInit panel", "OnShow"}));
    EXPECT_EQ(loader->loadingUI()->SortingOrder(), 2147483646);
    EXPECT_TRUE(loader->loadingUI()->Visible());
    EXPECT_TRUE(loader->Enabled());
    EXPECT_EQ(ui::Root::DesignWidth(), 750);
    EXPECT_FLOAT_EQ(ui::Root::ContentScaleFactor(), 2.0f);  // match width: 1500 / 750
    EXPECT_EQ(engine::SceneManager::KeptScene(), loader->GetSceneObject()->GetScene());

    // The condition never holds, so this simply runs three frames; its false result is of no
    // interest.
    FrameUntil([] { return false; }, 3);
    EXPECT_EQ(loader->journal.size(), 3u);  // the base never calls Load itself
    loader->Load();
    ASSERT_TRUE(UntilLoaded(*loader));
    // The resource hook comes before the main scene is loaded, so completion needs a wait of its
    // own.
    ASSERT_TRUE(FrameUntil([&] { return completions > 0; }));

    std::vector<std::string> expected = {"InitSDK", "OnInit panel", "OnShow", "OnLoad"};
    expected.insert(expected.end(), UpdateHooks().begin(), UpdateHooks().end());
    expected.insert(expected.end(), {"OnStartLoadResources", "OnLoadResourceComplete scripts"});
    EXPECT_EQ(loader->journal, expected);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ScriptNames(scriptsAtCompletion), (std::vector<std::string>{"main.js", "tovik.js"}));
    EXPECT_EQ(engine::SceneManager::CurrentScene()->Name(), "Main");
    EXPECT_TRUE(loader.Alive());  // kept across the single scene load, with its panel
    EXPECT_TRUE(loader->LoadingPanel.Alive());
    EXPECT_FLOAT_EQ(loader->LoadResourcePercent(), 1.0f);
    EXPECT_FALSE(content::BundleCache::CompressionEnabled());

    EXPECT_TRUE(log.Contains("compressionEnabled False"));
    for (const char* status : {"CheckVersion", "GameVersion", "UpdateCatalog", "WaitDownload", "UpdateSucceed"})
        EXPECT_TRUE(log.Contains(std::string("OnUpdateCallback ") + status)) << status;
    EXPECT_FALSE(log.Contains("OnUpdateCallback Downloading"));

    // The completion action is used up: the next pass through the gate hides the loader.
    loader->LoadComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loader->journal.back(), "OnHide");
    EXPECT_FALSE(loader->Enabled());
    EXPECT_FALSE(loader->loadingUI()->Visible());
}

// The reverse order: resources first, SDK last. Whichever comes second has to run the completion
// action.
TEST_F(BaseLoaderTest, SdkCompletionAfterTheResourcesRunsTheCompletionAction) {
    auto loader = BootAndLoad([](RecordingLoader& l) { l.holdSdk = true; });
    ASSERT_TRUE(UntilLoaded(*loader));
    // Extra frames show that completion is really held back and not just a frame late.
    FrameUntil([] { return false; }, 3);
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(loader->sdkDone);
    // No frame runs between this call and the check, so the action must run inside the SDK's
    // callback.
    loader->sdkDone();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scriptsAtCompletion);
    // This pass uses up the completion action; hiding is left to a later pass, as the whole-flow
    // test shows.
    EXPECT_NE(loader->journal.back(), "OnHide");
}

TEST_F(BaseLoaderTest, EmptyMainSceneLabelFinishesRightAfterTheBatch) {
    // Kept for comparison: with an empty SceneLabel the current scene must still be this one at
    // the end.
    auto before = engine::SceneManager::CurrentScene();
    auto loader = BootAndLoad([](RecordingLoader& l) { l.GameLoadConfigKey = "Config/NoScene.asset"; });
    ASSERT_TRUE(FrameUntil([&] { return completions > 0; }));
    EXPECT_EQ(engine::SceneManager::CurrentScene(), before);
    EXPECT_EQ(AssetManager::FindEntry("Scenes/Main.scene", true), nullptr);
    EXPECT_EQ(loader->journal.back(), "OnLoadResourceComplete scripts");
}

TEST_F(BaseLoaderTest, ConfigurationWithoutEntriesStillLoadsTheScripts) {
    auto loader = BootAndLoad([](RecordingLoader& l) { l.GameLoadConfigKey = "Config/NoEntries.asset"; });
    ASSERT_TRUE(FrameUntil([&] { return completions > 0; }));
    // The scripts are not listed in LoadConfigs, so an empty list must not leave them out.
    EXPECT_EQ(ScriptNames(scriptsAtCompletion).size(), 2u);
    EXPECT_EQ(scriptsAtCompletion->RefCount(), 1);  // the reference the start-up component gives back
    EXPECT_EQ(engine::SceneManager::CurrentScene()->Name(), "Main");
}

TEST_F(BaseLoaderTest, RefusedDownloadWaitsForDownloadContents) {
    auto loader = BootAndLoad([](RecordingLoader& l) { l.allowDownload = false; });
    // The updater exists only once the manager has started, hence the null check before its status
    // is read.
    ASSERT_TRUE(FrameUntil([&] { return loader->Updater() && loader->Updater()->CurrentStatus() == Status::WaitDownload; }));
    FrameUntil([] { return false; }, 5);
    EXPECT_EQ(loader->journal.back(), "OnWaitDownload bytes");
    EXPECT_EQ(loader->Updater()->CurrentStatus(), Status::WaitDownload);
    // The manifest and catalogue have been fetched by now, but no bundle may be requested before
    // consent.
    EXPECT_EQ(server.HitsContaining(".bundle"), 0);
    loader->Updater()->DownloadContents();
    ASSERT_TRUE(FrameUntil([&] { return completions > 0; }));
    EXPECT_EQ(loader->journal.back(), "OnLoadResourceComplete scripts");
}

TEST_F(BaseLoaderTest, UpdateFailureReachesTheHooksOnlyAndARetryGoesOn) {
    // One answer of 500 and then the real file, so the first attempt fails and the retry can
    // succeed.
    server.Fail("/Android/scripts.bundle", 1);
    auto loader = BootAndLoad();
    ASSERT_TRUE(FrameUntil([&] { return loader->journal.back() == "OnUpdateFailed"; }));
    // Gives an automatic retry the chance to show itself; the last hook must stay OnUpdateFailed.
    FrameUntil([] { return false; }, 3);
    EXPECT_EQ(loader->journal.back(), "OnUpdateFailed");
    AssetManager::RetryUpdate();
    ASSERT_TRUE(FrameUntil([&] { return completions > 0; }));
}

TEST_F(BaseLoaderTest, FailedBatchCallsItsHookAndRetryLoadResourcesFinishes) {
    // Only the scripts come with the update; the text of the batch is fetched when loaded, and fails once.
    server.Body("/Android/version.config", Manifest(R"({"catalog_version": 15, "labels": ["JavaScripts"]})"));
    // With texts outside the update's labels, this failure hits the batch and not the update.
    server.Fail("/Android/texts.bundle", 1);
    auto loader = BootAndLoad();
    ASSERT_TRUE(UntilLoaded(*loader));
    FrameUntil([] { return false; }, 3);
    EXPECT_EQ(loader->journal.back(), "OnLoadResourceFailed");
    EXPECT_EQ(completions, 0);
    EXPECT_NE(engine::SceneManager::CurrentScene()->Name(), "Main");  // no scene before the batch succeeds
    loader->RetryLoadResources();
    ASSERT_TRUE(FrameUntil([&] { return completions > 0; }));
    EXPECT_EQ(loader->journal.back(), "OnLoadResourceComplete scripts");
    // One failed request and one served: the retry fetches the bundle again exactly once.
    EXPECT_EQ(server.Hits("/Android/texts.bundle"), 2);
    EXPECT_EQ(engine::SceneManager::CurrentScene()->Name(), "Main");
}

TEST_F(BaseLoaderTest, MissingOrWrongLoadConfigurationRaisesAndStops) {
    // The first key names no asset at all, the second an asset of another type, OtherData; both
    // must end the same way.
    for (const char* key : {"Config/Missing.asset", "Config/Other.asset"}) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        auto loader = BootAndLoad([key](RecordingLoader& l) { l.GameLoadConfigKey = key; });
        ASSERT_TRUE(FrameUntil([&] { return log.Contains("游戏需要配置GameLoadConfig"); }));
        FrameUntil([] { return false; }, 3);
        // OnStartLoadResources is missing after it, so the flow stops before the batch begins.
        EXPECT_EQ(loader->journal.back(), "OnUpdateSucceed");
        EXPECT_EQ(completions, 0);
        // Both rounds share one fixture, so this loader goes before the next is booted.
        engine::Object::DestroyImmediate(loader->GetSceneObject());
    }
}

TEST_F(BaseLoaderTest, ADestroyedLoaderAnswersStop) {
    auto loader = BootAndLoad();
    ASSERT_TRUE(FrameUntil([&] { return loader->Updater() != nullptr; }));
    // Copied out while the loader lives, because the updater may still call it after the loader is
    // gone.
    const auto callback = Tovik::AssetUpdater::CurrentConfig().Callback;
    ASSERT_TRUE(callback);
    engine::Object::DestroyImmediate(loader->GetSceneObject());
    // WaitDownload is the telling case: a living loader with allowDownload left at true would
    // agree to it, so false must come from the loader being destroyed.
    for (auto status : {Status::CheckVersionError, Status::WaitDownload, Status::UpdateFailed})
        EXPECT_FALSE(callback(status)) << Tovik::AssetUpdater::StatusName(status);
}

TEST_F(BaseLoaderTest, DestroyTakesThePanelAndTheLoaderObjectAtOnce) {
    auto loader = Boot<RecordingLoader>();
    // Both objects are taken beforehand, since the loader can't be asked for them after Destroy.
    auto own = loader->GetSceneObject();
    auto panel = loader->LoadingPanel->GetSceneObject();
    loader->Destroy();
    EXPECT_FALSE(panel.Alive());
    EXPECT_FALSE(own.Alive());
}

TEST_F(BaseLoaderTest, AuthoredFieldsReachADerivedScreen) {
    auto table = engine::AuthoredData::Component<RecordingLoader>("RecordingLoader");
    // The derived type has its own table; the base adds its fields to it, so a subclass need not
    // list them again.
    BaseLoader::AddAuthoredFields(table);
    const std::string file = R"({"objects": [{"name": "Loading", "components": [{"type": "RecordingLoader", "fields": {
        "ScreenMatchMode": 2, "DesignWidth": 1080, "DesignHeight": 1920, "ReleaseVersionUrl": "http://127.0.0.1:1",
        "CacheCompressionEnabled": false, "GameLoadConfigKey": "Other", "LoadingPanel": {"ref": "ui"}}}],
        "children": [{"id": "ui", "name": "LoadingUI", "components": [{"type": "UIPanel", "fields": {"PackageName": "BootLoad", "ComponentName": "Native/Load"}}]}]}]})";
    auto root = engine::AuthoredData::LoadTemplate(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), "Loading.template");
    auto copy = engine::AuthoredData::Instantiate(root);
    auto loader = copy->GetComponent<RecordingLoader>();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->ScreenMatchMode, ui::ScreenMatchMode::MatchHeight);
    EXPECT_EQ(loader->DesignWidth, 1080);
    EXPECT_EQ(loader->DesignHeight, 1920);
    EXPECT_EQ(loader->ReleaseVersionUrl, "http://127.0.0.1:1");
    EXPECT_FALSE(loader->CacheCompressionEnabled);
    EXPECT_EQ(loader->GameLoadConfigKey, "Other");
    ASSERT_TRUE(loader->LoadingPanel);
    // The reference names an object id but fills a panel field, so it must resolve to the UIPanel
    // on that object.
    EXPECT_EQ(loader->LoadingPanel->GetSceneObject()->Name(), "LoadingUI");
    // The panel must belong to the instantiated copy, not to the template it was made from.
    EXPECT_EQ(loader->LoadingPanel->GetSceneObject()->GetTransform()->Parent(), copy->GetTransform());
}

TEST(BaseLoaderTimeStamp, WholeHoursOfTheOffsetAreTakenOffButNotItsMinutes) {
    const std::int64_t utc = 1700000000123;
    // 330 minutes are 5 hours and 30 minutes; the 5 hours drop out and 30 * 60000 ms stay in the
    // stamp.
    EXPECT_EQ(BaseLoader::LoadTimeStamp(utc, 330), utc + 30 * 60000);  // UTC+5:30
    EXPECT_EQ(BaseLoader::LoadTimeStamp(utc, 0), utc);
    EXPECT_EQ(BaseLoader::LoadTimeStamp(utc, 480), utc);               // UTC+8
    // -210 minutes split into -3 hours and -30 minutes, rounding towards zero. Rounding down would
    // give -4 hours and +30 minutes instead.
    EXPECT_EQ(BaseLoader::LoadTimeStamp(utc, -210), utc - 30 * 60000);  // UTC-3:30
}

TEST_F(BaseLoaderTest, LoadLogsTheStampInTheLocalZone) {
    const char* old = std::getenv("TZ");
    // setenv may overwrite the text that getenv points to, so it is copied first; afterwards the
    // pointer only tells whether TZ was set.
    const std::string saved = old ? old : "";
    // POSIX zone strings count west as positive, so -5:30 means east of UTC.
    setenv("TZ", "XST-5:30", 1);  // UTC+5:30
    tzset();
    engine::LogCapture log;
    auto loader = Boot<RecordingLoader>();
    auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The clock is read on both sides of Load, so the stamp can be checked as a range and not as
    // an exact value.
    const auto before = now();
    loader->Load();
    const auto after = now();
    // The zone is put back before any check, so a failure can't leave it changed for later tests.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // Stays -1 if no such message was logged, which fails the lower bound below.
    std::int64_t stamp = -1;
    for (const auto& entry : log.Entries())
        if (entry.message.rfind("C# Load: ", 0) == 0) stamp = std::stoll(entry.message.substr(9));
    EXPECT_GE(stamp, before + 30 * 60000);
    EXPECT_LE(stamp, after + 30 * 60000);
}

}  // namespace
}  // namespace loading_test

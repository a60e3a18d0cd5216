/*
 * Runs whole content updates against a test server: the version manifest is fetched, the catalogue
 * it names is loaded, the missing bytes are summed and the bundles go into the cache. Update
 * serves a manifest and starts; the callback records each status, and its answer decides whether
 * the updater goes on. Settle runs frames until a status that waits for someone, and Take hands
 * over the record and empties it, so the next expectation sees later statuses alone. A second
 * update is refused while one is busy, so tests settle before they start another.
 */
#include "assets/asset_updater.h"

#include <gtest/gtest.h>

#include "host/core/tovik_exception.h"
#include "loading_fixture.h"
#include "runtime/content/content_packer.h"
#include "runtime/content/file_io.h"
#include "tests/runtime/content/full_disk.h"

namespace loading_test {
namespace {

using Tovik::TovikException;

// The catalogue version is a number here and a string in NoLabels; both forms are accepted and
// lead to catalog_15.json. The label limits the download to the scripts bundle, while NoLabels
// takes the texts bundle as well.
const char* const WithLabels = R"({"game_version": "1.2.0", "catalog_version": 15, "labels": ["JavaScripts"]})";
const char* const NoLabels = R"({"game_version": "1.2.0", "catalog_version": "15"})";

class AssetUpdaterTest : public LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        StartManager();
    }
    // Starts an update with the manifest entry; the callback records every status and answers
    // through `answer` (true when unset).
    void Update(const std::string& entry, const std::string& versionUrl = "") {
        // versionUrl is a path prefix on the test server. With "/v16" the manifest is served at
        // /v16/Android/version.config, next to the other contents of that root.
        server.Body(versionUrl + "/Android/version.config", Manifest(entry));
        StartUpdate(versionUrl);
    }
    // Starts an update without touching what the server replies, so a test can first install an
    // unusable body or a failure, or run again with the manifest already served.
    void StartUpdate(const std::string& versionUrl = "") {
        Tovik::AssetUpdateConfig config;
        config.VersionUrl = server.Url(versionUrl);
        config.GameName = "Tovik";
        config.Callback = [this](Status status) {
            statuses.push_back(status);
            // The percentage has to be read inside the callback: a true answer starts the
            // download, and by the next frame the value at the moment of asking would be gone.
            if (status == Status::WaitDownload) percentWhileWaiting = Updater().DownloadPercent();
            return answer ? answer(status) : true;
        };
        AssetManager::UpdateContents(config, [this](Tovik::IAssetUpdater& updater) {
            startedWith = &updater;
            // Stores how many statuses had been reported when the start hook ran; 0 proves that
            // the hook came before the first of them.
            statusesAtStart = statuses.size();
        });
    }
    // Frames until the update rests in one of the statuses that wait for someone.
    bool Settle() {
        // CheckVersionError counts as rest although a true answer repeats a failed request. Tests
        // that expect such repeats wait for UpdateSucceed themselves, because Settle could stop at
        // the first error.
        return FrameUntil([] {
            auto s = Updater().CurrentStatus();
            return s == Status::CheckVersionError || s == Status::CatalogError || s == Status::WaitDownload ||
                   s == Status::UpdateFailed || s == Status::UpdateSucceed;
        });
    }
    std::vector<Status> Take() { return std::exchange(statuses, {}); }

    std::vector<Status> statuses;
    std::function<bool(Status)> answer;
    Tovik::IAssetUpdater* startedWith = nullptr;
    // Begins at 99 so that a start hook that was not called fails the check against 0.
    std::size_t statusesAtStart = 99;
    // Begins below the valid range, so a missed WaitDownload cannot pass for 0 percent.
    float percentWhileWaiting = -1;
};

using S = Status;

TEST_F(AssetUpdaterTest, StatusSequencesForManifestsAndCatalogues) {
    struct Case {
        const char* name;
        std::string entry;
        std::vector<Status> expected;
        bool scriptsOnly;  // the labels restrict the download to the scripts bundle
    };
    // A status is reported for what the manifest contains: without game_version the GameVersion
    // step is left out. Missing and empty labels both select everything, so scriptsOnly is false
    // for them and the texts bundle is counted too.
    const std::vector<Case> cases = {
        {"labels", WithLabels, {S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::WaitDownload, S::UpdateSucceed}, true},
        {"no game version", R"({"catalog_version": 15, "labels": ["JavaScripts"]})",
         {S::CheckVersion, S::UpdateCatalog, S::WaitDownload, S::UpdateSucceed}, true},
        {"no labels: every key of the catalogue", NoLabels,
         {S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::WaitDownload, S::UpdateSucceed}, false},
        {"empty labels count as none", R"({"catalog_version": 15, "labels": []})",
         {S::CheckVersion, S::UpdateCatalog, S::WaitDownload, S::UpdateSucceed}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an empty cache the later cases would find their bundles already stored, and
        // WaitDownload would be missing from their sequences.
        content::BundleCache::ClearCache();
        Update(c.entry);
        EXPECT_EQ(startedWith, AssetManager::Updater());
        EXPECT_EQ(statusesAtStart, 0u);  // onStart before any status
        ASSERT_TRUE(Settle());
        const auto expectedBytes = BundleSize("scripts") + (c.scriptsOnly ? 0 : BundleSize("texts"));
        EXPECT_EQ(Updater().TotalBytes, expectedBytes);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_FLOAT_EQ(percentWhileWaiting, 0.0f);
        EXPECT_FLOAT_EQ(Updater().DownloadPercent(), 1.0f);
        EXPECT_EQ(Updater().DownloadedBytes(), expectedBytes);
        // The list of locations is emptied by success; after a failure it stays, as the failed
        // download test checks.
        EXPECT_TRUE(Updater().DownloadLocations().empty());
    }
    EXPECT_EQ(Updater().GameVersion, "1.2.0");  // kept from the last manifest that had one

    // Everything cached: no WaitDownload, nothing fetched again.
    const int bundleHits = server.HitsContaining(".bundle");
    Update(NoLabels);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::UpdateSucceed}));
    EXPECT_EQ(Updater().TotalBytes, 0);
    EXPECT_EQ(server.HitsContaining(".bundle"), bundleHits);
    EXPECT_EQ(content::ContentSystem::ResourceLocators().size(), 1u);  // the old catalogues were removed first
}

TEST_F(AssetUpdaterTest, UnusableManifestsEndInCheckVersionErrorAndAreNotRepeated) {
    // Each reply arrives without a transport error but cannot be used. The versions with a path, a
    // query or a space would change the catalogue's address, so they must be refused before a
    // request is built from them. The deeply nested body is well formed and has a valid
    // catalog_version, so its depth alone turns it down.
    const std::vector<std::pair<const char*, std::string>> replies = {
        {"not JSON", "<html>oops</html>"},
        {"no member for the game", Manifest(NoLabels, "OtherGame")},
        {"root is an array", "[1, 2]"},
        {"no catalog_version", Manifest(R"({"game_version": "1.2.0"})")},
        {"game_version not a string", Manifest(R"({"game_version": 12, "catalog_version": 15})")},
        {"catalog_version an object", Manifest(R"({"catalog_version": {"v": 1}})")},
        {"labels not an array", Manifest(R"({"catalog_version": 15, "labels": "JavaScripts"})")},
        {"catalogue version leaving the folder", Manifest(R"({"catalog_version": "../../secret"})")},
        {"catalogue version with a query", Manifest(R"({"catalog_version": "15.json?x=1"})")},
        {"catalogue version with a space", Manifest(R"({"catalog_version": "1 5"})")},
        {"nested 200000 deep", Manifest(R"({"catalog_version": 15, "x": )" + std::string(200000, '[') +
                                        std::string(200000, ']') + "}")},
    };
    answer = [](Status) { return true; };  // a true answer must not repeat an unusable reply
    for (const auto& [name, body] : replies) {
        SCOPED_TRACE(name);
        server.Body("/Android/version.config", body);
        const int before = server.Hits("/Android/version.config");
        StartUpdate();
        ASSERT_TRUE(Settle());
        // Three more frames give an unwanted repeat the chance to show up, either as another
        // status or as another request in the hit count.
        Frames(3);
        EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::CheckVersionError}));
        EXPECT_EQ(server.Hits("/Android/version.config"), before + 1);
    }
    // Counted over all the replies above: none of them led to a catalogue request.
    EXPECT_EQ(server.HitsContaining("catalog_"), 0);
    EXPECT_EQ(server.HitsContaining("secret"), 0);

    // RetryUpdate checks again; with a usable manifest it goes on.
    server.Body("/Android/version.config", Manifest(WithLabels));
    // The updater still rests in CheckVersionError from the last reply and keeps its
    // configuration, so a changed body on the server is enough for the retry to succeed.
    Updater().RetryUpdate();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::WaitDownload,
                                           S::UpdateSucceed}));
}

TEST_F(AssetUpdaterTest, FailedVersionRequestIsRepeatedWhileTheCallbackSaysTrue) {
    // The first two requests fail and the third is answered. That gives two rounds of CheckVersion
    // and CheckVersionError before the update goes on, and three hits.
    server.Fail("/Android/version.config", 2);
    answer = [](Status) { return true; };
    Update(WithLabels);
    ASSERT_TRUE(FrameUntil([&] { return Updater().CurrentStatus() == Status::UpdateSucceed; }));
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::CheckVersionError, S::CheckVersion,
                                           S::CheckVersionError, S::CheckVersion, S::GameVersion, S::UpdateCatalog,
                                           S::WaitDownload, S::UpdateSucceed}));
    EXPECT_EQ(server.Hits("/Android/version.config"), 3);

    // False stops at the error until RetryUpdate.
    server.Fail("/Android/version.config", 1);
    // Says no to the error alone; the other statuses still get true, so the download needs no
    // further permission after RetryUpdate.
    answer = [](Status s) { return s != Status::CheckVersionError; };
    StartUpdate();
    ASSERT_TRUE(Settle());
    Frames(3);
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::CheckVersionError}));
    AssetManager::RetryUpdate();
    ASSERT_TRUE(FrameUntil([&] { return Updater().CurrentStatus() == Status::UpdateSucceed; }));
    // WaitDownload is absent because the first half of the test already cached the scripts bundle.
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::UpdateSucceed}));
}

TEST_F(AssetUpdaterTest, CatalogueFailureIsLoadedAgainByRetryUpdate) {
    server.Fail("/Android/catalog_15.json", 1);
    Update(WithLabels);
    ASSERT_TRUE(Settle());
    // The unset answer counts as true, yet the update rests here: unlike a failed version request,
    // a failed catalogue is not repeated by the answer.
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::CatalogError}));
    EXPECT_FLOAT_EQ(Updater().DownloadPercent(), 0.0f);
    // A catalogue that failed to load must leave no locator registered.
    EXPECT_TRUE(content::ContentSystem::ResourceLocators().empty());

    Updater().RetryUpdate();
    ASSERT_TRUE(Settle());
    // The retry resumes at the step that failed. The manifest is kept, which is why version.config
    // still has a single hit while the catalogue has two.
    EXPECT_EQ(Take(), (std::vector<Status>{S::UpdateCatalog, S::WaitDownload, S::UpdateSucceed}));
    EXPECT_EQ(server.Hits("/Android/catalog_15.json"), 2);
    EXPECT_EQ(server.Hits("/Android/version.config"), 1);
}

TEST_F(AssetUpdaterTest, FailedDownloadRetriesOnlyWhatIsStillMissing) {
    // Refuses the first request for the texts bundle; the second one, made by the retry, is
    // answered.
    server.Fail("/Android/texts.bundle", 1);
    Update(NoLabels);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::WaitDownload,
                                           S::UpdateFailed}));
    EXPECT_EQ(Updater().DownloadLocations().size(), 2u);  // the list stays for the retry
    EXPECT_EQ(Updater().DownloadedBytes(), 0);

    // The scripts arrive by another way meanwhile; the retry recomputes and fetches only the texts.
    auto scripts = content::ContentSystem::DownloadDependencies("JavaScripts");
    ASSERT_TRUE(FrameUntil([&] { return scripts.IsDone(); }));
    ASSERT_EQ(scripts.Status(), content::OperationStatus::Succeeded) << scripts.Error();
    scripts.Release();
    // Read after the separate download, so its own request is part of the baseline and the retry
    // must add nothing to it.
    const int scriptHits = server.Hits("/Android/scripts.bundle");

    AssetManager::RetryUpdate();
    EXPECT_EQ(Updater().CurrentStatus(), Status::Downloading);  // set silently
    // Checked before any frame runs: RetryUpdate itself recomputes the total, which drops from
    // both bundles to the texts alone.
    EXPECT_EQ(Updater().TotalBytes, BundleSize("texts"));
    ASSERT_TRUE(Settle());
    // Downloading does not appear in the record because the callback is not told about it.
    EXPECT_EQ(Take(), (std::vector<Status>{S::UpdateSucceed}));
    EXPECT_EQ(server.Hits("/Android/scripts.bundle"), scriptHits);
    EXPECT_EQ(server.Hits("/Android/texts.bundle"), 2);
    EXPECT_EQ(Updater().DownloadedBytes(), BundleSize("texts"));
}

TEST_F(AssetUpdaterTest, OldCachedVersionStaysUntilTheNewOneHasArrived) {
    Update(WithLabels);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Updater().CurrentStatus(), Status::UpdateSucceed);
    // Lists the entries under the bundle's cache folder, where each stored version has a name of
    // its own. Comparing the lists shows whether a version was kept, replaced or joined by
    // another.
    auto cachedVersions = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(temp / "cache" / "scripts"))
            found.push_back(entry.path().filename().string());
        return found;
    };
    const auto oldVersion = cachedVersions();
    ASSERT_EQ(oldVersion.size(), 1u);

    // Catalogue 16 changes the scripts; its first download is refused.
    Add("Scripts/main.js.txt", "console.log('main 2')");
    // Packs the changed content into a folder of its own, so the version 15 files on the server
    // stay as they are and the new ones are reached through the /v16 prefix.
    content::PackOptions options;
    options.CatalogName = "catalog_16.json";
    content::ContentPacker::Pack(Content().string(), (temp / "out16").string(), options);
    server.Root("/v16", temp / "out16");
    server.Fail("/v16/Android/scripts.bundle", 1);
    // Drops the statuses of the first update, so the next check covers the second one alone.
    Take();
    Update(R"({"catalog_version": 16, "labels": ["JavaScripts"]})", "/v16");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::UpdateCatalog, S::WaitDownload, S::UpdateFailed}));
    EXPECT_EQ(cachedVersions(), oldVersion);  // the player keeps what it had

    Updater().RetryUpdate();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Take(), (std::vector<Status>{S::UpdateSucceed}));
    const auto newVersion = cachedVersions();
    // One entry again, with a different name: the new version was stored and the old one removed,
    // so versions do not pile up.
    ASSERT_EQ(newVersion.size(), 1u);
    EXPECT_NE(newVersion, oldVersion);
}

TEST_F(AssetUpdaterTest, WaitingForPermissionAndACallbackThatStartsTheDownloadItself) {
    // A false answer at WaitDownload holds the update there. It stays for any number of frames
    // without a bundle request until DownloadContents is called.
    answer = [](Status) { return false; };
    Update(WithLabels);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Updater().CurrentStatus(), Status::WaitDownload);
    Frames(5);
    EXPECT_EQ(Updater().CurrentStatus(), Status::WaitDownload);
    EXPECT_FLOAT_EQ(Updater().DownloadPercent(), 0.0f);
    EXPECT_EQ(Updater().DownloadedBytes(), 0);
    EXPECT_EQ(server.HitsContaining(".bundle"), 0);
    Updater().RetryUpdate();  // nothing failed: nothing to repeat
    EXPECT_EQ(Updater().CurrentStatus(), Status::WaitDownload);
    AssetManager::DownloadContents();
    EXPECT_EQ(Updater().CurrentStatus(), Status::Downloading);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Updater().CurrentStatus(), Status::UpdateSucceed);
    EXPECT_FLOAT_EQ(Updater().DownloadPercent(), 1.0f);

    // The scripts are cached by now; without clearing them the second update would skip
    // WaitDownload and the callback would have nothing to start.
    content::BundleCache::ClearCache();
    Take();
    answer = [](Status s) {
        // The download is started from inside the callback, which then returns true as well. Both
        // mean go on, and together they must start one download, not two.
        if (s == Status::WaitDownload) AssetManager::DownloadContents();
        return true;
    };
    Update(WithLabels);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Take().back(), Status::UpdateSucceed);
    EXPECT_EQ(server.Hits("/Android/scripts.bundle"), 2);  // once per update, not twice for the second
}

TEST_F(AssetUpdaterTest, BusyUpdateIsRefusedAndChangesNothing) {
    Update(WithLabels);
    ASSERT_EQ(Updater().CurrentStatus(), Status::CheckVersion);
    try {
        // No frame has run yet, so the first update is still at CheckVersion. The refusal must
        // come as an exception and before any state is changed.
        StartUpdate();
        FAIL() << "nothing raised";
    } catch (const TovikException& e) {
        EXPECT_STREQ(e.what(), "正在更新游戏资源（Tovik）...");
    }
    EXPECT_EQ(Updater().CurrentStatus(), Status::CheckVersion);
    // Tries once more in the catalogue phase. Settle would run past UpdateCatalog, so the test
    // waits for that status by name.
    ASSERT_TRUE(FrameUntil([&] { return Updater().CurrentStatus() == Status::UpdateCatalog; }));
    EXPECT_THROW(StartUpdate(), TovikException);
    ASSERT_TRUE(Settle());
    // One unbroken sequence and one manifest request: neither refused start reported a status,
    // restarted the check or reached the server.
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::GameVersion, S::UpdateCatalog, S::WaitDownload,
                                           S::UpdateSucceed}));
    EXPECT_EQ(server.Hits("/Android/version.config"), 1);
}

TEST_F(AssetUpdaterTest, DevelopmentSkipsTheUpdateAndKeepsTheCatalogues) {
    Tovik::AssetUpdateConfig config;
    config.Development = true;
    config.GameName = "Other";
    config.Callback = [this](Status s) {
        statuses.push_back(s);
        return true;
    };
    auto locators = content::ContentSystem::ResourceLocators().size();
    // No frame is run before the checks: in development mode UpdateSucceed is reported within the
    // call. No version address is set, and an empty start hook is accepted.
    AssetManager::UpdateContents(config, {});
    EXPECT_EQ(Take(), (std::vector<Status>{S::UpdateSucceed}));
    EXPECT_EQ(Updater().GameName(), "Other");
    EXPECT_EQ(AssetManager::CurrentGame(), "Other");
    EXPECT_EQ(content::ContentSystem::ResourceLocators().size(), locators);
    EXPECT_EQ(server.Hits("/Android/version.config"), 0);
}

TEST(AssetUpdaterFormat, FormatBytes) {
    // The unit is chosen before rounding. 1048575 bytes are still below 1 MB, so they are divided
    // by 1024 to 1023.999 and shown as "1024 KB"; one byte more gives "1 MB". Whole values lose
    // their decimals, while 1536 gives "1.5 KB".
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {(1 << 20) - 1, "1024 KB"},
        {1 << 20, "1 MB"},
        {(1 << 20) + (1 << 19), "1.5 MB"},
        {(std::int64_t{1} << 30) - 1, "1024 MB"},
        {std::int64_t{1} << 30, "1 GB"},
        {(std::int64_t{5} << 30) / 2, "2.5 GB"},
    };
    for (const auto& [size, text] : cases) EXPECT_EQ(AssetUpdater::FormatBytes(size), text) << size;
}

TEST_F(AssetUpdaterTest, WithoutACallbackAFailedVersionRequestStopsAtTheError) {
    server.Fail("/Android/version.config", 1000);
    // Callback stays empty, unlike in StartUpdate, where the recorder is set and answers true by
    // default. With nobody to answer, a failed request must not be repeated.
    Tovik::AssetUpdateConfig config;
    config.VersionUrl = server.Url("");
    config.GameName = "Tovik";
    AssetManager::UpdateContents(config, {});
    ASSERT_TRUE(Settle());
    // The condition is never met, so the whole allowance of 200 is used up and a repeated request
    // would have time to be counted. The false result is expected and therefore ignored.
    FrameUntil([] { return false; }, 200);
    EXPECT_EQ(Updater().CurrentStatus(), Status::CheckVersionError);
    EXPECT_EQ(server.Hits("/Android/version.config"), 1) << "the request is not repeated on its own";
    AssetManager::RetryUpdate();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Hits("/Android/version.config"), 2);
}

// A catalogue of `count` remote bundles of `size` bytes, each with one asset.
std::string CatalogOfSizes(int count, const std::string& size) {
    std::string bundles, assets;
    for (int i = 0; i < count; ++i) {
        const std::string name = "b" + std::to_string(i);
        bundles += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "file": ")" + name + R"(.bundle", "size": )" +
                   size + R"(, "sha256": ")" + std::string(64, 'a') + R"("})";
        // Each bundle gets an asset that refers to it by name: without labels the update selects
        // by the catalogue's keys, and a bundle with no asset would have none leading to it.
        assets += std::string(i ? "," : "") + R"({"address": "A/)" + name + R"(", "type": "TextAsset", "bundle": ")" +
                  name + R"(", "entry": "e.txt"})";
    }
    return R"({"catalog": 1, "bundles": [)" + bundles + R"(], "assets": [)" + assets + "]}";
}

TEST_F(AssetUpdaterTest, HugeBundleSizesAreRefusedAndSumsNeverOverflow) {
    answer = [](Status) { return false; };  // wait at WaitDownload
    struct Case {
        const char* name;
        std::string catalog;
        Status end;
        std::int64_t total;
    };
    // A single size may be at most 2^53, the limit up to which a double holds every integer
    // exactly; 2^53 + 1 would be rounded down to it if read as one. 2^64 + 1 would wrap to 1 in 64
    // bits. Two bundles of 2^53 add up to 2^54. For 1100 of them the sum would pass 2^63 at the
    // 1024th, so it stops at INT64_MAX.
    const std::vector<Case> cases = {
        // Four of 2^62 once wrapped to 0 and reported success with nothing fetched.
        {"2^62 each", CatalogOfSizes(4, "4611686018427387904"), Status::CatalogError, 0},
        {"past 2^64", CatalogOfSizes(1, "18446744073709551617"), Status::CatalogError, 0},
        {"2^64 - 1", CatalogOfSizes(1, "18446744073709551615"), Status::CatalogError, 0},
        {"2^53 + 1", CatalogOfSizes(1, "9007199254740993"), Status::CatalogError, 0},
        {"negative", CatalogOfSizes(1, "-5"), Status::CatalogError, 0},
        {"2^53 is the largest", CatalogOfSizes(2, "9007199254740992"), Status::WaitDownload, std::int64_t{1} << 54},
        {"many of 2^53 stop at the largest sum", CatalogOfSizes(1100, "9007199254740992"), Status::WaitDownload,
         INT64_MAX},
    };
    int version = 90;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has its own catalogue version, from 90 upwards, and so its own path on the
        // server.
        const std::string v = std::to_string(version++);
        server.Body("/Android/catalog_" + v + ".json", c.catalog);
        // Cleared so that a total left by the case before cannot satisfy the comparison.
        Updater().TotalBytes = 0;
        // The case before may have left the updater at CatalogError or WaitDownload. Neither
        // counts as busy, so a new update can start from there.
        Update(R"({"catalog_version": )" + v + "}");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Updater().CurrentStatus(), c.end);
        // For the refused catalogues the expected status is the whole check, and their total is
        // not compared.
        if (c.end == Status::WaitDownload) {
            EXPECT_EQ(Updater().TotalBytes, c.total);
        }
        Take();
    }
}

TEST_F(AssetUpdaterTest, ABundleThatCannotBeStoredFailsTheUpdateAndKeepsTheOldVersion) {
    Update(WithLabels);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Updater().CurrentStatus(), Status::UpdateSucceed);
    const fs::path folder = temp / "cache" / "scripts";
    // Shows every entry in the folder, so a partial file left by the failed write would appear as
    // a second one.
    auto cached = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        return found;
    };
    const auto oldVersion = cached();
    ASSERT_EQ(oldVersion.size(), 1u);

    // Catalogue 16 changes the scripts; the disk is full when they arrive.
    Add("Scripts/main.js.txt", "console.log('main 2')");
    content::PackOptions options;
    options.CatalogName = "catalog_16.json";
    content::ContentPacker::Pack(Content().string(), (temp / "out16").string(), options);
    server.Root("/v16", temp / "out16");
    Take();
    engine::LogCapture log;
    {
        // Leaves room for half of the new bundle, so that storing it breaks off in the middle. The
        // limit ends with this scope, before the retry further down needs the space.
        FullDisk full(static_cast<std::size_t>(BundleSize("scripts", temp / "out16")) / 2);
        Update(R"({"catalog_version": 16, "labels": ["JavaScripts"]})", "/v16");
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(Take(), (std::vector<Status>{S::CheckVersion, S::UpdateCatalog, S::WaitDownload, S::UpdateFailed}));
    EXPECT_TRUE(log.Contains("could not be stored in the bundle cache")) << "the disk error is told";
    // The system's own text for the write error must reach the log, not just the fact that storing
    // failed.
    EXPECT_TRUE(log.Contains("File too large"));
    EXPECT_EQ(cached(), oldVersion) << "the old version stays, and no partial file is left";
    // An unchanged name is not enough: the old file must also still have its full size, which
    // shows that the failed write did not go over it.
    const auto bytes = content::ReadFileBytes(folder / oldVersion[0]);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(static_cast<std::int64_t>(bytes->size()), BundleSize("scripts"));

    // With room again the retry stores it.
    Updater().RetryUpdate();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Take(), (std::vector<Status>{S::UpdateSucceed}));
    EXPECT_NE(cached(), oldVersion);
}


TEST_F(AssetUpdaterTest, StalledOrEndlessTransfersFailAndRetryUpdateRecovers) {
    // The limits belong to the shared client and outlive this test, hence the copy that the last
    // statement puts back.
    const net::TransferLimits saved = net::HttpClient::Instance().Limits;
    // A transfer without progress is given up after 200 ms, which keeps the stalled cases short.
    net::HttpClient::Instance().Limits.LowSpeedTimeMs = 200;
    struct Case {
        const char* name;
        std::function<void()> misbehave;
        Status failure;
        const char* error;  // in the logged cause
    };
    // The faults are stored as functions because each must be installed just before its own
    // update; set up together they would meet in the first one. Each hits one request, so the
    // retry gets a proper answer. The endless bundle keeps sending and is not caught as stalled,
    // so it has to end at the size limit.
    const std::vector<Case> cases = {
        {"catalogue never answered", [&] { server.Stall("/Android/catalog_15.json", 1); }, Status::CatalogError, "stalled"},
        {"bundle never answered", [&] { server.Stall("/Android/scripts.bundle", 1); }, Status::UpdateFailed, "stalled"},
        {"bundle without end", [&] { server.Endless("/Android/texts.bundle", 1); }, Status::UpdateFailed,
         "larger than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A bundle cached by the case before would not be requested, and its fault would never
        // come into play.
        content::BundleCache::ClearCache();
        c.misbehave();
        // A new capture for each case, so "stalled" logged by an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        // The manifest without labels is needed because one of the faults sits on the texts
        // bundle, which the scripts label would leave out.
        Update(NoLabels);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Updater().CurrentStatus(), c.failure);
        EXPECT_TRUE(log.Contains(c.error));
        Updater().RetryUpdate();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Updater().CurrentStatus(), Status::UpdateSucceed);
        Take();
    }
    net::HttpClient::Instance().Limits = saved;
}
}  // namespace
}  // namespace loading_test

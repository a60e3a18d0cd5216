/*
 * Runs the content system against a loopback HTTP server that serves a packed folder, and checks
 * catalogues, download sizes, caching and failures. The fixture packs the content, sets up the
 * routes, starts the server and then starts the system with a cache folder but no catalogue of its
 * own. Each test loads a remote catalogue first, because bundle addresses and sizes come from it.
 * PumpRemote then alternates between the HTTP client and the content system until an operation
 * ends.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/content/text_asset.h"
#include "runtime/net/http_client.h"
#include "tests/runtime/net/loopback_server.h"

namespace content {
namespace {

// Frames of the content system with the HTTP client polled first, as the frame loop does.
bool PumpRemote(const OperationHandle& handle, std::vector<float>* progress = nullptr, int bound = 2000) {
    // Polling before the update lets a response that has arrived be used in the same frame. The
    // bound turns an operation that does not finish into a false return.
    auto& client = net::HttpClient::Instance();
    for (int frame = 0; frame < bound; ++frame) {
        client.Poll();
        ContentSystem::Update();
        // Sampled before the done check, so the finishing frame is recorded too. The validity test
        // skips handles that released themselves on completion.
        if (progress && handle.IsValid()) progress->push_back(handle.GetDownloadStatus().Percent());
        if (handle.IsDone()) return true;
        client.WaitForActivity(10);
    }
    return false;
}

// Offers the same packed content under two paths: /Android serves the files as they are, while
// /bad serves the same catalogue with an altered scripts bundle. Both catalogues thus promise the
// same size and hash, but only the first can keep that promise.
class RemoteContentTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Add("content.json", R"({"labels": {"JavaScripts": ["Scripts/"]}})");
        Add("Scripts/main.js.txt", std::string(200000, 'm'));
        Add("Scripts/tovik.js.txt", "tovik");
        Add("Textures/other.txt", "not under the label");
        content::PackOptions options;
        // The name without its extension, catalog_15, is what the loaded locator reports as its
        // id.
        options.CatalogName = "catalog_15.json";
        Pack(options);
        server.server.set_mount_point("/Android", Out().string());
        server.server.Get("/bad/catalog.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(content_test::ReadText(Out() / "catalog_15.json"), "application/json");
        });
        // Same size as the packed bundle, one byte changed.
        server.server.Get("/bad/scripts.bundle", [this](const httplib::Request&, httplib::Response& res) {
            auto bytes = content_test::ReadText(Out() / "scripts.bundle");
            // Flips one bit in the middle and leaves the length alone, so the size check passes
            // and the hash check must catch it.
            bytes[bytes.size() / 2] ^= 0x20;
            // Counted on a server thread and read on the test's thread, which is why the counter
            // is atomic.
            ++badRequests;
            res.set_content(bytes, "application/octet-stream");
        });
        // Started after the routes are registered, so requests find them in place.
        server.Start();

        ContentOptions start;
        start.CachePath = (temp / "cache").string();
        auto init = ContentSystem::Initialize(start);
        content_test::PumpUntilDone(init);
        init.Release();
    }
    std::shared_ptr<ResourceLocator> LoadRemoteCatalog(const std::string& path) {
        auto handle = ContentSystem::LoadCatalog(server.Url(path));
        EXPECT_TRUE(PumpRemote(handle));
        EXPECT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
        // The shared pointer is copied out before the release, so the caller can use the locator
        // after the handle is gone.
        auto locator = handle.ResultAs<std::shared_ptr<ResourceLocator>>();
        handle.Release();
        return locator;
    }
    // Asks how many bytes the keys still need from the server. Tests call it before and after a
    // download to see what the cache holds.
    std::int64_t DownloadSize(std::vector<std::string> keys) {
        auto handle = ContentSystem::GetDownloadSize(keys);
        EXPECT_TRUE(PumpRemote(handle));
        auto size = handle.ResultAs<std::int64_t>();
        handle.Release();
        return size;
    }

    nettest::LoopbackServer server;
    std::atomic<int> badRequests{0};
};

TEST_F(RemoteContentTest, CatalogueSizeDownloadIntoTheCacheThenNothingLeft) {
    auto locator = LoadRemoteCatalog("/Android/catalog_15.json");
    ASSERT_TRUE(locator);
    EXPECT_EQ(locator->LocatorId(), "catalog_15");
    auto keys = locator->Keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "JavaScripts"), keys.end());

    auto scripts = static_cast<std::int64_t>(std::filesystem::file_size(Out() / "scripts.bundle"));
    auto textures = static_cast<std::int64_t>(std::filesystem::file_size(Out() / "textures.bundle"));
    EXPECT_EQ(DownloadSize({"JavaScripts"}), scripts);
    // The label and the script address both lead to the scripts bundle, which is counted once, so
    // the sum is two bundles and not three.
    EXPECT_EQ(DownloadSize({"JavaScripts", "Scripts/main.js.txt", "textures"}), scripts + textures);

    auto download = ContentSystem::DownloadDependencies("JavaScripts");
    EXPECT_EQ(download.GetDownloadStatus().TotalBytes, 0);  // nothing asked yet: it starts on a frame
    std::vector<float> progress;
    ASSERT_TRUE(PumpRemote(download, &progress));
    ASSERT_EQ(download.Status(), OperationStatus::Succeeded) << download.Error();
    auto status = download.GetDownloadStatus();
    EXPECT_EQ(status.TotalBytes, scripts);
    EXPECT_EQ(status.DownloadedBytes, scripts);
    EXPECT_FLOAT_EQ(download.PercentComplete(), 1.0f);
    // Progress may stand still between frames but must not fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    download.Release();

    // With the bundle in the cache its share drops to zero, while textures, which was not asked
    // for, keeps its full size.
    EXPECT_EQ(DownloadSize({"JavaScripts"}), 0);
    EXPECT_EQ(DownloadSize({"textures"}), textures);
    // Finds the bundle's own location to get the name and hash that the cache is keyed by; at(0)
    // throws if nothing was located.
    auto& info = *[&] {
        LocationList found;
        ContentSystem::Locate("scripts", typeid(BundleResource), found);
        return found.at(0);
    }()->Data;
    EXPECT_TRUE(BundleCache::IsCached(info.BundleName, info.Hash));

    // Loaded from the cache: no request reaches the server (it is not polled, the load still ends).
    auto load = ContentSystem::LoadAsset<TextAsset>("Scripts/tovik.js.txt");
    ASSERT_EQ(content_test::PumpUntilDone(load), 1);
    EXPECT_EQ(load.ResultAs<AssetRef>().As<TextAsset>()->Text(), "tovik");
    load.Release();

    EXPECT_TRUE(BundleCache::ClearAllCachedVersions("scripts"));
    // Clearing the cached versions brings back the full size, so the earlier zero did come from
    // the cache.
    EXPECT_EQ(DownloadSize({"JavaScripts"}), scripts);
}

// Follows a bundle whose bytes do not match the catalogue. The download must fail, leave nothing
// in the cache and keep no bundle loaded.
TEST_F(RemoteContentTest, BundleThatDoesNotMatchItsHashIsRefusedAndNotCached) {
    LoadRemoteCatalog("/bad/catalog.json");
    auto download = ContentSystem::DownloadDependencies("JavaScripts");
    ASSERT_TRUE(PumpRemote(download));
    EXPECT_EQ(download.Status(), OperationStatus::Failed);
    EXPECT_NE(download.Error().find("does not match the SHA-256 of its catalogue"), std::string::npos) << download.Error();
    EXPECT_NE(download.Error().find("bundle 'scripts'"), std::string::npos);
    download.Release();
    // One request means that a mismatch is not retried within the same operation.
    EXPECT_EQ(badRequests.load(), 1);
    EXPECT_GT(DownloadSize({"JavaScripts"}), 0);

    // A load of the same content downloads it again and fails the same way; nothing half-loaded stays.
    auto load = ContentSystem::LoadAsset<TextAsset>("Scripts/main.js.txt");
    ASSERT_TRUE(PumpRemote(load));
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    EXPECT_FALSE(load.Result().has_value());
    load.Release();
    // The count rises from 1 to 2 because the refused bytes were not kept, so the load had to ask
    // the server again.
    EXPECT_EQ(badRequests.load(), 2);
    EXPECT_EQ(ContentSystem::LoadedBundleCount(), 0u);
}

TEST_F(RemoteContentTest, MissingCatalogueAndMissingBundleFailWithTheAddress) {
    auto catalog = ContentSystem::LoadCatalog(server.Url("/Android/catalog_99.json"));
    ASSERT_TRUE(PumpRemote(catalog));
    EXPECT_EQ(catalog.Status(), OperationStatus::Failed);
    EXPECT_NE(catalog.Error().find("cannot load the catalogue '" + server.Url("/Android/catalog_99.json") + "'"),
              std::string::npos)
        << catalog.Error();
    catalog.Release();

    LoadRemoteCatalog("/Android/catalog_15.json");
    // Removed after the catalogue has loaded, so the catalogue still lists the bundle but the
    // server can no longer deliver it.
    std::filesystem::remove(Out() / "scripts.bundle");
    auto download = ContentSystem::DownloadDependencies("JavaScripts");
    ASSERT_TRUE(PumpRemote(download));
    EXPECT_EQ(download.Status(), OperationStatus::Failed);
    // The expected address joins the bundle's file name to the folder the catalogue came from,
    // /Android/.
    EXPECT_NE(download.Error().find("download of bundle 'scripts' from '" + server.Url("/Android/scripts.bundle")),
              std::string::npos)
        << download.Error();
    download.Release();
}

}  // namespace
}  // namespace content

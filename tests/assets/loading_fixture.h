/*
 * Gives loading tests a scripted content server and an asset manager that updates from it. A test
 * packs files into bundles, serves them under a path prefix and sets failures, stalls or bodies by
 * path; requests then consume those settings on the server's threads. The test thread moves the
 * manager forward frame by frame, waiting for socket activity between frames. The server's maps
 * are shared by both sides and guarded by one mutex, while held requests wait on a second one.
 */
#pragma once

// A loopback server holding version manifests, catalogues and bundles, and the asset manager
// started with the content updater against it. A frame is one engine step followed by the asset
// manager's update, as the start-up component runs it.

#include <filesystem>
#include <functional>
#include <map>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/asset_manager.h"
#include "assets/asset_updater.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/content/content_system.h"
#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/net/http_client.h"
#include "runtime/ui/root.h"
#include "tests/runtime/content/content_fixture.h"
#include "tests/runtime/net/loopback_server.h"

namespace loading_test {

namespace fs = std::filesystem;
using Tovik::AssetManager;
using Tovik::AssetUpdater;
using Status = Tovik::AssetUpdater::Status;

// Serves <prefix>/Android/<file> from the folder of the prefix; a path can be given a body of its
// own, a number of failures (500) before it is served, a number of answers that never come (held
// until the server goes), or an endless body. Counts the requests per path.
class ContentServer {
public:
    ContentServer() {
        _server.server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
        _server.Start();
    }
    ~ContentServer() {
        {
            // Set under the lock the waiting handlers use, so none can miss the wake-up between
            // its check and its wait.
            std::lock_guard lock(_stallMutex);
            _closing = true;
        }
        _stallWake.notify_all();
        // Comes after the wake-up, so held handlers can return before the server is shut down.
        _server.Stop();
    }
    std::string Url(const std::string& path = "") const { return _server.Url(path); }

    void Root(const std::string& prefix, const fs::path& folder) {
        std::lock_guard lock(_mutex);
        _roots[prefix] = folder;
    }
    void Body(const std::string& path, const std::string& body) {
        std::lock_guard lock(_mutex);
        _bodies[path] = body;
    }
    // The count is used up one request at a time: with 1 the first request gets a 500 and the next
    // is served normally.
    void Fail(const std::string& path, int times) {
        std::lock_guard lock(_mutex);
        _failures[path] = times;
    }
    void Stall(const std::string& path, int times) {
        std::lock_guard lock(_mutex);
        _stalls[path] = times;
    }
    void Endless(const std::string& path, int times) {
        std::lock_guard lock(_mutex);
        _endless[path] = times;
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        // A path that was never requested reads as 0, since the lookup creates an empty entry.
        return _hits[path];
    }
    int HitsContaining(const std::string& part) {
        std::lock_guard lock(_mutex);
        int count = 0;
        for (const auto& [path, hits] : _hits)
            if (path.find(part) != std::string::npos) count += hits;
        return count;
    }

private:
    void serve(const httplib::Request& req, httplib::Response& res) {
        // Asked before _mutex is taken here, because a handler that waited while holding it would
        // block every other request and the test's own calls.
        if (stalls(req.path)) {
            std::unique_lock lock(_stallMutex);
            _stallWake.wait(lock, [this] { return _closing; });
            return;
        }
        std::lock_guard lock(_mutex);
        // The order below is the precedence: endless body, failure, fixed body, file from a
        // folder, then 404. A failure therefore hides a fixed body until its count runs out.
        if (auto& left = _endless[req.path]; left > 0) {
            --left;
            // The provider never marks the body as done, so data flows until the connection ends.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(4096, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
            return;
        }
        if (auto& left = _failures[req.path]; left > 0) {
            --left;
            res.status = 500;
            return;
        }
        if (auto body = _bodies.find(req.path); body != _bodies.end()) {
            res.set_content(body->second, "application/json");
            return;
        }
        for (const auto& [prefix, folder] : _roots) {
            // With an empty prefix, "/Android/scripts.bundle" leaves "scripts.bundle", looked up
            // in that prefix's folder. A file not found there lets the next matching prefix try.
            const std::string head = prefix + "/Android/";
            if (req.path.rfind(head, 0) != 0) continue;
            const fs::path file = folder / req.path.substr(head.size());
            if (fs::is_regular_file(file)) {
                res.set_content(content_test::ReadText(file), "application/octet-stream");
                return;
            }
        }
        res.status = 404;
    }

    bool stalls(const std::string& path) {
        std::lock_guard lock(_mutex);
        // Counted before anything is decided, so stalled and failed requests are hits too.
        ++_hits[path];
        auto& left = _stalls[path];
        if (left <= 0) return false;
        --left;
        return true;
    }

    nettest::LoopbackServer _server;
    std::mutex _mutex;
    std::mutex _stallMutex;
    std::condition_variable _stallWake;
    // Guarded by _stallMutex, unlike the maps below, which belong to _mutex.
    bool _closing = false;
    std::map<std::string, int> _stalls;
    std::map<std::string, int> _endless;
    std::map<std::string, fs::path> _roots;
    std::map<std::string, std::string> _bodies;
    std::map<std::string, int> _failures;
    std::map<std::string, int> _hits;
};

// Runs frames until `done` holds; between frames it waits for socket activity, never sleeps.
inline bool FrameUntil(const std::function<bool()>& done, int bound = 3000) {
    // The condition is tested after each frame, so at least one frame runs even if it held at the
    // start. The bound turns a flow that never finishes into a false result.
    for (int i = 0; i < bound; ++i) {
        engine::Player::Step(1.0f / 60.0f);
        AssetManager::Update();
        if (done()) return true;
        net::HttpClient::Instance().WaitForActivity(5);
    }
    return done();
}

// Runs exactly this many frames without waiting for the network, so answers still on their way may
// not have arrived.
inline void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Player::Step(1.0f / 60.0f);
        AssetManager::Update();
    }
}

// Content packed as catalogue 15 (bundles "scripts" and "texts") served under "/Android".
class LoadingTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        ContentTest::SetUp();
        AssetManager::Reset();
        ui::Root::Reset();
        // Files must be added before Pack, which builds the catalogue and bundles from them.
        AddContent();
        content::PackOptions options;
        options.CatalogName = "catalog_15.json";
        Pack(options);
        server.Root("", Out());
        // Installed after the reset, so the manager started by the test uses this updater.
        AssetUpdater::InstallAsManagerUpdater();
    }
    void TearDown() override {
        AssetManager::Reset();
        // An empty factory takes the updater out again, so later tests don't inherit it.
        AssetManager::SetUpdaterFactory({});
        ui::Root::Reset();
        ContentTest::TearDown();
    }
    virtual void AddContent() {
        Add("content.json", R"({"labels": {"JavaScripts": ["Scripts/"], "Words": ["Texts/"]}})");
        Add("Scripts/main.js.txt", "console.log('main')");
        Add("Scripts/tovik.js.txt", std::string(3000, 't'));
        Add("Texts/one.txt", std::string(5000, 'o'));
    }
    // Starts the asset manager with the updater; nothing is cached yet.
    void StartManager() {
        content::ContentOptions options;
        options.CachePath = (temp / "cache").string();
        bool started = false;
        AssetManager::Initialize("Tovik", "version.config", [&] { started = true; }, options);
        // The start completes in a later frame, and the local flag is captured by reference, so it
        // has to be waited for here.
        ASSERT_TRUE(FrameUntil([&] { return started; }, 10));
    }
    // Valid only once the manager has started with this updater; before that there is nothing to
    // dereference.
    static AssetUpdater& Updater() { return *dynamic_cast<AssetUpdater*>(AssetManager::Updater()); }

    std::int64_t BundleSize(const std::string& name, const fs::path& folder = {}) const {
        // The size on disk after packing; without a folder it looks in the fixture's own output.
        return static_cast<std::int64_t>(fs::file_size((folder.empty() ? Out() : folder) / (name + ".bundle")));
    }
    static std::string Manifest(const std::string& entry, const std::string& game = "Tovik") {
        // Wraps the entry under the game's name, so {"catalog_version": 15} becomes {"Tovik":
        // {"catalog_version": 15}}. The entry is inserted as it stands and must already be JSON.
        return "{\"" + game + "\": " + entry + "}";
    }

    ContentServer server;
};

}  // namespace loading_test

// The runner boots the published demo against a server that fails the first version-manifest
// requests: the loading screen asks again after each failure and the boot goes on to the scripts.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/tovik/boot_session.h"
#include "apps/tovik/static_file_server.h"
#include "runtime/engine/application.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

namespace fs = std::filesystem;

// The published demo, with a 500 for the first `failures` requests of the version manifest.
class FlakyContentServer {
public:
    // The handler is registered before Start, so the first request already meets it. It counts a
    // request before deciding how to answer, which is why the refused manifest requests show up in
    // Hits too.
    FlakyContentServer(fs::path root, int failures) : _root(std::move(root)), _failures(failures) {
        _server.server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // The HTTP library may run handlers on its own threads while the test thread calls
            // Hits, so one mutex guards both the counts and the remaining failures.
            std::lock_guard lock(_mutex);
            ++_hits[fs::path(req.path).filename().string()];
            if (req.path.ends_with("/version.config") && _failures > 0) {
                --_failures;
                res.status = 500;
                return;
            }
            const auto file = tovik::ServedFile(_root, req.path);
            if (!file) {
                res.status = 404;
                return;
            }
            std::ifstream in(*file, std::ios::binary);
            res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "application/octet-stream");
        });
        _server.Start();
    }
    std::string Url() const { return _server.Url(""); }
    int Hits(const std::string& file) {
        std::lock_guard lock(_mutex);
        // A file that was not requested gets a new entry with count 0.
        return _hits[file];
    }

private:
    fs::path _root;
    std::mutex _mutex;
    int _failures;
    std::map<std::string, int> _hits;
    // Declared last, so it is destroyed first, while the members its handler uses still exist.
    nettest::LoopbackServer _server;
};

TEST(BootRetryTest, AManifestThatFailsTwiceIsAskedForAgainAndTheScriptsStart) {
    std::string pattern = (fs::temp_directory_path() / "tovik-boot-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in a null
    // character.
    buffer.push_back('\0');
    const fs::path temp = mkdtemp(buffer.data());

    FlakyContentServer server(TOVIK_DEMO_SERVED, 2);
    tovik::RunnerOptions options;
    options.server = server.Url();
    options.dataDir = (temp / "data").string();
    std::vector<std::string> lines;
    bool quit = false;
    int exitCode = -1;
    {
        // The limit of 3600 frames ends the loop even if the boot hangs; quit then stays false and
        // the test fails instead of running on. The results are read while the session exists, and
        // the inner block destroys it before its data folder is removed.
        tovik::BootSession session(options, TOVIK_RUNNER_RESOURCES, [&](const std::string& line) { lines.push_back(line); });
        while (!session.QuitRequested() && session.Frames() < 3600) session.Frame();
        quit = session.QuitRequested();
        exitCode = engine::Application::ExitCode();
    }
    fs::remove_all(temp);

    EXPECT_TRUE(quit);
    EXPECT_EQ(exitCode, 0);
    // Two answers with status 500 and one that succeeds make three requests. The catalogue is
    // fetched once, so the retries repeat the manifest request and not the step after it.
    EXPECT_EQ(server.Hits("version.config"), 3);
    EXPECT_EQ(server.Hits("catalog_1.json"), 1);
    auto shown = [&](const std::string& text) {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shown("正在检测版本信息...")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(shown("更新完成")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(shown("无法获取版本信息")) << ::testing::PrintToString(lines);  // two failures are retried by themselves
}

}  // namespace

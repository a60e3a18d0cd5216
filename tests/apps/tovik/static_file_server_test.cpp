// The runner's static file server: what a request path may reach, and what it answers over HTTP.
#include "apps/tovik/static_file_server.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

namespace fs = std::filesystem;

// Builds a served folder one level inside the temporary folder, so that secret.txt lies just
// outside it. One link in the folder leads out to that file and the other to a served file, which
// lets the tests tell a link's own place from its target's.
class StaticFileServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovik-serve-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        temp = mkdtemp(buffer.data());
        root = temp / "served";
        write(root / "Android/version.config", R"({"Game": {"catalog_version": 1}})");
        write(root / "Android/a b.bundle", "bundle");
        write(temp / "secret.txt", "secret");
        fs::create_symlink(temp / "secret.txt", root / "out-link");
        fs::create_symlink(root / "Android/version.config", root / "in-link");
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    void TearDown() override { fs::remove_all(temp); }
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path temp, root;
};

// What counts is where a path ends up, not whether it contains "..":
// "/Android/../Android/version.config" stays inside and is found, while
// "/Android/../../secret.txt" climbs one level too far. Folders, missing files and paths without a
// leading "/" give no file.
TEST_F(StaticFileServerTest, RequestPathsReachOnlyFilesBelowTheFolder) {
    struct Case {
        const char* path;
        const char* file;  // below the root; null: refused
    };
    const Case cases[] = {
        {"/Android/version.config", "Android/version.config"},
        {"/Android/./version.config", "Android/version.config"},
        {"/Android/a b.bundle", "Android/a b.bundle"},
        {"/in-link", "Android/version.config"},
        {"/Android/../Android/version.config", "Android/version.config"},
        {"/../secret.txt", nullptr},
        {"/Android/../../secret.txt", nullptr},
        {"/out-link", nullptr},
        {"/Android", nullptr},
        {"/", nullptr},
        {"Android/version.config", nullptr},
        {"", nullptr},
        {"/missing", nullptr},
    };
    for (const auto& c : cases) {
        const auto file = tovik::ServedFile(root, c.path);
        if (c.file) {
            ASSERT_TRUE(file) << c.path;
            // The expected path is canonical too, because the result for "/in-link" is the link's
            // target and the temporary folder may itself be reached through a link.
            EXPECT_EQ(*file, fs::canonical(root / c.file)) << c.path;
        } else {
            EXPECT_FALSE(file) << c.path;
        }
    }
}

TEST_F(StaticFileServerTest, ServesGetAndHeadOnLoopbackAndRefusesTheRest) {
    tovik::StaticFileServer server(root);
    std::vector<std::string> seen;
    // Set before Start, so the first request is recorded as well.
    server.OnRequest = [&](const std::string& method, const std::string& path, int status) {
        seen.push_back(method + " " + path + " " + std::to_string(status));
    };
    // Port 0 lets the system pick a free one; Bind writes the chosen number back, and the client
    // below connects to it.
    int port = 0;
    ASSERT_TRUE(server.Bind(port));
    server.Start();

    httplib::Client client("127.0.0.1", port);
    auto get = client.Get("/Android/version.config");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, R"({"Game": {"catalog_version": 1}})");
    EXPECT_EQ(get->get_header_value("Content-Type"), "application/json");

    // The path reaches the file "a b.bundle" only after %20 is decoded. HEAD reports the 6 bytes
    // of "bundle" as the length but sends no body.
    auto head = client.Head("/Android/a%20b.bundle");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(head->get_header_value("Content-Length"), "6");

    // The dots are percent-encoded, so the check has to hold for the decoded path. The body must
    // not contain "secret" at all, which also rules out an error page that repeats the requested
    // name.
    for (const char* path : {"/%2e%2e/secret.txt", "/Android/%2E%2E/%2E%2E/secret.txt", "/out-link", "/nothing"}) {
        auto refused = client.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos) << path;
    }
    auto post = client.Post("/Android/version.config", "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    auto del = client.Delete("/Android/version.config");
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 405);
    EXPECT_TRUE(fs::exists(root / "Android/version.config"));

    tovik::StaticFileServer second(root);
    // A copy, so that Bind cannot change the first server's port variable. The first server is
    // still running here, which is what makes the second Bind fail.
    int samePort = port;
    EXPECT_FALSE(second.Bind(samePort)) << "a second server bound a port already served";

    // Stopped before the list is read, so that the recorded requests are complete.
    server.Stop();
    EXPECT_EQ(seen.front(), "GET /Android/version.config 200");
    EXPECT_EQ(seen.back(), "DELETE /Android/version.config 405");
}

}  // namespace

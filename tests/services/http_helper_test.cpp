/*
 * Downloads from a local server into a temporary folder and checks what HttpHelper::DownloadFile
 * leaves on disk, reports and logs. Each download starts with a call that returns at once; the
 * result arrives later in a callback while the client is being pumped. The log is captured
 * alongside, because the kinds of failure differ in whether and how they are logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/engine/log.h"
#include "services/http_helper.h"
#include "tests/runtime/content/full_disk.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using nettest::PumpUntil;

// The folder name holds only the process id, so tests of one process share it in turn and SetUp
// has to clear it. Routes are registered before the server starts.
struct HttpHelperTest : ::testing::Test {
    nettest::LoopbackServer http;
    fs::path root;

    void SetUp() override {
        engine::Log::SetEcho(false);
        root = fs::temp_directory_path() / ("tovik_http_helper_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The body has a zero byte in its middle. The explicit length of 10 keeps the string from
        // ending after four bytes, and shows that the file is written as binary.
        http.server.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x89PNG\0bytes", 10), "image/png");
        });
        http.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'b'), "image/png");
        });
        http.server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        http.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        http.Start();
    }
    void TearDown() override { fs::remove_all(root); }

    struct Report {
        int calls = 0;
        bool ok = false;
        std::string file;
        // Log entries present when the callback ran, which tells whether the report came before
        // the log line.
        std::size_t logsBefore = 0;
    };

    // Starts a download and waits for its report. Without a log, logsBefore stays 0 and says
    // nothing.
    Report Download(const std::string& path, const fs::path& file, engine::LogCapture* log = nullptr) {
        Report report;
        Tovik::HttpHelper::DownloadFile(http.Url(path), file.string(), [&report, log](bool ok, const std::string& f) {
            ++report.calls;
            report.ok = ok;
            report.file = f;
            report.logsBefore = log != nullptr ? log->Entries().size() : 0;
        });
        EXPECT_EQ(report.calls, 0) << "reported inside the call";
        EXPECT_TRUE(PumpUntil([&] { return report.calls > 0; }));
        // Further polls give a mistaken second report the chance to arrive and raise the count
        // above 1.
        for (int i = 0; i < 3; ++i) net::HttpClient::Instance().Poll();
        return report;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(HttpHelperTest, WritesTheBodyCreatingMissingFolders) {
    const fs::path file = root / "a" / "b" / "pic.png";
    engine::LogCapture log;
    auto report = Download("/picture", file);
    EXPECT_EQ(report.calls, 1);
    EXPECT_TRUE(report.ok);
    EXPECT_EQ(report.file, file.string());
    EXPECT_EQ(Read(file), std::string("\x89PNG\0bytes", 10));
    EXPECT_TRUE(log.Entries().empty());

    // An older file is replaced.
    std::ofstream(root / "old.png") << "an older and longer content";
    EXPECT_TRUE(Download("/picture", root / "old.png").ok);
    // The old content was longer than these 10 bytes, so a file overwritten without truncation
    // would not match.
    EXPECT_EQ(Read(root / "old.png"), std::string("\x89PNG\0bytes", 10));
}

TEST_F(HttpHelperTest, EmptyBodyReportsFalseWithoutLogAndAFailedWriteIsLogged) {
    engine::LogCapture log;
    const fs::path file = root / "sub" / "empty.bin";
    auto report = Download("/empty", file);
    EXPECT_EQ(report.calls, 1);
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(fs::exists(file));
    // An empty body is turned down before the parent folder is created.
    EXPECT_FALSE(fs::exists(root / "sub"));
    EXPECT_TRUE(log.Entries().empty());

    // The target is a folder: writing fails.
    fs::create_directories(root / "taken");
    // Unlike the empty body, a failed write leaves one warning in the log.
    report = Download("/picture", root / "taken");
    EXPECT_EQ(report.calls, 1);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(fs::is_directory(root / "taken"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(HttpHelperTest, AFullDiskKeepsThePreviousFileWhole) {
    const std::string previous = "the previous picture";
    std::ofstream(root / "pic.png") << previous;
    engine::LogCapture log;
    Report report;
    {
        // The restriction lasts only for this block, so the checks after it run without it. The
        // body is 65536 bytes, far past the 4096 given here.
        FullDisk full(4096);
        report = Download("/big", root / "pic.png");
    }
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(Read(root / "pic.png"), previous);
    EXPECT_TRUE(log.Contains("File too large")) << "the failure is logged";
    // No partial or temporary file may remain beside the old one.
    for (const auto& entry : fs::directory_iterator(root)) EXPECT_EQ(entry.path().filename(), "pic.png");
}

TEST_F(HttpHelperTest, RequestErrorReportsFalseThenLogsTheErrorText) {
    engine::LogCapture log;
    const fs::path file = root / "missing.png";
    auto report = Download("/missing", file, &log);
    EXPECT_EQ(report.calls, 1);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.file, file.string());
    EXPECT_FALSE(fs::exists(file));
    // Nothing was logged yet when the callback ran, so the single entry below came after the
    // report.
    EXPECT_EQ(report.logsBefore, 0u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "HTTP/1.1 404 Not Found");
    // A request error is logged as an ordinary entry, not as a warning like a failed write.
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Log);

    log.Clear();
    nettest::ClosedPort closed;
    report = {};
    // Called directly, because Download builds its addresses from the running server. No
    // connection can be made here, so there is no status line to compare and only the entry is
    // counted.
    Tovik::HttpHelper::DownloadFile(closed.Url("/x"), file.string(), [&](bool ok, const std::string&) {
        ++report.calls;
        report.ok = ok;
    });
    ASSERT_TRUE(PumpUntil([&] { return report.calls > 0; }));
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(log.Count(engine::LogType::Log), 1u);
}

}  // namespace

// The runner's command line: its three jobs, their options, and what is refused.
#include "apps/tovik/runner_options.h"

#include <gtest/gtest.h>

namespace {

using tovik::ParseRunnerOptions;
using tovik::RunnerOptions;
using Job = RunnerOptions::Job;

// An empty result means the arguments were accepted. Every job is parsed into fresh options, so
// fields without an argument, such as the boot job's frames and the serve job's bindAddress, show
// their defaults. Both ways of giving a value are used: "--server" followed by its value, and
// "--captures=caps".
TEST(RunnerOptionsTest, ReadsEachJobWithItsOptions) {
    RunnerOptions boot;
    ASSERT_EQ(ParseRunnerOptions({"boot", "--server", "http://127.0.0.1:9000/", "--captures=caps", "--screen", "750x1334",
                                  "--data", "d"},
                                 boot),
              "");
    EXPECT_EQ(boot.job, Job::Boot);
    EXPECT_EQ(boot.server, "http://127.0.0.1:9000");  // without the trailing "/", as the loading screen joins it
    EXPECT_EQ(boot.capturesDir, "caps");
    EXPECT_EQ(boot.screenWidth, 750);
    EXPECT_EQ(boot.screenHeight, 1334);
    EXPECT_EQ(boot.frames, 3600);

    RunnerOptions serve;
    ASSERT_EQ(ParseRunnerOptions({"serve", "dir", "--port", "0"}, serve), "");
    EXPECT_EQ(serve.job, Job::Serve);
    EXPECT_EQ(serve.serveDir, "dir");
    EXPECT_EQ(serve.port, 0);
    EXPECT_EQ(serve.bindAddress, "127.0.0.1");

    RunnerOptions scripts;
    // The value "-1" starts with a dash but must still be read as the value of --frames, not as
    // another option.
    ASSERT_EQ(ParseRunnerOptions({"scripts", "dir", "--frames", "-1"}, scripts), "");
    EXPECT_EQ(scripts.job, Job::Scripts);
    EXPECT_EQ(scripts.scriptsDir, "dir");
    EXPECT_EQ(scripts.frames, -1);
}

// Pins the exact message for each kind of refusal. Options are checked against the job: --port
// belongs to serve and is unknown to boot, and --server the other way round. Number rows use
// values outside the stated range or form, such as 70000 for a port that ends at 65535.
TEST(RunnerOptionsTest, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"run"}, "unknown command \"run\" (boot, scripts or serve)"},
        {{"serve"}, "the folder to serve is missing"},
        {{"scripts", "a", "b"}, "only one scripts folder can be given (\"b\" is extra)"},
        {{"boot", "content"}, "boot takes no folder (\"content\"); the content comes from --server"},
        {{"boot", "--port", "1"}, "unknown option --port for boot"},
        {{"serve", "d", "--server", "http://x"}, "unknown option --server for serve"},
        {{"boot", "--server", "ftp://x"}, "--server takes an http:// or https:// address, not \"ftp://x\""},
        {{"serve", "d", "--port", "70000"}, "--port takes a whole number from 0 to 65535, not \"70000\""},
        {{"boot", "--screen", "100"}, "--screen takes WIDTHxHEIGHT in pixels, each 16 to 8192, not \"100\""},
        {{"boot", "--frames"}, "--frames needs a value (N)"},
        {{"boot", "--help=yes"}, "--help takes no value"},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so nothing a refused parse left behind can affect the next one.
        RunnerOptions options;
        EXPECT_EQ(ParseRunnerOptions(c.args, options), c.error) << c.args[0];
    }
}

}  // namespace

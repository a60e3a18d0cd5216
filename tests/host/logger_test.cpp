/*
 * Checks that the static logger hands each call to the ILogger last set, with text and assert
 * condition unchanged, and drops calls while none is set. Journal records arrivals as prefixed
 * lines, so one comparison covers level, text and order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/logger.h"

namespace {

struct Journal : Tovik::ILogger {
    std::vector<std::string> lines;
    void Log(const std::string& m) override { lines.push_back("log:" + m); }
    void Warn(const std::string& m) override { lines.push_back("warn:" + m); }
    void Error(const std::string& m) override { lines.push_back("error:" + m); }
    void Assert(bool c, const std::string& m) override { lines.push_back(std::string(c ? "true:" : "false:") + m); }
};

TEST(LoggerTest, ForwardsUnchangedToTheLoggerSetAndNothingWithout) {
    Tovik::Logger::SetLogger(nullptr);
    Tovik::Logger::Log("lost");
    Tovik::Logger::Assert(false, "lost");
    auto journal = std::make_shared<Journal>();
    Tovik::Logger::SetLogger(journal);
    Tovik::Logger::Log("a");
    Tovik::Logger::Warn("b");
    Tovik::Logger::Error("c");
    Tovik::Logger::Assert(true, "d");
    Tovik::Logger::Assert(false, "e");
    // The logger outlives the test, so the journal is detached here, and "after" must then be
    // missing from it.
    Tovik::Logger::SetLogger(nullptr);
    Tovik::Logger::Error("after");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"log:a", "warn:b", "error:c", "true:d", "false:e"}));
}

}  // namespace

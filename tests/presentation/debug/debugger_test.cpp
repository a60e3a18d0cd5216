/*
 * Checks the logging calls of the debug helper by capturing what reaches the engine log. A call
 * must arrive once, in order and at its own level while Enable is true, and not at all while it is
 * false; assertions stay silent either way.
 */
#include "presentation/debug/debugger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/engine/log.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using Tovik::Debugger;

struct DebuggerTest : ::testing::Test {
    void SetUp() override { engine::Log::SetEcho(false); }
    // The switch is static, so a test that turns it off must not leave it so for the next.
    void TearDown() override { Debugger::Enable = true; }
};

TEST_F(DebuggerTest, EachOperationLogsAtItsLevelWhileEnabled) {
    LogCapture log;
    Debugger::Log("info");
    Debugger::LogWarning("warn");
    Debugger::LogError("error");
    Debugger::LogException(std::runtime_error("boom"));
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Log);
    EXPECT_EQ(log.Entries()[0].message, "info");  // no prefix, no time stamp
    EXPECT_EQ(log.Entries()[1].type, LogType::Warning);
    EXPECT_EQ(log.Entries()[2].type, LogType::Error);
    EXPECT_EQ(log.Entries()[3].type, LogType::Exception);
    EXPECT_NE(log.Entries()[3].message.find("boom"), std::string::npos);
}

TEST_F(DebuggerTest, SwitchedOffProducesNothing) {
    LogCapture log;
    Debugger::Enable = false;
    Debugger::Log("a");
    Debugger::LogWarning("b");
    Debugger::LogError("c");
    Debugger::LogException(std::runtime_error("d"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DebuggerTest, AssertionNeverLogs) {
    LogCapture log;
    // Enable is still true here, so the empty capture is due to LogAssertion itself.
    Debugger::LogAssertion("never");
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace

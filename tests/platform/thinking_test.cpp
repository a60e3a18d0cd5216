/*
 * Sends one fixed series of analytics calls through the bridge fixture, once before and once after
 * Init. Before it, the calls must throw nothing, reach no native method and write no log entry.
 * After it, each must arrive at the native class as one call, in the order made and with its JSON
 * text unaltered.
 */
#include <gtest/gtest.h>

#include "platform/thinking.h"
#include "runtime/engine/log.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::Thinking;
using Strings = std::vector<std::string>;

class ThinkingTest : public BridgeTest {
protected:
    // Both tests share this series; the expected list in the second follows its order entry by
    // entry, so change the two together.
    static void AllCalls() {
        Thinking::UserSetAccountId("u1");
        Thinking::UserSetOnce(R"({"a":1})");
        Thinking::UserSet(R"({"b":2})");
        Thinking::UserAdd(R"({"c":3})");
        Thinking::Logout();
        Thinking::SendEvent("level_up", R"({"level":4})");
    }
};

TEST_F(ThinkingTest, CallsBeforeInitAreDroppedSilently) {
    engine::LogCapture log;
    EXPECT_NO_THROW(AllCalls());
    EXPECT_TRUE(native::NativeLayer::Calls().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ThinkingTest, AfterInitEveryCallReachesTheNativeClassWithItsTextsUnchanged) {
    engine::LogCapture log;
    Thinking::Init();
    EXPECT_TRUE(log.Contains("Thinking Init EnableAutoTrack"));
    AllCalls();
    EXPECT_EQ(Described(Thinking::ClassName),
              (Strings{R"(com.tovik.sdk.Thinking.login("u1"))", R"(com.tovik.sdk.Thinking.userSetOnce("{"a":1}"))",
                       R"(com.tovik.sdk.Thinking.userSet("{"b":2}"))", R"(com.tovik.sdk.Thinking.userAdd("{"c":3}"))",
                       "com.tovik.sdk.Thinking.logout()",
                       R"(com.tovik.sdk.Thinking.track("level_up", "{"level":4}"))"}));
    auto first = Thinking::thinkingSDK;
    Thinking::Init();
    EXPECT_NE(Thinking::thinkingSDK, first) << "a later Init makes a fresh handle";
}

}  // namespace
}  // namespace platformtest

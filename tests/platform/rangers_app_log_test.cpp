/*
 * Checks RangersAppLog before and after Init, comparing the recorded native calls with the
 * arguments that were passed in.
 */
#include <gtest/gtest.h>

#include "platform/rangers_app_log.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::RangersAppLog;
using Strings = std::vector<std::string>;

using RangersAppLogTest = BridgeTest;

// Unlike GDTAction, which drops early actions quietly, these calls raise an exception before
// anything reaches the native layer.
TEST_F(RangersAppLogTest, CallsBeforeInitRaiseANullReference) {
    EXPECT_THROW(RangersAppLog::SetUserId("u"), engine::NullReferenceException);
    EXPECT_THROW(RangersAppLog::Register(), engine::NullReferenceException);
    EXPECT_THROW(RangersAppLog::Purchase("t", "g", "id", "ch", 1), engine::NullReferenceException);
    EXPECT_TRUE(native::NativeLayer::Calls().empty());
}

// Empty identifiers are enough to make the later calls work, since Init sends them nowhere. The
// negative amount shows that Purchase passes the number on with its sign and without a range
// check.
TEST_F(RangersAppLogTest, InitWithAnyIdentifiersOpensTheNativeClassAndPassesThemNowhere) {
    RangersAppLog::Init("", "", true);
    RangersAppLog::SetUserId("u7");
    RangersAppLog::Register();
    RangersAppLog::Purchase("gem", "Gems", "g-1", "store", -30);
    EXPECT_EQ(Described(RangersAppLog::ClassName),
              (Strings{R"(com.tovik.sdk.RangersAppLog.setUserId("u7"))", "com.tovik.sdk.RangersAppLog.register()",
                       R"(com.tovik.sdk.RangersAppLog.purchase("gem", "Gems", "g-1", "store", -30))"}));
    const auto purchase = native::NativeLayer::CallsTo(RangersAppLog::ClassName, "purchase").at(0);
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(purchase.Args.at(4))) << "the amount crosses as a 32-bit integer";
    EXPECT_EQ(native::NativeLayer::Calls().size(), 3u) << "Init itself calls nothing";
}

}  // namespace
}  // namespace platformtest

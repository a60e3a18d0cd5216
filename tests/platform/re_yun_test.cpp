/*
 * Checks that each ReYun function turns into one call on the attribution plug-in, in the order of
 * the calls and with the arguments unchanged.
 */
#include <gtest/gtest.h>

#include "platform/re_yun.h"
#include "runtime/engine/log.h"
#include "runtime/native/attribution_plugin.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::ReYun;
using Strings = std::vector<std::string>;

using ReYunTest = BridgeTest;

// Login takes one argument but is recorded with two, the second being null. The amounts 6.5 and
// 0.25 are exact in binary, so their six printed decimals show no rounding. The L after -5 marks a
// 64-bit value.
TEST_F(ReYunTest, EveryReportGoesStraightToTheAttributionPluginWithItsArguments) {
    engine::LogCapture log;
    ReYun::Login("before-init");  // no state of its own: nothing waits for Init
    ReYun::Init("key-1", "channel-2");
    ReYun::Register("u1");
    ReYun::SetPaySuccess("t1", "alipay", "CNY", 6.5f);
    ReYun::SetPayOrder("t2", "CNY", 0.25f);
    ReYun::SetAdShow("gdt", "ad-1", true);
    ReYun::SetAdClick("gdt", "ad-1");
    ReYun::SetAppDuration(-5);
    ReYun::EnableLog(false);
    EXPECT_TRUE(log.Contains("ReYun Init"));
    EXPECT_EQ(Described(native::AttributionPlugin::ClassName),
              (Strings{R"(plugin:attribution.setLogin("before-init", null))",
                       R"(plugin:attribution.init("key-1", "channel-2"))", R"(plugin:attribution.setRegister("u1"))",
                       R"(plugin:attribution.setPayment("t1", "alipay", "CNY", 6.500000f))",
                       R"(plugin:attribution.setOrder("t2", "CNY", 0.250000f))",
                       R"(plugin:attribution.setAdShow("gdt", "ad-1", true))",
                       R"(plugin:attribution.setAdClick("gdt", "ad-1"))", "plugin:attribution.setAppDuration(-5L)",
                       "plugin:attribution.setPrintLog(false)"}));
    // Reading the argument as std::int64_t also checks its type, because std::get throws if the
    // variant holds another one.
    const auto duration = native::NativeLayer::CallsTo(native::AttributionPlugin::ClassName, "setAppDuration").at(0);
    EXPECT_EQ(std::get<std::int64_t>(duration.Args.at(0)), -5) << "widened with its sign";
}

}  // namespace
}  // namespace platformtest

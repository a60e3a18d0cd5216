/*
 * Checks that GDTAction forwards actions to its native class only after Init, and in which form
 * the parameters cross over.
 */
#include <gtest/gtest.h>

#include "platform/gdt_action.h"
#include "runtime/engine/log.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::GDTAction;
using Strings = std::vector<std::string>;

using GDTActionTest = BridgeTest;

// An empty parameter string counts as no parameters, so "a" and "b" are both recorded with one
// argument. The action sent before Init is lost, not queued: it does not appear once Init has run.
TEST_F(GDTActionTest, ActionsBeforeInitAreDroppedAndEmptyParametersMakeTheOneArgumentCall) {
    GDTAction::LogAction("START_APP");
    EXPECT_TRUE(native::NativeLayer::Calls().empty());

    engine::LogCapture log;
    GDTAction::Init("set-1", "secret-1");
    EXPECT_TRUE(log.Contains("GDTAction Init"));
    EXPECT_FALSE(log.Contains("secret-1"));
    GDTAction::LogAction("a");
    GDTAction::LogAction("b", std::string());
    GDTAction::LogAction("c", std::string(R"({"x":1})"));
    EXPECT_EQ(Described(GDTAction::ClassName),
              (Strings{R"(com.tovik.sdk.GDTHelper.logAction("a"))", R"(com.tovik.sdk.GDTHelper.logAction("b"))",
                       R"(com.tovik.sdk.GDTHelper.logAction("c", "{"x":1}"))"}));
}

}  // namespace
}  // namespace platformtest

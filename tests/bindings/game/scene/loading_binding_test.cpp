/*
 * Checks that scripts can control the loading screen, both one that the start-up sequence has
 * built and one made directly with its constructor. The first test boots the screen, hands it to
 * script as a global, runs the calls in order and then reads the visible state in C++. The second
 * shows which calls still work on a screen without any UI.
 */
#include <gtest/gtest.h>

#include "bindings/register_bindings.h"
#include "tests/bindings/services/services_script_fixture.h"
#include "tests/game/scene/loading_screen_fixture.h"
#include "tests/runtime/script/script_fixture.h"

namespace loading_screen_test {
namespace {

using svctest::EvalCase;

// Scripts reach the screen (as the start-up component's Loader hands it to them) and move the bar,
// hide the load group and dismiss the screen.
class LoadingBindingTest : public LoadingScreenTest {
protected:
    void SetUp() override {
        LoadingScreenTest::SetUp();
        env = fx.Make([](script::ScriptEnv& e) {
            ScriptBindings::RegisterGameBindings(e);
            e.UsingAction<>();
        });
    }
    void TearDown() override {
        // Both globals are dropped before the environment and the screen fixture go, so no script
        // reference to a screen is left behind.
        fx.Run(*env, "globalThis.loading = null; globalThis.bare = null;");
        env.reset();
        LoadingScreenTest::TearDown();
    }
    std::string Eval(const std::string& expression) {
        fx.Run(*env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(LoadingBindingTest, ScriptsMoveTheBarHideTheLoadGroupAndDismissTheScreen) {
    Boot();
    // Completion has to be reached first, so that the screen handed to the script below is fully
    // set up.
    ASSERT_TRUE(Until([&] { return completions == 1; }));
    script::SetGlobal(*env, "loading", loading);
    const EvalCase cases[] = {
        {"loading instanceof Host.Game.Loading", "true"},
        {"loading.SetLoadPercent(0.75)", "undefined"},
        {"loading.HideLoad()", "undefined"},
        {"loading.Hide()", "undefined"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // The fraction 0.75 shows as 75 in both the text and the bar, and hiding the load group
    // afterwards does not reset either.
    EXPECT_EQ(Status(), "正在加载资源...(75%)");
    EXPECT_EQ(Bar(), 75);
    EXPECT_FALSE(Shown("group_load"));
    EXPECT_EQ(CurtainAnimation(), "open");
    // Hide only starts the curtain's opening; the screen object goes away some time later, so the
    // test waits for it within a bound.
    ASSERT_TRUE(Until([&] { return !loading.Alive(); }, 120));
}

TEST_F(LoadingBindingTest, ABareScreenFromTheConstructorHasNoUiToMove) {
    const EvalCase cases[] = {
        {"(globalThis.bare = new Host.Game.Loading(1, 'ignored')) instanceof Host.Game.Loading", "true"},
        {"bare.HideLoad()", "undefined"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // These two raise a host exception that the script can catch, while HideLoad above returns
    // normally.
    for (const char* call : {"bare.SetLoadPercent(0.5)", "bare.Hide()"}) {
        const std::string result = Eval(call);
        EXPECT_EQ(result.rfind("!c# exception:", 0), 0u) << call << ": " << result;
    }
}

}  // namespace
}  // namespace loading_screen_test

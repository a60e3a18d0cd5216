#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bindings/register_bindings.h"
#include "runtime/engine/object.h"
#include "tests/runtime/script/script_fixture.h"

namespace svctest {

struct EvalCase {
    const char* expression;
    const char* expected;
};

// A real environment with the game's registers, as the runner builds it, plus the argument-less
// callback kind the engine owner declares.
class ServicesScriptTest : public ::testing::Test {
protected:
    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env = fx.Make([](script::ScriptEnv& e) {
        ScriptBindings::RegisterGameBindings(e);
        e.UsingAction<>();
    });

    void TearDown() override { engine::Object::DestroyAll(); }

    void Run(const std::string& source) { fx.Run(*env, source); }
    // The expression's value as text, or "!" + the message of what it threw.
    std::string Eval(const std::string& expression) {
        fx.Run(*env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
    // Each expression's value as text, as Eval gives it.
    void Check(const std::vector<EvalCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(Eval(c.expression), c.expected);
        }
    }
};

}  // namespace svctest

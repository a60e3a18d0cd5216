/*
 * Checks the JsLoader that scripts see: which constructor arguments it accepts, and how a read
 * hands back both the contents and the debug path. Expressions are evaluated in an environment
 * with the game bindings registered, and each result or error comes back as one string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/register_bindings.h"
#include "runtime/engine/object.h"
#include "runtime/script/js_loader.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

using script::testing::ScriptFixture;

class JsLoaderBindingTest : public ::testing::Test {
protected:
    ScriptFixture fx;
    // Declared after fx, so the environment is destroyed before the fixture that made it.
    std::unique_ptr<script::ScriptEnv> env = fx.Make(ScriptBindings::RegisterGameBindings);

    void TearDown() override { engine::Object::DestroyAll(); }
    std::string Eval(const std::string& expression) {
        // String() lets null and booleans be compared as text, and a thrown error comes back with
        // a leading '!'. The text is spliced into a call, so it must be one expression; longer
        // code is wrapped in a function called on the spot.
        fx.Run(*env, "try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
};

TEST_F(JsLoaderBindingTest, ConstructorsTakeNothingNullOrAList) {
    struct Case {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"new Host.Tovik.JsLoader().FileExists('main.js')", "false"},
        {"new Host.Tovik.JsLoader(null).FileExists('main.js')", "false"},
        {"new Host.Tovik.JsLoader(1)", "!invalid arguments to Tovik.JsLoader constructor"},
        {"new Host.Tovik.JsLoader('main.js')", "!invalid arguments to Tovik.JsLoader constructor"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(JsLoaderBindingTest, ReadsWriteTheDebugPathBackIntoTheHolder) {
    auto list = std::make_shared<Tovik::ScriptTextAssetList>();
    list->push_back(std::make_shared<Tovik::ScriptTextAsset>(Tovik::ScriptTextAsset{"a.js", {'h', 'i'}}));
    script::SetGlobal(*env, "loader", std::make_shared<Tovik::JsLoader>(list));
    EXPECT_EQ(Eval("loader.FileExists('a.js') + ':' + loader.FileExists('A.js')"), "true:false");
    EXPECT_EQ(Eval("(() => { const d = Host.ref(''); return loader.ReadFile('a.js', d) + ':' + d.value; })()"),
              "hi:a.js");
    // The two bytes are the letters h and i, and 104 is the character code of h.
    EXPECT_EQ(Eval("(() => { const d = Host.ref(''); const b = loader.ReadBytes('a.js', d);"
                   " return b.byteLength + ':' + new Uint8Array(b)[0] + ':' + d.value; })()"),
              "2:104:a.js");
    // A file that is not in the list reads as null, but its path is still written to the holder.
    EXPECT_EQ(Eval("(() => { const d = Host.ref(''); return loader.ReadFile('b.js', d) + ':' + d.value; })()"),
              "null:b.js");
}

}  // namespace

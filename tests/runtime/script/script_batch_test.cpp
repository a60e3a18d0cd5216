#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/script/binding.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

using namespace script;
using script::testing::ScriptFixture;

// Hands out the script functions fns[0..] in runs; `onNext` is host work before each hand-out
// (and at the end), so with it every run is one function long.
struct ListBatch : ScriptBatch {
    ScriptEnv& env;
    std::vector<std::function<void()>> fns;
    std::function<void(std::size_t)> onNext;
    std::size_t next = 0;
    std::size_t runStart = 0;
    std::size_t longestRun = 0;
    std::vector<std::string> rewinds;  // "called/handed"
    std::size_t handed = 0;
    std::vector<std::string> failures;

    explicit ListBatch(ScriptEnv& e) : env(e) {}
    std::size_t Next(std::span<int32_t> slots) override {
        if (onNext) onNext(next);
        runStart = next;
        handed = 0;
        while (handed < slots.size() && next < fns.size() && (handed == 0 || !onNext))
            slots[handed++] = fns[next++].target<DelegateThunk<void>>()->fn->Slot();
        longestRun = std::max(longestRun, handed);
        return handed;
    }
    void Rewind(std::size_t called) override {
        rewinds.push_back(std::to_string(called) + "/" + std::to_string(handed));
        next = runStart + called;
    }
    void Failed(ScriptError& error) override {
        failures.push_back(std::to_string(next - 1) + ": " + error.Message());
        EXPECT_EQ(error.ScriptStack().find(BatchScriptName), std::string::npos) << error.ScriptStack();
        EXPECT_NE(error.ScriptStack().find("funcs.js:"), std::string::npos) << error.ScriptStack();
    }
};

class ScriptBatchTest : public ::testing::Test {
protected:
    ScriptFixture fx;
    std::unique_ptr<ScriptEnv> env = fx.Make([](ScriptEnv& e) { e.UsingAction<>(); });

    ListBatch Batch(const std::string& source, int count) {
        fx.Add("funcs.js", source);
        env->EvalBytes("funcs.js");
        ListBatch batch(*env);
        for (int i = 0; i < count; ++i)
            batch.fns.push_back(GetGlobal<std::function<void()>>(*env, ("f" + std::to_string(i)).c_str()));
        return batch;
    }
};

// In order, each once; one that throws is reported with its own stack and the rest still run.
TEST_F(ScriptBatchTest, CallsInOrderAndGoesOnAfterAFailure) {
    auto batch = Batch("globalThis.log = [];\n"
                       "globalThis.f0 = () => log.push(0);\n"
                       "globalThis.f1 = function () {\n  log.push(1); throw new Error('one fails');\n};\n"
                       "globalThis.f2 = () => { log.push(2); throw 'plain'; };\n"
                       "globalThis.f3 = function () { log.push(this === globalThis ? 3 : -3); };",
                       4);
    env->CallBatch(batch);
    EXPECT_EQ(fx.ErrorOf(*env, "if (log.join() !== '0,1,2,3') throw new Error(log.join());"), "");
    EXPECT_EQ(batch.failures, (std::vector<std::string>{"1: funcs.js:4: Error: one fails", "2: funcs.js:6: uncaught exception: plain"}));
}

// Host work between the calls (what the engine's walk does for other components) runs in its
// place, also when it calls back into scripts, and an empty batch enters nothing.
TEST_F(ScriptBatchTest, HostWorkBetweenCallsKeepsItsPlace) {
    auto batch = Batch("globalThis.log = [];\n"
                       "globalThis.note = (x) => log.push(x);\n"
                       "globalThis.f0 = () => log.push('f0');\n"
                       "globalThis.f1 = () => log.push('f1');",
                       2);
    env->UsingAction<std::string>();
    auto note = GetGlobal<std::function<void(std::string)>>(*env, "note");
    batch.onNext = [&](std::size_t i) { note("host" + std::to_string(i)); };
    env->CallBatch(batch);
    EXPECT_EQ(GetGlobal<std::string>(*env, "log"), "host0,f0,host1,f1,host2");
    ListBatch empty(*env);
    env->CallBatch(empty);
}

// Long runs of functions that stay out of the host; a run ends after the function that entered it
// (here through a timer native) and after one that raised, and the next run starts just after.
TEST_F(ScriptBatchTest, RunsEndAfterAHostEntryOrAFailure) {
    std::string source = "globalThis.log = [];\n";
    for (int i = 0; i < 40; ++i) {
        std::string body = "log.push(" + std::to_string(i) + ");";
        if (i == 20) body += " clearTimeout(0);";
        if (i == 30) body += " throw new Error('thirty');";
        source += "globalThis.f" + std::to_string(i) + " = () => { " + body + " };\n";
    }
    auto batch = Batch(source, 40);
    env->CallBatch(batch);
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += (i ? "," : "") + std::to_string(i);
    EXPECT_EQ(GetGlobal<std::string>(*env, "log"), expected);
    EXPECT_GT(batch.longestRun, 4u);
    ASSERT_EQ(batch.failures.size(), 1u) << batch.failures[0];
    EXPECT_EQ(batch.failures[0], "30: funcs.js:32: Error: thirty");
    // Runs of 1, 2, 4 and 8 functions; the next one (f15...) breaks off after f20, a later one at f30.
    EXPECT_EQ(batch.rewinds, (std::vector<std::string>{"6/16", "3/8"}));
}

// A failure that is not a function's own leaves the batch as a ScriptError.
TEST_F(ScriptBatchTest, FailureOutsideTheFunctionsIsThrown) {
    auto batch = Batch("globalThis.calls = 0; globalThis.f0 = () => calls++;", 1);
    batch.onNext = [](std::size_t) { throw engine::Exception("walk broke"); };
    try {
        env->CallBatch(batch);
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("walk broke"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(batch.failures.empty());
    EXPECT_EQ(GetGlobal<int>(*env, "calls"), 0);
}

}  // namespace

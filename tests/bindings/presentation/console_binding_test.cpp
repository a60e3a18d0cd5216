/*
 * Drives the console service from scripts while the engine log is written from C++. Each log line
 * becomes an entry in the service's histories, which scripts read through the instance stored in
 * c. Listeners are told later, when the player steps, and not while a line is being written.
 * Because the service instance and the default logger are shared by all tests in the process, the
 * fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/console/console_service.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

using engine::LogType;
using svctest::EvalCase;
using Tovik::ConsoleService;

class ConsoleBindingTest : public svctest::ServicesScriptTest {
protected:
    // The instance is reset before the script asks for Console.Instance, so c belongs to a new
    // service with empty histories and counters at zero.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::SetMainThread();
        ConsoleService::ResetInstance();
        Run("globalThis.Console = Host.Tovik.ConsoleService; globalThis.Entry = Host.Tovik.ConsoleEntry;"
            "globalThis.c = Console.Instance;");
    }
    // The script lets go of c before the instance is reset. Logging is switched back on here
    // because a test that fails half way could leave the shared logger off for the tests after it.
    void TearDown() override {
        Run("globalThis.c = null;");
        ConsoleService::ResetInstance();
        engine::Log::DefaultLogger().SetLogEnabled(true);
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    void Check(const std::vector<EvalCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(Eval(c.expression), c.expected);
        }
    }
};

TEST_F(ConsoleBindingTest, ScriptsReadTheHistoriesAndCounters) {
    // One line of each kind, the first with two text lines and a stack trace, so that the previews
    // have something to cut.
    engine::Log::Write(LogType::Log, "first\nline", "at a()", nullptr);
    engine::Log::Write(LogType::Warning, "second", {}, nullptr);
    engine::Log::Write(LogType::Exception, "third", {}, nullptr);
    // An exception keeps its own type, 4, but is counted under ErrorCount. MessagePreview stops at
    // the first line break, so "first\nline" shows as "first".
    Check({
        {"Console.Instance === c", "true"},
        {"c.EntryCount", "3"},
        {"c.AllEntryCount", "3"},
        {"[c.InfoCount, c.WarningCount, c.ErrorCount].join()", "1,1,1"},
        {"c.GetEntry(0).Message", "first\nline"},
        {"c.GetEntry(0).MessagePreview", "first"},
        {"c.GetEntry(0).StackTracePreview", "at a()"},
        {"c.GetEntry(2).LogType", "4"},
        {"c.GetAllEntry(1).Count", "1"},
        {"c.GetEntry(0).Matches(c.GetAllEntry(0))", "true"},
        {"c.GetEntry(0).Matches(null)", "false"},
        {"c.LogHandlerIsOverriden", "false"},
        {"c.Entries === undefined && c.CallUpdate === undefined", "true"},
    });
    // A result of 0 from rfind(text, 0) means the string starts with the text. The rest of a host
    // error message is left out of the comparison.
    EXPECT_EQ(Eval("c.GetEntry(3)").rfind("!c# exception:Cannot access index 3. Buffer size is 3", 0), 0u);
    // Arguments of Clear and Dispose are ignored.
    Check({{"(c.Clear(1, 'x'), c.EntryCount)", "0"}, {"c.AllEntryCount", "3"}});
    EXPECT_EQ(Eval("c.GetEntry(0)").rfind("!c# exception:Cannot access index 0. Buffer is empty", 0), 0u);
    Check({{"(c.Dispose(true), c.AllEntryCount)", "0"}});
}

TEST_F(ConsoleBindingTest, ConstructorsAndEntryFields) {
    // Joining an array writes null as an empty string, so "1,0,," says nothing about whether the
    // texts are null or empty. The copy constructor carries the fields over, and the copy matches
    // its source. The doubled backslash lets the script, not C++, turn \n into a line break.
    Check({
        {"new Console(1, 'any') !== c", "true"},
        {"new Console().AllEntryCount", "0"},
        {"(() => { const e = new Entry(); return [e.Count, e.LogType, e.Message, e.MessagePreview].join(); })()",
         "1,0,,"},
        {"(() => { const e = new Entry(); e.Message = 'a\\nb'; e.StackTrace = 's'; e.LogType = 2; e.Count = 5;"
         " const d = new Entry(e); return [d.Count, d.LogType, d.Message, d.StackTrace, d.Matches(e)].join(); })()",
         "5,2,a\nb,s,true"},
        {"(() => { const e = new Entry(); e.Message = null; return e.MessagePreview === ''; })()", "true"},
        {"new Entry(1, 2)", "!invalid arguments to Tovik.ConsoleEntry constructor"},
        {"new Entry('text')", "!invalid arguments to Tovik.ConsoleEntry constructor"},
    });
    // Null passes the argument check as an entry and fails inside the host, unlike 'text', which
    // is refused before that.
    EXPECT_EQ(Eval("new Entry(null)").rfind("!c# exception:", 0), 0u);
}

TEST_F(ConsoleBindingTest, ScriptListenersHearOncePerFrame) {
    // The functions are kept in globals because removing a listener later needs the same function
    // object that was added.
    Run("globalThis.seen = [];"
        "globalThis.onUpdated = (s) => seen.push('updated ' + s.EntryCount);"
        "globalThis.onError = (s) => seen.push('error ' + s.ErrorCount);"
        "c.add_Updated(onUpdated); c.add_Error(onError);");
    engine::Log::Error("broken");
    engine::Log::Info("fine");
    engine::Player::Step(1.0f / 60);
    engine::Player::Step(1.0f / 60);
    // Two lines in one frame give a single Updated call that already sees both, followed by Error.
    // The second step adds nothing, as nothing was logged in between.
    EXPECT_EQ(Eval("seen.join()"), "updated 2,error 1");

    Run("seen.length = 0; c.remove_Updated(onUpdated); c.remove_Error(onError);");
    engine::Log::Error("again");
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(Eval("seen.length"), "0");

    // A failing Updated listener is ignored.
    Run("c.add_Updated(() => { throw new Error('listener'); }); c.add_Updated(onUpdated);");
    engine::Log::Info("more");
    engine::Player::Step(1.0f / 60);
    // Four entries: two from the first part, "again", which was stored though nobody listened, and
    // "more".
    EXPECT_EQ(Eval("seen.join()"), "updated 4");
}

TEST_F(ConsoleBindingTest, LoggingEnabledSwitchesTheEngineLog) {
    Check({{"(c.LoggingEnabled = false, c.LoggingEnabled)", "false"}});
    EXPECT_FALSE(engine::Log::DefaultLogger().LogEnabled());
    engine::Log::Info("dropped");
    // The history is read after logging is back on, so 0 means "dropped" was lost for good and not
    // held back.
    Check({{"(c.LoggingEnabled = true, c.AllEntryCount)", "0"}});
    EXPECT_TRUE(engine::Log::DefaultLogger().LogEnabled());
}

}  // namespace

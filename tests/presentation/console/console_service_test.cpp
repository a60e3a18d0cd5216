/*
 * Tests the console service as a recorder of engine log messages that tells its listeners about
 * changes later, in the frame step. A message goes into two rings of at most 200 entries: the
 * current view, which Clear empties, and the all-entries history, which Clear leaves alone. The
 * error, warning and info counters follow the view. Tests therefore write or clear first, call
 * Step, and only then expect the updated and error events. The fixture resets the service and the
 * engine around each test, because both are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/console/console_service.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene_manager.h"
#include "tests/presentation/console/console_fixture.h"

namespace {

using engine::LogType;
using Tovik::ConsoleService;

struct ConsoleServiceTest : consoletest::ConsoleTest {};

// Count messages of one type (Clear for a clear); messages are numbered "m0", "m1", ... in order.
constexpr int ClearStep = -1;
// The type is a plain int so that one list can mix LogType values with ClearStep, which stands for
// a call of Clear.
struct Batch {
    int type;
    int count;
};

struct CounterCase {
    const char* what;
    std::vector<Batch> batches;
    int entries, allEntries, info, warnings, errors;
    const char* firstOfView;  // message of GetEntry(0); "" for an empty view
    const char* firstOfAll;
};

TEST_F(ConsoleServiceTest, CountersFollowTheCurrentView) {
    // The sixth row writes 150 + 10 + 100 = 260 messages. The history keeps the last 200, so it
    // starts at m60, while the view starts at m150, the first after the Clear, and holds 110. The
    // 60 warnings that fell out of the history were no longer in the view, so the warning counter
    // stays at 10. In the row with every kind, types 0, 1 and 4 count as errors, 2 as a warning, 3
    // as info, and 7 only as an entry.
    const std::vector<CounterCase> cases{
        {"201 info: the first is gone", {{3, 201}}, 200, 200, 200, 0, 0, "m1", "m1"},
        {"150, Clear, 60: the view holds the 60", {{3, 150}, {ClearStep, 0}, {3, 60}}, 60, 200, 60, 0, 0, "m150", "m10"},
        {"Clear, then 250 errors", {{ClearStep, 0}, {0, 250}}, 200, 200, 0, 0, 200, "m50", "m50"},
        {"every kind once", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {7, 1}}, 6, 6, 1, 1, 3, "m0", "m0"},
        {"an evicted error is uncounted", {{0, 1}, {3, 200}}, 200, 200, 200, 0, 0, "m1", "m1"},
        {"evictions of the all-entries ring after Clear change nothing",
         {{2, 150}, {ClearStep, 0}, {2, 10}, {3, 100}}, 110, 200, 100, 10, 0, "m150", "m60"},
        {"each Clear empties the view", {{3, 10}, {ClearStep, 0}, {2, 5}, {ClearStep, 0}, {4, 3}}, 3, 18, 0, 0, 3,
         "m15", "m0"},
        {"Clear alone", {{3, 4}, {ClearStep, 0}}, 0, 4, 0, 0, 0, "", "m0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The service outlives a pass of this loop, so without the reset the counts of one row
        // would run into the next.
        Reset();
        auto& console = ConsoleService::Instance();
        int n = 0;
        for (const Batch& step : c.batches) {
            if (step.type == ClearStep) console.Clear();
            for (int i = 0; i < step.count; ++i) Write(static_cast<LogType>(step.type), "m" + std::to_string(n++));
        }
        EXPECT_EQ(console.EntryCount(), c.entries);
        EXPECT_EQ(console.AllEntryCount(), c.allEntries);
        EXPECT_EQ(console.InfoCount(), c.info);
        EXPECT_EQ(console.WarningCount(), c.warnings);
        EXPECT_EQ(console.ErrorCount(), c.errors);
        // Reading index 0 of an empty view throws, so the row that ends with a Clear skips this
        // check. The history needs no such guard because every row writes at least one message.
        if (c.entries > 0) {
            EXPECT_EQ(console.GetEntry(0)->Message, c.firstOfView);
        }
        EXPECT_EQ(console.GetAllEntry(0)->Message, c.firstOfAll);
        EXPECT_EQ(console.Entries().size(), static_cast<std::size_t>(c.entries));
        EXPECT_EQ(console.AllEntries().size(), static_cast<std::size_t>(c.allEntries));
    }
}

TEST_F(ConsoleServiceTest, EntriesKeepWhatWasLoggedAndShareOneObjectBetweenTheRings) {
    auto& console = ConsoleService::Instance();
    console.Clear();
    Write(LogType::Warning, "same", "at f()");
    Write(LogType::Warning, "same", "at f()");  // identical messages stay separate
    Write(static_cast<LogType>(9), "odd");
    ASSERT_EQ(console.EntryCount(), 3);
    auto first = console.GetEntry(0);
    EXPECT_EQ(first->Count, 1);
    EXPECT_EQ(first->LogType, LogType::Warning);
    EXPECT_EQ(first->StackTrace, "at f()");
    // Equal content but two objects: the service does not fold repeats into one entry with a
    // higher Count.
    EXPECT_NE(first, console.GetEntry(1));
    EXPECT_TRUE(first->Matches(console.GetEntry(1).get()));
    EXPECT_EQ(console.GetEntry(2)->LogType, static_cast<LogType>(9));
    EXPECT_EQ(first, console.GetAllEntry(0));
    EXPECT_EQ(console.Entries()[1], console.GetEntry(1));
    EXPECT_EQ(console.WarningCount(), 2);
}

TEST_F(ConsoleServiceTest, ReadingOutsideTheViewRaisesTheRingsIndexError) {
    auto& console = ConsoleService::Instance();
    console.Clear();
    try {
        console.GetEntry(0);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot access index 0. Buffer is empty");
    }
    Write(LogType::Log, "a");
    Write(LogType::Log, "b");
    try {
        console.GetEntry(2);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot access index 2. Buffer size is 2");
    }
    EXPECT_THROW(console.GetAllEntry(-1), std::out_of_range);
}

// Records the events of the single service, in order.
struct Journal {
    std::vector<std::string> events;
    // Both handlers capture this and the journal does not remove them, so it must stay at its
    // address and outlive the last Step that may call them.
    explicit Journal(ConsoleService& console) {
        console.AddUpdated([this](ConsoleService* s) { events.push_back("updated " + std::to_string(s->EntryCount())); });
        console.AddError([this](ConsoleService* s) { events.push_back("error " + std::to_string(s->ErrorCount())); });
    }
    // Empties the list as it returns it, so each check sees just the events since the one before.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(ConsoleServiceTest, ListenersHearOncePerFrameInTheFrameAfterTheChange) {
    auto& console = ConsoleService::Instance();
    Journal journal(console);
    Step();
    EXPECT_EQ(journal.Take(), Events{});

    Write(LogType::Error, "e");
    EXPECT_EQ(journal.Take(), Events{});  // not inside the log call
    Step();
    EXPECT_EQ(journal.Take(), (Events{"updated 1", "error 1"}));
    Step();
    EXPECT_EQ(journal.Take(), Events{});

    for (int i = 0; i < 5; ++i) Write(LogType::Log, "i");
    Step();
    // Five messages give one event, with 1 + 5 entries in the view. No error event comes with it,
    // as the error count is still 1.
    EXPECT_EQ(journal.Take(), Events{"updated 6"});

    console.Clear();  // entries changed, the error count not reported
    Step();
    EXPECT_EQ(journal.Take(), Events{"updated 0"});

    // The 201st message of the view evicts the error at its front.
    Write(LogType::Error, "e");
    for (int i = 0; i < 199; ++i) Write(LogType::Log, "i");
    Step();
    journal.Take();
    // The view is full with 1 + 199 entries. This message is no error itself, but pushing the old
    // error out changes the count from 1 to 0, and that raises the error event.
    Write(LogType::Log, "the 201st");
    Step();
    EXPECT_EQ(journal.Take(), (Events{"updated 200", "error 0"}));
}

TEST_F(ConsoleServiceTest, UpdatedHandlerFailuresAreDiscardedErrorHandlerFailuresLeaveTheFrameStep) {
    auto& console = ConsoleService::Instance();
    Events seen;
    console.AddUpdated([](ConsoleService*) { throw std::runtime_error("updated failed"); });
    console.AddUpdated([&](ConsoleService*) { seen.push_back("second updated"); });
    const int failing = console.AddError([](ConsoleService*) { throw std::runtime_error("error failed"); });
    console.AddError([&](ConsoleService*) { seen.push_back("second error"); });

    Write(LogType::Error, "e");
    Step();
    // The throwing updated handler did not stop the one after it, but the throwing error handler
    // did: its exception left the step before the second error handler ran.
    EXPECT_EQ(seen, Events{"second updated"});
    // The engine logged the escaped failure, which the console captured in turn.
    ASSERT_EQ(console.EntryCount(), 2);
    EXPECT_EQ(console.GetEntry(1)->LogType, LogType::Exception);
    EXPECT_NE(console.GetEntry(1)->Message.find("error failed"), std::string::npos);

    console.RemoveError(failing);
    seen.clear();
    // The captured exception is itself a new entry and an error, so this step has both events to
    // raise without another Write.
    Step();
    EXPECT_EQ(seen, (Events{"second updated", "second error"}));
}

TEST_F(ConsoleServiceTest, WhatAHandlerLogsIsReportedNextFrame) {
    auto& console = ConsoleService::Instance();
    int calls = 0;
    const int token = console.AddUpdated([&](ConsoleService* s) {
        // Logged on the first call only, so the third call can come from nothing but the Clear of
        // the second.
        if (++calls == 1) engine::Log::Info("from the handler");
        s->Clear();  // a handler may clear too
    });
    Write(LogType::Log, "first");
    Step();
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);
    Step();
    EXPECT_EQ(calls, 3);  // its own Clear marks the next frame again
    console.RemoveUpdated(token);
    Step();
    EXPECT_EQ(calls, 3);
}

TEST_F(ConsoleServiceTest, ServiceMadeByTheConstructorKeepsItsOwnHistoriesButItsComponentServesTheInstance) {
    auto own = std::make_shared<ConsoleService>();
    Write(LogType::Warning, "w");
    EXPECT_EQ(own->WarningCount(), 1);
    EXPECT_EQ(own->AllEntryCount(), 1);
    Step();  // its component makes the single service, which starts listening now
    auto& instance = ConsoleService::Instance();
    EXPECT_NE(&instance, own.get());
    EXPECT_EQ(instance.AllEntryCount(), 0);

    Events seen;
    instance.AddUpdated([&](ConsoleService* s) { seen.push_back(s == &instance ? "instance" : "other"); });
    own->AddUpdated([&](ConsoleService*) { seen.push_back("own"); });
    // Clearing own wakes the listener of the instance, which gets the instance as its argument;
    // the listener added to own itself is not called.
    own->Clear();
    Step();
    EXPECT_EQ(seen, Events{"instance"});
    EXPECT_EQ(own->EntryCount(), 0);
}

TEST_F(ConsoleServiceTest, DisposeEndsCaptureAndEmptiesTheHistoriesButKeepsCounters) {
    auto& console = ConsoleService::Instance();
    console.Clear();
    Write(LogType::Error, "e");
    Write(LogType::Log, "i");
    console.Dispose();
    EXPECT_EQ(console.EntryCount(), 0);
    EXPECT_EQ(console.AllEntryCount(), 0);
    EXPECT_EQ(console.ErrorCount(), 1);
    EXPECT_EQ(console.InfoCount(), 1);
    Write(LogType::Log, "after");
    EXPECT_EQ(console.AllEntryCount(), 0);
    EXPECT_EQ(console.InfoCount(), 1);

    // Changes from before still reach the listeners, and Clear still works.
    Events seen;
    console.AddUpdated([&](ConsoleService*) { seen.push_back("updated"); });
    console.AddError([&](ConsoleService*) { seen.push_back("error"); });
    // No step ran between the two writes and Dispose, so their changes are still waiting to be
    // reported here.
    Step();
    EXPECT_EQ(seen, (Events{"updated", "error"}));
    console.Clear();
    EXPECT_EQ(console.ErrorCount(), 0);
    console.Dispose();  // twice is harmless
}

TEST_F(ConsoleServiceTest, AfterItsSceneIsUnloadedNobodyRaisesTheEvents) {
    auto& console = ConsoleService::Instance();
    int calls = 0;
    console.AddUpdated([&](ConsoleService*) { ++calls; });
    // A Single load unloads the scene holding the component that raises the events. Capture does
    // not hang on that component, so the message below is still counted.
    engine::SceneManager::LoadScene("next", engine::SceneLoadMode::Single, [](engine::Scene&) {});
    Write(LogType::Log, "still captured");
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(console.InfoCount(), 1);
}

struct Forwarding final : engine::ILogHandler {
    int seen = 0;
    void LogFormat(LogType type, const engine::Object* context, std::string_view message,
                   std::string_view stack) override {
        ++seen;
        engine::Log::EngineHandler()->LogFormat(type, context, message, stack);
    }
};

TEST_F(ConsoleServiceTest, LoggingSwitchAndHandlerOverrideAreTheDefaultLoggers) {
    auto& console = ConsoleService::Instance();
    EXPECT_TRUE(console.LoggingEnabled());
    console.SetLoggingEnabled(false);
    EXPECT_FALSE(engine::Log::DefaultLogger().LogEnabled());
    Write(LogType::Error, "dropped");
    EXPECT_EQ(console.AllEntryCount(), 0);
    console.SetLoggingEnabled(true);

    EXPECT_FALSE(console.LogHandlerIsOverriden());
    auto forwarding = std::make_shared<Forwarding>();
    // Set on the default logger directly, not through the console, so the console has to look at
    // the logger to answer.
    engine::Log::DefaultLogger().SetHandler(forwarding);
    EXPECT_TRUE(console.LogHandlerIsOverriden());
    Write(LogType::Log, "through the tool");
    EXPECT_EQ(forwarding->seen, 1);
    EXPECT_EQ(console.InfoCount(), 1);
    engine::Log::DefaultLogger().SetHandler(nullptr);
    EXPECT_FALSE(console.LogHandlerIsOverriden());
}

}  // namespace

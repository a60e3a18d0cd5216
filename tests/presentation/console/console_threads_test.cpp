/*
 * Puts the console service under several logging threads at once, while the test thread clears,
 * disposes or drops it. The workers only write messages; the checks run after all of them have
 * been joined, so they read a state that no longer changes. What must hold then is that a message
 * was taken completely or not at all, and that listeners are called from the frame step rather
 * than from a worker.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "presentation/console/console_service.h"
#include "tests/presentation/console/console_fixture.h"

namespace {

using engine::LogType;
using Tovik::ConsoleService;

struct ConsoleThreadsTest : consoletest::ConsoleTest {
    // Starts `threads` workers that each log `perThread` messages "t<thread>-<i>" of the types
    // cycling through `types`; `whileRunning` runs on this thread meanwhile; all are joined.
    template <class F>
    static void LogFromWorkers(int threads, int perThread, const std::vector<LogType>& types, F&& whileRunning) {
        std::atomic<int> started{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                // The loop variable t is copied because it changes while the worker runs. The
                // other captures are references, which stay valid since the workers are joined
                // before this function returns. Raising the counter first lets whileRunning wait
                // until the threads are really running.
                started.fetch_add(1);
                for (int i = 0; i < perThread; ++i) {
                    const std::string text = "t" + std::to_string(t) + "-" + std::to_string(i);
                    engine::Log::Write(types[static_cast<std::size_t>(i) % types.size()], text, {}, nullptr);
                }
            });
        whileRunning(started);
        for (auto& w : workers) w.join();
    }

    // The counters must equal the kinds in the view.
    static void ExpectCountersMatchView(const ConsoleService& console) {
        int errors = 0, warnings = 0, info = 0;
        for (const auto& e : console.Entries()) {
            // A type outside these five is in the view but in no counter.
            switch (e->LogType) {
                case LogType::Error:
                case LogType::Assert:
                case LogType::Exception: ++errors; break;
                case LogType::Warning: ++warnings; break;
                case LogType::Log: ++info; break;
                default: break;
            }
        }
        EXPECT_EQ(console.ErrorCount(), errors);
        EXPECT_EQ(console.WarningCount(), warnings);
        EXPECT_EQ(console.InfoCount(), info);
    }
};

TEST_F(ConsoleThreadsTest, MessagesOfEveryThreadAreCapturedOnceAndReportedOnTheNextFrame) {
    auto& console = ConsoleService::Instance();
    int updated = 0;
    console.AddUpdated([&](ConsoleService*) { ++updated; });
    // 4 times 50 messages fill the 200 places exactly, so nothing is evicted, and 200 distinct
    // texts prove that none was lost or doubled.
    LogFromWorkers(4, 50, {LogType::Log}, [](auto&) {});
    EXPECT_EQ(console.AllEntryCount(), 200);
    EXPECT_EQ(console.InfoCount(), 200);
    std::map<std::string, int> seen;
    for (const auto& e : console.AllEntries()) ++seen[e->Message];
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(updated, 0);  // never on the logging threads
    Step();
    EXPECT_EQ(updated, 1);
}

TEST_F(ConsoleThreadsTest, ClearWhileWorkersLogLeavesNoHalfAppliedMessage) {
    auto& console = ConsoleService::Instance();
    LogFromWorkers(4, 2000, {LogType::Log, LogType::Error, LogType::Warning, LogType::Exception},
                   [&](std::atomic<int>& started) {
                       // Waits until every worker is up, so that the clears can fall among the
                       // 8000 writes instead of before them.
                       while (started.load() < 4) {
                       }
                       for (int i = 0; i < 200; ++i) console.Clear();
                   });
    ExpectCountersMatchView(console);
    EXPECT_LE(console.EntryCount(), 200);
    EXPECT_EQ(console.AllEntryCount(), 200);
}

TEST_F(ConsoleThreadsTest, DisposeOrDestructionWhileWorkersLogIsSafe) {
    auto& console = ConsoleService::Instance();
    LogFromWorkers(3, 300, {LogType::Warning}, [&](std::atomic<int>& started) {
        while (started.load() < 3) {
        }
        console.Dispose();
    });
    EXPECT_EQ(console.AllEntryCount(), 0);  // nothing in flight landed after Dispose

    auto own = std::make_shared<ConsoleService>();
    LogFromWorkers(3, 300, {LogType::Log}, [&](std::atomic<int>& started) {
        while (started.load() < 3) {
        }
        // Gives up the test's reference while workers may still be logging. There is no value to
        // check afterwards; the test passes when all threads finish.
        own.reset();
    });
}

}  // namespace

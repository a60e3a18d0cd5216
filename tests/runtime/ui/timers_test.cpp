/*
 * Checks the shared timers by adding callbacks, stepping frames and comparing the log they write.
 * Nothing runs inside the call that adds a timer; the frames drive everything, and the log's order
 * shows which callback came first. The second test changes the timers from within their own
 * callbacks, where removals, additions, errors and a full reset must not upset the rest of the
 * update.
 */
#include <any>
#include <string>
#include <vector>

#include "runtime/ui/timers.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

class TimersTest : public uitest::WidgetTest {
protected:
    std::vector<std::string> log;
    // Makes a callback that logs its name, with ":" and the parameter if there is one. The
    // parameter must hold a std::string, or the cast throws.
    ui::Timers::Callback note(std::string name) {
        return [this, name](const std::any& p) {
            log.push_back(p.has_value() ? name + ":" + std::any_cast<std::string>(p) : name);
        };
    }
};

TEST_F(TimersTest, IntervalsRepeatsAndCallLaterRunFromFrames) {
    ui::Timers::Add(0.1f, 3, note("tenth"), std::string("p"));
    const int forever = ui::Timers::AddUpdate(note("frame"));
    ui::Timers::CallLater(note("later"));
    EXPECT_TRUE(log.empty());  // nothing inside the call that added them
    Frames(1);
    // In one frame the update callbacks run before those given to CallLater.
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "later"}));
    log.clear();
    Frames(29);  // half a second
    EXPECT_EQ(std::count(log.begin(), log.end(), "tenth:p"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "frame"), 29);
    EXPECT_EQ(std::count(log.begin(), log.end(), "later"), 0);
    EXPECT_TRUE(ui::Timers::Exists(forever));
    // The interval left after its three runs and the later call after its one, so only the endless
    // update is counted.
    EXPECT_EQ(ui::Timers::Count(), 1);
    ui::Timers::Remove(forever);
    ui::Timers::Remove(forever);  // twice is nothing
    EXPECT_FALSE(ui::Timers::Exists(forever));

    // A long frame runs an interval once, with no backlog.
    log.clear();
    ui::Timers::Add(0.1f, 0, note("tick"));
    // One second covers ten intervals of 0.1 s but logs a single tick, and the short step after it
    // finds nothing left over.
    engine::Player::Step(1.0f);
    engine::Player::Step(0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"tick"});
}

TEST_F(TimersTest, CallbacksRemoveThemselvesAndAddOthersSafely) {
    int self = 0, victim = 0;
    // The ids are captured by reference because they are only known once AddUpdate returns; the
    // callback runs later, from a frame, and reads the final values.
    self = ui::Timers::AddUpdate([&](const std::any&) {
        log.push_back("self");
        ui::Timers::Remove(self);
        ui::Timers::Remove(victim);  // later in the same update: it does not run
        ui::Timers::CallLater(note("added"));
    });
    victim = ui::Timers::AddUpdate(note("victim"));
    // An exception in one callback must not keep the following ones from running.
    ui::Timers::AddUpdate([](const std::any&) { throw std::runtime_error("boom"); });
    ui::Timers::AddUpdate(note("after the error"));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "after the error"}));
    Frames(1);
    // The later call added during the first frame waits for the second, and runs after that
    // frame's updates.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "after the error", "after the error", "added"}));

    // Keys find a timer; a reset from inside a callback drops everything.
    ui::Timers::Add(1, 0, note("keyed"), {}, std::string("owner"));
    const int found = ui::Timers::Find([](const std::any& k) { return std::any_cast<std::string>(k) == "owner"; });
    EXPECT_TRUE(ui::Timers::Exists(found));
    EXPECT_EQ(ui::Timers::Find([](const std::any&) { return false; }), 0);
    ui::Timers::CallLater([](const std::any&) { ui::Timers::Reset(); });
    Frames(1);
    EXPECT_EQ(ui::Timers::Count(), 0);
    // A null callback is refused with 0, the same value Find gives when nothing matches.
    EXPECT_EQ(ui::Timers::Add(1, 1, nullptr), 0);
}

}  // namespace

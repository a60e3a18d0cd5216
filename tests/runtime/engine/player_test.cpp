/*
 * Drives the frame loop by hand through Player::Step and Player::Run, and checks its phase order,
 * hooks, clock and exit, along with some application, screen and random-number behaviour. The
 * frame time is passed in, so frame counts and elapsed time are known in advance. Order is checked
 * by letting callbacks append to a log or string that is compared afterwards. The player's state
 * is reached through static calls, so a second run within one test starts with Player::Reset.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/application.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/random.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/task.h"
#include "runtime/engine/time.h"

namespace enginetest {
namespace {

using engine::Application;
using engine::Player;
using engine::SceneObject;
using engine::Time;

using PlayerTest = EngineTest;

class PhaseProbe : public engine::Behaviour {
public:
    // Not owned: the log has to outlive the component, which still writes to it when destroyed.
    std::vector<std::string>* log = nullptr;
    explicit PhaseProbe(std::vector<std::string>& l) : log(&l) {}
    // After its end-of-frame entry the loop suspends on NextFrame again, so a single step logs
    // each word once.
    engine::Task Run() {
        for (int i = 0; i < 2; ++i) {
            co_await engine::NextFrame{};
            log->push_back("task");
            co_await engine::WaitEndOfFrame{};
            log->push_back("end-of-frame");
        }
    }

protected:
    void OnFrame() override { log->push_back("update"); }
    void OnLateFrame() override {
        log->push_back("late");
        // Destruction asked for in the late phase is deferred, so the frame still renders and
        // reaches its end before "destroy" is logged.
        if (Time::FrameCount() == 1) Object::Destroy(GetSceneObject());
    }
    void OnDestruction() override { log->push_back("destroy"); }
};

TEST_F(PlayerTest, PhasesRunInOrder) {
    std::vector<std::string> log;
    Player::AddFrameUpdate([&] { log.push_back("system"); });
    Player::AddPreRender([&] { log.push_back("pre-render"); });
    Player::AddRender([&] { log.push_back("render"); });
    auto probe = SceneObject::Create("probe")->AddComponent<PhaseProbe>(log);
    probe->StartTask(probe->Run());
    Player::Step(0.1f);
    // Functions from AddFrameUpdate run before the components' OnFrame, and tasks waiting for
    // NextFrame resume between OnFrame and OnLateFrame.
    EXPECT_EQ(Join(log), "system update task late pre-render render end-of-frame destroy");
}

TEST_F(PlayerTest, FrameUpdatesRunInRegistrationOrderAndCanBeRemoved) {
    std::string order;
    // Declared ahead and captured by reference, because the callback needs its own id, which is
    // known only once AddFrameUpdate has returned.
    int b = 0;
    Player::AddFrameUpdate([&] { order += "a"; });
    b = Player::AddFrameUpdate([&] {
        order += "b";
        Player::RemoveFrameUpdate(b);  // from inside itself
    });
    Player::AddFrameUpdate([&] {
        order += "c";
        // In the first frame the string is "abc", 3 long, so "d" is added but waits. In the
        // second, "b" is gone and "c" makes it "abcac", 5 long, so nothing more is added and "d"
        // ends it.
        if (order.size() < 4) Player::AddFrameUpdate([&] { order += "d"; });  // from the next frame on
    });
    Player::Step(0.1f);
    Player::Step(0.1f);
    EXPECT_EQ(order, "abcacd");
}

TEST_F(PlayerTest, ClockCountsFramesAndFrameTime) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    for (int i = 0; i < 60; ++i) Player::Step(1.0f / 60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_FLOAT_EQ(Time::FrameTime(), 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 1.0f);
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    engine::SceneManager::RegisterScene("Start", {});
    // The summary below names the scene with the count still at 60, so loading takes effect
    // without another step.
    engine::SceneManager::LoadScene("Start");
    EXPECT_EQ(Player::FrameSummary(), "frames 60, frame time 0.016667 s, time since start 1.000000 s, scene Start");
}

TEST_F(PlayerTest, BadStepsAreRefused) {
    EXPECT_THROW(Player::Step(-1), engine::Exception);
    EXPECT_THROW(Player::Step(std::numeric_limits<float>::quiet_NaN()), engine::Exception);
    engine::LogCapture capture;
    // A step inside a step throws, but the outer one catches and logs it and finishes its frame.
    // That leaves one logged exception and one counted frame, the two refused steps above having
    // counted none.
    Player::AddFrameUpdate([] { Player::Step(0.1f); });
    Player::Step(0.1f);
    EXPECT_EQ(capture.Count(engine::LogType::Exception), 1u);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_EQ(Player::CurrentPhase(), Player::Phase::Idle);
}

TEST_F(PlayerTest, QuitEndsTheRunAfterTheFrameWithItsExitCode) {
    std::vector<std::string> log;
    auto o = SceneObject::Create("o");
    auto r = o->AddComponent<Recorder>(log, "a");
    r->onFrame = [](Recorder&) {
        if (Time::FrameCount() == 3) Application::Quit(7);
    };
    // The quit in frame 3 ends the run long before its limit of 100 frames, and Run hands back the
    // code given to Quit.
    EXPECT_EQ(Player::Run(100, 0.1f), 7);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_TRUE(Application::QuitRequested());
    Player::Shutdown();
    EXPECT_EQ(log.back(), "a:destroy");
    EXPECT_FALSE(o.Alive());
    // Without a quit, Run stops at its frame count with exit code 0.
    Player::Reset();
    EXPECT_EQ(Player::Run(5, 0.1f), 0);
    EXPECT_EQ(Time::FrameCount(), 5);
}

TEST_F(PlayerTest, ApplicationAndScreenFacts) {
    EXPECT_EQ(Application::Platform(), "Android");
    EXPECT_FALSE(Application::Version().empty());
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::SystemSleep);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    EXPECT_EQ(engine::Screen::SleepTimeout(), -1);
    const auto folder = std::filesystem::temp_directory_path() / "tovik-application-test";
    // Removed first, so that a folder left by an earlier run cannot hide a setter that fails to
    // create it. The path is then given with a trailing slash, which the getter returns without.
    std::filesystem::remove_all(folder);
    Application::SetPersistentDataPath(folder.string() + "/");
    EXPECT_EQ(Application::PersistentDataPath(), folder.string());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(folder);
}

TEST(RandomTest, SeededRangesRepeatAndStayInBounds) {
    engine::Random::Seed(42);
    std::vector<float> first;
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        const float f = engine::Random::Float(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        first.push_back(f);
        const int n = engine::Random::Int(3, 6);
        EXPECT_GE(n, 3);
        // The upper bound is left out for integers, so Int(3, 6) gives 3, 4 or 5, while Float may
        // reach its upper bound.
        EXPECT_LT(n, 6);
        sawMin = sawMin || n == 3;
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives its lower bound instead of failing.
    EXPECT_EQ(engine::Random::Int(5, 5), 5);
    engine::Random::Seed(42);
    // The first draw after seeding was a Float, so a Float has to be drawn first here for the
    // values to match.
    EXPECT_EQ(engine::Random::Float(-1.0f, 1.0f), first[0]);
}

}  // namespace
}  // namespace enginetest

/*
 * Runs coroutine tasks on a Host behaviour and checks in which frame, and where within it, they
 * resume. Host writes its own updates and its tasks' steps into one log, so the expected strings
 * are timelines: frame update, then tasks waiting for a frame, a time, an operation or another
 * task, then late update, then tasks waiting for the end of the frame. StartTask runs a task at
 * once up to its first wait, hence the entries at frame 0. TaskScheduler's counts show whether
 * ended tasks are gone.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/async_operation.h"
#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "runtime/engine/task.h"
#include "runtime/engine/task_scheduler.h"
#include "runtime/engine/time.h"

namespace enginetest {
namespace {

using engine::NextFrame;
using engine::Object;
using engine::Player;
using engine::SceneObject;
using engine::Task;
using engine::TaskScheduler;
using engine::Time;
using engine::WaitEndOfFrame;
using engine::WaitSeconds;

struct Flag : engine::AsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
};

// Writes "<step>@<frame>" as a task goes.
class Host : public engine::Behaviour {
public:
    std::vector<std::string> log;
    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Task Frames() {
        note("begin");
        co_await NextFrame{};
        note("next");
        co_await NextFrame{};
        note("next");
    }
    Task Seconds(float s) {
        note("begin");
        co_await WaitSeconds{s};
        note("waited");
    }
    Task EndOfFrame() {
        note("begin");
        co_await WaitEndOfFrame{};
        note("end");
        co_await WaitEndOfFrame{};
        note("end");
    }
    // The coroutine keeps only a reference, so the caller's flag has to outlive the wait.
    Task Operation(const Flag& flag) {
        co_await flag;
        note("done");
    }
    // The pointer is taken by value and lives in the coroutine's frame, so the caller may drop its
    // own.
    Task HeldOperation(std::shared_ptr<Flag> flag) {
        co_await flag;
        note("held");
    }
    Task Child() {
        note("child");
        co_await NextFrame{};
        note("child-end");
    }
    Task Parent() {
        co_await Child();
        note("parent");
    }
    // count shows how often the loop ran. guard is stored in the coroutine's frame even though
    // unused, so a weak pointer to it tells when that frame is destroyed.
    Task Forever(int& count, std::shared_ptr<int> guard) {
        (void)guard;
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
    Task Throws() {
        co_await NextFrame{};
        throw engine::Exception("task failed");
    }

protected:
    void OnFrame() override { note("frame"); }
    void OnLateFrame() override { note("late"); }
};

class TaskTest : public EngineTest {
protected:
    engine::Ref<Host> host;
    void SetUp() override {
        EngineTest::SetUp();
        host = SceneObject::Create("host")->AddComponent<Host>();
    }
    // The default 0.25 is exact in binary, so four steps add up to exactly one second.
    void step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) Player::Step(dt);
    }
};

TEST_F(TaskTest, NextFrameResumesAfterTheUpdatesOfTheFollowingFrame) {
    host->StartTask(host->Frames());
    step(3);
    EXPECT_EQ(Join(host->log), "begin@0 frame@1 next@1 late@1 frame@2 next@2 late@2 frame@3 late@3");
    EXPECT_EQ(TaskScheduler::Count(), 0u);
}

TEST_F(TaskTest, StartedDuringAFrameResumesOnTheNextOne) {
    step(1);
    host->log.clear();
    host->StartTask(host->Frames());
    // Only the part before the first wait has run; the frame count is still 1 between steps.
    EXPECT_EQ(Join(host->log), "begin@1");
}

TEST_F(TaskTest, WaitSecondsCountsFrameTime) {
    host->StartTask(host->Seconds(1.0f));
    host->log.clear();
    for (int frame = 1; frame <= 5; ++frame) {
        step(1);  // 0.25 s each
        // The search is for this frame's own entry, so frame 5 also shows that the task did not
        // resume twice.
        const bool waited =
            std::find(host->log.begin(), host->log.end(), "waited@" + std::to_string(frame)) != host->log.end();
        EXPECT_EQ(waited, frame == 4) << "frame " << frame;
    }
}

TEST_F(TaskTest, WaitSecondsOfSixtiethsEndsOnTheSixtiethFrame) {
    host->StartTask(host->Seconds(1.0f));
    // 1/60 has no exact float, so sixty of them need not sum to exactly 1. The wait must still end
    // on frame 60, neither one early nor one late.
    step(59, 1.0f / 60);
    EXPECT_EQ(TaskScheduler::CountFor(*host.Get()), 1u);
    step(1, 1.0f / 60);
    EXPECT_EQ(TaskScheduler::CountFor(*host.Get()), 0u);
    EXPECT_EQ(host->log.back(), "late@60");
}

TEST_F(TaskTest, EndOfFrameResumesAfterLateUpdatesOncePerFrame) {
    host->StartTask(host->EndOfFrame());
    step(2);
    // The second wait begins during the end of frame 1 and must not be served in that same pass,
    // so it ends in frame 2.
    EXPECT_EQ(Join(host->log), "begin@0 frame@1 late@1 end@1 frame@2 late@2 end@2");
}

TEST_F(TaskTest, AsyncOperationResumesTheFrameAfterItIsDone) {
    Flag flag;
    auto held = std::make_shared<Flag>();
    host->StartTask(host->Operation(flag));
    host->StartTask(host->HeldOperation(held));
    step(2);
    EXPECT_EQ(TaskScheduler::Count(), 2u);
    // Sets the flag from inside frame 3, before waiting tasks are looked at, so the task resumes
    // in that same frame.
    int poll = Player::AddFrameUpdate([&] {
        if (Time::FrameCount() == 3) flag.done = true;
    });
    step(1);
    Player::RemoveFrameUpdate(poll);
    // Set between two steps, so this one is noticed in frame 4.
    held->done = true;
    held.reset();  // the task keeps it alive
    step(1);
    // The last six entries are the two latest frames, three entries each.
    EXPECT_EQ(Join(std::vector<std::string>(host->log.end() - 6, host->log.end())),
              "frame@3 done@3 late@3 frame@4 held@4 late@4");
}

TEST_F(TaskTest, WaitingForAnotherTask) {
    host->StartTask(host->Parent());
    step(3);
    // Child ends in frame 1, but Parent goes on only in frame 2: waiting for a task costs one more
    // frame.
    EXPECT_EQ(Join(host->log), "child@0 frame@1 child-end@1 late@1 frame@2 parent@2 late@2 frame@3 late@3");
}

TEST_F(TaskTest, StoppedByHandleAndWithItsHost) {
    int a = 0, b = 0;
    auto guardA = std::make_shared<int>(), guardB = std::make_shared<int>();
    std::weak_ptr<int> watchA = guardA, watchB = guardB;
    // The guards are moved in, leaving the task as the sole owner; a copy kept here would stop the
    // weak pointer from expiring.
    auto first = host->StartTask(host->Forever(a, std::move(guardA)));
    host->StartTask(host->Forever(b, std::move(guardB)));
    step(2);
    // One count at the start plus one for each of the two steps.
    EXPECT_EQ(a, 3);
    host->StopTask(first);
    EXPECT_FALSE(TaskScheduler::IsRunning(first));
    EXPECT_TRUE(watchA.expired());  // its frame and locals are gone
    step(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    // Destroy takes effect at the end of the next step, so b is counted once more before the task
    // goes with its host.
    Object::Destroy(host);
    step(1);  // still runs in the frame of the destroy request
    EXPECT_EQ(b, 6);
    EXPECT_TRUE(watchB.expired());
    EXPECT_EQ(TaskScheduler::Count(), 0u);
}

TEST_F(TaskTest, ErrorInATaskIsLoggedAndEndsIt) {
    engine::LogCapture capture;
    host->StartTask(host->Throws());
    // The throw comes in frame 1; the second step shows that the failed task is not resumed and
    // logged again.
    step(2);
    EXPECT_EQ(capture.Count(engine::LogType::Exception), 1u);
    EXPECT_TRUE(capture.Contains("task failed"));
    EXPECT_EQ(TaskScheduler::Count(), 0u);
}

TEST_F(TaskTest, HostDestroyedByItsOwnTask) {
    struct SelfDestroy : engine::Behaviour {
        Task Run() {
            co_await NextFrame{};
            // Destroys the host while its task is still executing. The task may run on to its next
            // wait but must not be resumed from there.
            Object::DestroyImmediate(GetSceneObject());
            co_await NextFrame{};
            ADD_FAILURE() << "resumed after its host was destroyed";
        }
    };
    auto s = SceneObject::Create("s")->AddComponent<SelfDestroy>();
    s->StartTask(s->Run());
    step(3);
    EXPECT_FALSE(s.Alive());
    EXPECT_EQ(TaskScheduler::Count(), 0u);
}

}  // namespace
}  // namespace enginetest

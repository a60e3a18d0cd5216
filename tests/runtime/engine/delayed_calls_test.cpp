/*
 * Tests operations that are called by name after a delay, along with timed destruction and the
 * destroy hook of data assets. Components write each operation they run, with its frame number,
 * into a journal owned by the fixture; a test requests calls, steps whole frames of 1/60 s and
 * compares the joined journal with the expected text. The frame number in an entry is what proves
 * the timing, so the number of frames run before a request matters. Recorders supply hooks that
 * act in the middle of a frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/delayed_calls.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/time.h"

namespace enginetest {
namespace {

using engine::DelayedCalls;
using engine::Object;
using engine::Operations;
using engine::Player;
using engine::SceneObject;
using engine::Time;

constexpr float Frame = 1.f / 60;

// Writes "<tag>:<operation>@<frame>" for each operation run.
class Caller : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag = "caller";
    // Runs after the ping is noted, so a test can make further requests from inside a due call.
    std::function<void(Caller&)> onPing;

    // Operations are found by these names, so this has to run before a test calls one. "Fail"
    // throws without writing to the journal, which is why it shows up only in the log.
    static void Declare() {
        Operations::Add<Caller>("Ping", &Caller::ping);
        Operations::Add<Caller>("Fail", &Caller::fail);
        Operations::Add<Caller>("Greet", &Caller::greet);
    }

protected:
    virtual void greet() { note("greet"); }
    void note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what + "@" + std::to_string(Time::FrameCount()));
    }

private:
    void ping() {
        note("ping");
        if (onPing) onPing(*this);
    }
    void fail() { throw engine::Exception("broken on purpose"); }
};

class LoudCaller : public Caller {
public:
    // Hides the base's Declare instead of extending it, so SetUp calls both. "Ping" and "Fail" are
    // not declared here and reach this class through the base's entries.
    static void Declare() { Operations::Add<LoudCaller>("Greet", &LoudCaller::greet); }

protected:
    void greet() override { note("GREET"); }
};

class Plain : public engine::Component {};

class DelayedCallsTest : public EngineTest {
protected:
    void SetUp() override {
        // The base SetUp resets the engine, so it comes before the declarations.
        EngineTest::SetUp();
        Caller::Declare();
        LoudCaller::Declare();
    }
    Caller& add(const engine::Ref<SceneObject>& object, std::string tag) {
        auto c = object->AddComponent<Caller>();
        c->journal = &journal;
        c->tag = std::move(tag);
        return *c;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) Player::Step(Frame);
    }
    // Fixture members live until after TearDown, so components destroyed by its reset can still
    // write to these vectors.
    std::vector<std::string> journal;
    std::vector<std::string> order;  // lifecycle of the recorders, which outlive the test body
};

TEST_F(DelayedCallsTest, ACallRunsInTheFirstFrameItsTimeHasPassed) {
    auto object = SceneObject::Create("o");
    Caller& caller = add(object, "a");
    run(2);  // requests are timed from the frame they are made in
    // Requested in frame 2, and 0.5 s is 30 frames, so the call is due in frame 32. The 29 frames
    // that follow end at frame 31 with the journal still empty.
    DelayedCalls::Call(caller, "Ping", 0.5f);
    EXPECT_TRUE(DelayedCalls::IsPending(caller, "Ping"));
    EXPECT_FALSE(DelayedCalls::IsPending(caller, "Greet"));
    run(29);
    EXPECT_TRUE(journal.empty());
    run(1);
    EXPECT_EQ(Join(journal), "a:ping@32");
    EXPECT_FALSE(DelayedCalls::IsPending(caller));
    run(60);
    EXPECT_EQ(journal.size(), 1u);  // once
}

TEST_F(DelayedCallsTest, DueCallsRunInDueThenRequestOrderAfterTheFrameUpdates) {
    auto object = SceneObject::Create("o");
    Caller& a = add(object, "a");
    Caller& b = add(object, "b");
    auto recorder = object->AddComponent<Recorder>(order, "r");
    recorder->onFrame = [&](Recorder&) {
        // Without this check the hook would request the same three calls again in frame 2 and
        // spoil the second comparison.
        if (Time::FrameCount() != 1) return;
        DelayedCalls::Call(b, "Ping", 0);    // due this very frame, after the updates
        DelayedCalls::Call(a, "Greet", 0);
        DelayedCalls::Call(a, "Ping", -3);   // negative counts as now
    };
    // Between frames: due with the next frame.
    DelayedCalls::Call(a, "Greet", 2 * Frame);
    run(1);
    // The three calls fall due together, so they run in the order of request; the -3 does not move
    // the last one ahead. The greeting requested before the first frame was given two frames and
    // runs in frame 2.
    EXPECT_EQ(Join(journal), "b:ping@1 a:greet@1 a:ping@1");
    journal.clear();
    run(1);
    EXPECT_EQ(Join(journal), "a:greet@2");
}

TEST_F(DelayedCallsTest, ACallToAGoneComponentNeverRuns) {
    struct Case {
        const char* name;
        std::function<void(engine::Ref<SceneObject>&, Caller&)> end;
    } cases[] = {
        {"destroyed", [](auto&, Caller& c) { Object::DestroyImmediate(&c); }},
        {"object destroyed", [](auto& o, Caller&) { Object::DestroyImmediate(o); }},
        {"destroy pending in the due frame", [](auto& o, Caller&) { Object::Destroy(o); }},
        {"cancelled", [](auto&, Caller& c) { DelayedCalls::Cancel(c); }},
    };
    // The cases share one engine without a reset between them, so frame numbers keep growing. Each
    // call is due three frames after its own request: two frames pass, the case ends the component
    // or the call, and the due frame comes in the next run.
    for (const auto& c : cases) {
        journal.clear();
        auto object = SceneObject::Create("o");
        auto parent = SceneObject::Create("parent");
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        Caller& caller = add(object, "a");
        DelayedCalls::Call(caller, "Ping", 3 * Frame);
        run(2);
        if (std::string(c.name) == "destroy pending in the due frame") {
            // Asked for in the due frame itself, before the calls run: the parent goes.
            auto hook = parent->AddComponent<Recorder>(order, "p");
            // Destroy is deferred to the frame's end, so when the calls run the child object is
            // only marked through its parent. The call has to be dropped all the same.
            hook->onFrame = [&](Recorder&) { Object::Destroy(parent); };
        } else {
            c.end(object, caller);
        }
        run(3);
        EXPECT_EQ(Join(journal), "") << c.name;
        Object::DestroyImmediate(parent);
    }
}

TEST_F(DelayedCallsTest, CancelDropsByNameOrAll) {
    auto object = SceneObject::Create("o");
    Caller& caller = add(object, "a");
    DelayedCalls::Call(caller, "Ping", 0);
    DelayedCalls::Call(caller, "Greet", 0);
    DelayedCalls::Cancel(caller, "Ping");
    run(1);
    EXPECT_EQ(Join(journal), "a:greet@1");
}

TEST_F(DelayedCallsTest, RefusesUnknownOperationsAndBadTimes) {
    auto object = SceneObject::Create("o");
    Caller& caller = add(object, "a");
    auto plain = object->AddComponent<Plain>();
    // A refusal comes as an exception at the request, not later when the call would be due. The
    // pending check below shows that none of the refused requests stayed queued.
    EXPECT_THROW(DelayedCalls::Call(caller, "Nope", 1), engine::Exception);
    EXPECT_THROW(DelayedCalls::Call(caller, "", 1), engine::Exception);
    // "Ping" is declared for Caller, and Plain does not derive from it, so the name is unknown for
    // this component.
    EXPECT_THROW(DelayedCalls::Call(*plain, "Ping", 1), engine::Exception);
    EXPECT_THROW(DelayedCalls::Call(caller, "Ping", std::nanf("")), engine::Exception);
    EXPECT_THROW(DelayedCalls::Call(caller, "Ping", INFINITY), engine::Exception);
    EXPECT_FALSE(DelayedCalls::IsPending(caller));
    Object::DestroyImmediate(plain);
    EXPECT_THROW(DelayedCalls::Call(*plain, "Ping", 1), engine::ObjectDestroyedException);
}

TEST_F(DelayedCallsTest, ACallAskedForByADueCallWaitsForTheNextFrame) {
    auto object = SceneObject::Create("o");
    Caller& caller = add(object, "a");
    int pings = 0;
    caller.onPing = [&](Caller& self) {
        // The first and second ping each request another with no delay, and the third does not. If
        // new requests joined the batch being run, all three entries would carry frame 1.
        if (++pings < 3) DelayedCalls::Call(self, "Ping", 0);
    };
    DelayedCalls::Call(caller, "Ping", 0);
    run(3);
    EXPECT_EQ(Join(journal), "a:ping@1 a:ping@2 a:ping@3");
}

TEST_F(DelayedCallsTest, OperationsByNameReachSubclassesAndEveryComponentOfTheObject) {
    auto object = SceneObject::Create("o");
    Caller& a = add(object, "a");
    auto loud = object->AddComponent<LoudCaller>();
    loud->journal = &journal;
    loud->tag = "loud";
    object->AddComponent<Plain>();
    engine::LogCapture log;
    // The result counts the components that have the operation: the two callers, not Plain. A
    // component whose operation throws is still counted, so "Fail" gives 2 as well as two logged
    // exceptions.
    EXPECT_EQ(Operations::CallOnObject(*object, "Greet"), 2);
    EXPECT_EQ(Operations::CallOnObject(*object, "Ping"), 2);  // declared by the base only
    EXPECT_EQ(Operations::CallOnObject(*object, "Fail"), 2);  // errors are logged, the rest still run
    EXPECT_EQ(Operations::CallOnObject(*object, "Missing"), 0);
    // Frame 0, because the test never steps the player.
    EXPECT_EQ(Join(journal), "a:greet@0 loud:GREET@0 a:ping@0 loud:ping@0");
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2u);
    EXPECT_TRUE(Operations::Has(a, "Fail"));
    EXPECT_FALSE(Operations::Has(a, "Missing"));
}

TEST_F(DelayedCallsTest, TimedDestructionGoesAtTheEndOfTheDueFrame) {
    auto object = SceneObject::Create("o");
    object->AddComponent<Recorder>(order, "r");
    // 0.25 s is 15 frames, so the object is still alive after 14 and goes in the next one.
    Object::DestroyAfter(object, 0.25f);
    run(14);
    EXPECT_TRUE(object.Alive());
    order.clear();
    run(1);
    // Due after the updates: the object is destroyed at the frame's end, and being on its way out
    // it misses the late update as any destroyed object does.
    EXPECT_FALSE(object.Alive());
    EXPECT_EQ(Join(order), "r:frame r:disable r:destroy");

    // An object destroyed before its time is not touched again.
    auto early = SceneObject::Create("early");
    Object::DestroyAfter(early, 0.1f);
    Object::DestroyImmediate(early);
    Object::DestroyAfter(early, 0.1f);  // already gone: nothing to do
    // Ten frames pass the 0.1 s mark, which is six frames, so a leftover request would have come
    // due by now.
    run(10);
    EXPECT_FALSE(early.Alive());
}

class Recipe : public engine::DataAsset {
public:
    std::vector<std::string>* journal = nullptr;
    bool fail = false;

protected:
    void OnDestruction() override {
        // Writes through `journal` without a null check, so a test has to set it before the asset
        // is destroyed. The text records that the asset still counts as alive while its hook runs.
        journal->push_back(std::string("destroyed ") + (IsAlive() ? "alive" : "dead"));
        if (fail) throw engine::Exception("cleanup failed");
    }
};

TEST_F(DelayedCallsTest, DataAssetsRunTheirDestroyHookOnce) {
    auto recipe = Object::Make<Recipe>();
    recipe->journal = &journal;
    Object::Destroy(recipe);
    EXPECT_TRUE(journal.empty());  // deferred to the frame's end
    run(1);
    // The asset is already gone after the frame, and this second destruction must not run the hook
    // again: the journal holds a single entry.
    Object::DestroyImmediate(recipe);
    EXPECT_EQ(Join(journal), "destroyed alive");
    EXPECT_FALSE(recipe.Alive());

    auto failing = Object::Make<Recipe>();
    failing->journal = &journal;
    failing->fail = true;
    engine::LogCapture log;
    // The hook's exception is logged and does not reach the caller, so the test goes on to the
    // checks below.
    Object::DestroyImmediate(failing);
    EXPECT_FALSE(failing.Alive());  // the error does not keep it
    EXPECT_TRUE(log.Contains("cleanup failed"));
}

}  // namespace
}  // namespace enginetest

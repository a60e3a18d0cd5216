/*
 * Pins down the order in which components are created, enabled, started, updated, disabled and
 * destroyed. Recorder components append "name:callback" entries to a shared log, and each test
 * changes objects, steps the player and compares the joined log with an expected string. Creation
 * and enabling happen as soon as a component sits on an active object, while starting waits for
 * the next frame. A frame runs in passes over the components: starts, then frame updates, then
 * late updates, then the deferred destroys. Tests that run several cases reset the player between
 * them, because the objects and the frame count are global.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/lifecycle.h"
#include "runtime/engine/object.h"
#include "runtime/engine/time.h"
#include "runtime/engine/transform.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Player;
using engine::Ref;
using engine::SceneObject;

class LifecycleTest : public EngineTest {
protected:
    // Recorders write here by reference, so entries from several components interleave in the true
    // order of the calls.
    std::vector<std::string> log;
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Player::Step(0.1f);
    }
};

// Each case acts on one recorded component "a" and lists the callbacks seen, in order.
struct Case {
    const char* name;
    // The step function is handed in because the table's lambdas capture nothing and so can't
    // reach the fixture.
    std::function<void(Ref<SceneObject>, Ref<Recorder>, std::function<void(int)>)> act;
    const char* expected;
};

TEST_F(LifecycleTest, CallbackOrderTable) {
    const Case cases[] = {
        {"created enabled, two frames", [](auto, auto, auto step) { step(2); },
         "a:create a:enable a:start a:frame a:late a:frame a:late"},
        {"disabled gets no frames; re-enable calls enable again, start once",
         [](auto, Ref<Recorder> a, auto step) {
             step(1);
             // The two disabled frames leave no entries. Enabling again repeats the enable call
             // but not the start, which a component gets once in its life.
             a->SetEnabled(false);
             step(2);
             a->SetEnabled(true);
             step(1);
         },
         "a:create a:enable a:start a:frame a:late a:disable a:enable a:frame a:late"},
        {"disabled before its first frame starts only once enabled",
         [](auto, Ref<Recorder> a, auto step) {
             // Create and enable have already run inside AddComponent; just the start is still
             // owed, and it waits for the first frame that finds the component enabled.
             a->SetEnabled(false);
             step(1);
             a->SetEnabled(true);
             step(1);
         },
         "a:create a:enable a:disable a:enable a:start a:frame a:late"},
        {"deferred destroy: disable and destroy at the end of the frame",
         [](auto, Ref<Recorder> a, auto step) {
             step(1);
             // Destroy only marks the component. The next step gives it no further frame or late
             // update and removes it at the end.
             Object::Destroy(a);
             step(1);
         },
         "a:create a:enable a:start a:frame a:late a:disable a:destroy"},
        {"immediate destroy before any frame: never starts",
         [](auto, Ref<Recorder> a, auto step) {
             // Disable and destroy run inside this call, so the step after it adds nothing.
             Object::DestroyImmediate(a);
             step(1);
         },
         "a:create a:enable a:disable a:destroy"},
        {"inactive object disables, active again enables",
         [](Ref<SceneObject> o, auto, auto step) {
             step(1);
             // Switching the object off reaches the component as a disable, although its own
             // enabled flag isn't touched.
             o->SetActive(false);
             step(1);
             o->SetActive(true);
             step(1);
         },
         "a:create a:enable a:start a:frame a:late a:disable a:enable a:frame a:late"},
        {"destroying the scene object destroys the component",
         [](Ref<SceneObject> o, auto, auto step) {
             step(1);
             Object::Destroy(o);
             step(1);
         },
         "a:create a:enable a:start a:frame a:late a:disable a:destroy"},
        {"focus and pause reach it even while disabled",
         [](auto, Ref<Recorder> a, auto) {
             a->SetEnabled(false);
             // No step follows: focus and pause changes are sent out straight from these calls.
             Player::SetFocus(false);
             Player::SetPause(true);
             Player::SetPause(true);  // no change, no call
             Player::SetFocus(true);
         },
         "a:create a:enable a:disable a:blur a:pause a:focus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's objects, which would otherwise go on writing to the same
        // log. The log is cleared after that, so nothing they write while being torn down gets
        // into the next case.
        Player::Reset();
        log.clear();
        auto o = SceneObject::Create("o");
        auto a = o->AddComponent<Recorder>(log, "a");
        c.act(o, a, [this](int n) { step(n); });
        EXPECT_EQ(Join(log), c.expected);
    }
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedWhenActivated) {
    auto parent = SceneObject::Create("parent");
    // The child stays active itself but isn't active in the hierarchy, and this second state is
    // what holds back even the create call.
    parent->SetActive(false);
    auto child = SceneObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    auto a = child->AddComponent<Recorder>(log, "a");
    step(1);
    EXPECT_EQ(Join(log), "");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    step(1);
    EXPECT_EQ(Join(log), "a:create a:enable a:start a:frame a:late");
}

// Each SetParent call works out the active state again and sends the callbacks at once, without a
// frame. Moving back to the root enables the component a second time but doesn't create it again.
TEST_F(LifecycleTest, ParentingUnderAnInactiveObjectDisables) {
    auto off = SceneObject::Create("off");
    off->SetActive(false);
    auto o = SceneObject::Create("o");
    o->AddComponent<Recorder>(log, "a");
    o->GetTransform()->SetParent(off->GetTransform());
    o->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(Join(log), "a:create a:enable a:disable a:enable");
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsBeforeItsOwnFirstFrame) {
    auto o = SceneObject::Create("o");
    auto a = o->AddComponent<Recorder>(log, "a");
    a->onFrame = [&](Recorder& self) {
        // Limited to the first frame, or every frame would add another "b".
        if (engine::Time::FrameCount() == 1) self.GetSceneObject()->AddComponent<Recorder>(log, "b");
    };
    step(2);
    // In frame 1 "b" is created and enabled on the spot but gets neither a frame nor a late
    // update. Its start opens frame 2, ahead of the frame update of "a".
    EXPECT_EQ(Join(log),
              "a:create a:enable a:start a:frame b:create b:enable a:late "
              "b:start a:frame b:frame a:late b:late");
}

TEST_F(LifecycleTest, ComponentAddedDuringCreationStartsInTheSameFirstFrame) {
    auto o = SceneObject::Create("o");
    // The function passed here runs during the creation of "a", so "b" is created and enabled in
    // full before "a" is enabled. Both are then waiting when the first frame begins, and they
    // start in the order they were added.
    o->AddComponent<Recorder>(log, "a", [&](Recorder& self) { self.GetSceneObject()->AddComponent<Recorder>(log, "b"); });
    step(1);
    EXPECT_EQ(Join(log), "a:create b:create b:enable a:enable a:start b:start a:frame b:frame a:late b:late");
}

// "a" destroys something during its frame update of the second frame; "b" comes after it.
TEST_F(LifecycleTest, DestroyDuringFrameUpdate) {
    // The two strings hold the log of the frame in which the destroy happens and of the one after
    // it.
    struct DestroyCase {
        const char* name;
        std::function<void(Recorder& a, Ref<Recorder> b)> act;
        const char* thatFrame;
        const char* nextFrame;
    };
    const DestroyCase cases[] = {
        // b is alive until the end of the frame but gets no more updates.
        {"deferred destroy of a later component", [](Recorder&, Ref<Recorder> b) { Object::Destroy(b); },
         "a:frame a:late b:disable b:destroy", "a:frame a:late"},
        {"deferred destroy of its own object", [](Recorder& a, auto) { Object::Destroy(a.GetSceneObject()); },
         "a:frame a:disable b:disable a:destroy b:destroy", ""},
        {"immediate destroy of its own object", [](Recorder& a, auto) { Object::DestroyImmediate(a.GetSceneObject()); },
         "a:frame a:disable b:disable a:destroy b:destroy", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Reset();
        auto o = SceneObject::Create("o");
        auto a = o->AddComponent<Recorder>(log, "a");
        auto b = o->AddComponent<Recorder>(log, "b");
        step(1);
        // Drops the creation and first-frame entries, leaving just the frame under test.
        log.clear();
        a->onFrame = [&](Recorder& self) {
            // The count starts again with each Reset, so 2 is the step right after the log was
            // cleared. In the first case "a" lives on, and this check keeps it from acting again
            // in frame 3.
            if (engine::Time::FrameCount() == 2) c.act(self, b);
        };
        step(1);
        EXPECT_EQ(Join(log), c.thatFrame);
        EXPECT_FALSE(b.Alive());
        log.clear();
        step(1);
        EXPECT_EQ(Join(log), c.nextFrame);
    }
}

// Parents come before children in both passes. Because the whole tree is disabled first, a disable
// callback can still reach objects above and below it that are about to go.
TEST_F(LifecycleTest, HierarchyDisablesAllBeforeDestroyingAny) {
    auto parent = SceneObject::Create("p");
    auto child = SceneObject::Create("c");
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->AddComponent<Recorder>(log, "p");
    child->AddComponent<Recorder>(log, "c");
    step(1);
    log.clear();
    Object::Destroy(parent);
    step(1);
    EXPECT_EQ(Join(log), "p:disable c:disable p:destroy c:destroy");
    EXPECT_FALSE(child.Alive());
}

class Throwing : public engine::Behaviour {
public:
    int frames = 0;

protected:
    void OnFrame() override {
        // Counted before the throw, so the test can tell that the component is called again in the
        // next frame: an error doesn't disable it.
        ++frames;
        throw engine::Exception("boom");
    }
};

TEST_F(LifecycleTest, ErrorInCallbackIsLoggedAndOthersStillRun) {
    engine::LogCapture capture;
    auto o = SceneObject::Create("o");
    auto t = o->AddComponent<Throwing>();
    // Added after the throwing component, so its updates come later in the same pass and would be
    // lost if the exception ended that pass.
    o->AddComponent<Recorder>(log, "a");
    step(2);
    EXPECT_EQ(t->frames, 2);
    EXPECT_EQ(capture.Count(engine::LogType::Exception), 2u);
    EXPECT_EQ(Join(log), "a:create a:enable a:start a:frame a:late a:frame a:late");
}

TEST_F(LifecycleTest, ComponentsFoundByTypeIncludingSubclasses) {
    auto o = SceneObject::Create("o");
    EXPECT_TRUE(o->GetComponent<engine::Transform>().Alive());
    EXPECT_TRUE(o->GetComponent<Recorder>().IsNull());
    auto a = o->AddComponent<Recorder>(log, "a");
    auto t = o->AddComponent<Throwing>();
    EXPECT_EQ(o->GetComponent<Recorder>(), a);
    // A lookup by base type gives the first match in order of adding. The transform isn't a
    // Behaviour, which is why the count below is 2.
    EXPECT_EQ(o->GetComponent<engine::Behaviour>(), a);
    EXPECT_EQ(o->GetComponents<engine::Behaviour>().size(), 2u);
    EXPECT_EQ(a->GetComponent<Throwing>(), t);
    EXPECT_EQ(a->Name(), "o");
    Object::DestroyImmediate(a);
    EXPECT_EQ(o->GetComponent<engine::Behaviour>(), t);

    auto child = SceneObject::Create("child");
    child->GetTransform()->SetParent(o->GetTransform());
    auto deep = child->AddComponent<Recorder>(log, "deep");
    // The object's own Recorder was destroyed above, so the search has to go down to the child.
    // Inactive objects are passed over unless the argument is true.
    EXPECT_EQ(o->GetComponentInSubtree<Recorder>(), deep);
    child->SetActive(false);
    EXPECT_TRUE(o->GetComponentInSubtree<Recorder>().IsNull());
    EXPECT_EQ(o->GetComponentInSubtree<Recorder>(true), deep);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// A kind that declares no frame callbacks: created, enabled and started as usual, then skipped by the
// frame passes.
class Quiet : public Recorder {
public:
    using Recorder::Recorder;

protected:
    bool takesFrameCallbacks() const override { return false; }
};

TEST_F(LifecycleTest, KindsWithoutFrameCallbacksStartButAreLeftOutOfTheFramePasses) {
    std::vector<std::string> journal;
    auto o = SceneObject::Create("o");
    o->AddComponent<Quiet>(journal, "q");
    // Taken with "q" already present, so the difference of one is due to "r" alone.
    const auto before = engine::Lifecycle::Count();
    o->AddComponent<Recorder>(journal, "r");
    EXPECT_EQ(engine::Lifecycle::Count(), before + 1);
    Player::Step(0.1f);
    Player::SetFocus(false);
    Object::DestroyImmediate(o);
    // "q" gets its start in the first frame but no frame or late update, and no blur either, so
    // the focus call skips this kind as well. Disable and destroy still reach it.
    EXPECT_EQ(Join(journal),
              "q:create q:enable r:create r:enable q:start r:start r:frame r:late r:blur q:disable r:disable "
              "q:destroy r:destroy");
}

}  // namespace
}  // namespace enginetest

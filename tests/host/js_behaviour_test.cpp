/*
 * Tests how behaviour components turn engine lifecycle events into callbacks, and how those
 * callbacks are set, replaced and cleared. Several tests install the static BehaviourInit hook,
 * add components, step the player frame by frame and compare a journal of callback names. Later
 * ones set the same callbacks from JavaScript through a runner, including on components that
 * existed before the scripts did. Timing is the point throughout: a hook in place before a
 * component is created sees it at once, while older components wait for an init pass.
 */
#include <functional>
#include <string>
#include <vector>

#include "host/application_helper.h"
#include "host/js_behaviour.h"
#include "host/js_behaviour_update.h"
#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using Tovik::JsBehaviour;
using Tovik::JsBehaviourUpdate;

class JsBehaviourTest : public HostTest {
protected:
    std::vector<std::string> journal;

    // BehaviourInit that gives every new component journaling callbacks.
    void InitJournaling() {
        // The hook is static but captures this, so it is usable only while this fixture object
        // lives.
        JsBehaviour::BehaviourInit = [this](engine::Ref<JsBehaviour> b) {
            journal.push_back("init");
            b->OnScriptEnable = [this] { journal.push_back("enable"); };
            b->OnScriptDisable = [this] { journal.push_back("disable"); };
            b->OnScriptStart = [this] { journal.push_back("start"); };
            b->OnScriptDestroy = [this] { journal.push_back("destroy"); };
            // The cast gives an empty reference for a plain JsBehaviour, so only the updating kind
            // gets an update callback.
            if (auto u = b.As<JsBehaviourUpdate>()) u->OnScriptUpdate = [this] { journal.push_back("update"); };
        };
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(kFrame);
    }
};

TEST_F(JsBehaviourTest, CallbacksSetInBehaviourInitRunInLifecycleOrder) {
    InitJournaling();
    auto object = engine::SceneObject::Create("Item");
    auto plain = object->AddComponent<JsBehaviour>();
    auto updated = object->AddComponent<JsBehaviourUpdate>();
    // Init runs before enable within the same AddComponent call, which is why a callback set by
    // the hook already catches the first enable.
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "enable", "init", "enable"}));
    journal.clear();
    Steps(2);
    // Frame one gives both starts and then one update; frame two adds the second update. Start
    // does not repeat, and the plain component has no update.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "start", "update", "update"}));
}

TEST_F(JsBehaviourTest, DisabledComponentIsNotUpdatedAndReenableCallsEnableAgain) {
    InitJournaling();
    auto updated = engine::SceneObject::Create("Item")->AddComponent<JsBehaviourUpdate>();
    Steps(1);
    journal.clear();
    updated->SetEnabled(false);
    // These two frames leave nothing in the journal. Enabling again gives enable and then update,
    // without a second start.
    Steps(2);
    updated->SetEnabled(true);
    Steps(1);
    // Switching off the scene object reaches the component as a disable, just as switching off the
    // component itself does.
    updated->GetSceneObject()->SetActive(false);
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "enable", "update", "disable"}));
}

TEST_F(JsBehaviourTest, DestroyCallsOnScriptDestroyOnceAndClearsEveryCallback) {
    InitJournaling();
    auto updated = engine::SceneObject::Create("Item")->AddComponent<JsBehaviourUpdate>();
    Steps(1);
    journal.clear();
    engine::Object::Destroy(updated);
    Steps(3);  // waiting for its destroy it is not updated any more
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "destroy"}));
    // Get still yields the native object after its destroy, which lets the test look at the
    // emptied callbacks.
    JsBehaviourUpdate* gone = updated.Get();
    EXPECT_FALSE(gone->OnScriptDestroy || gone->OnScriptStart || gone->OnScriptEnable || gone->OnScriptDisable ||
                 gone->OnScriptUpdate);
    // Destroying the owning object afterwards must not report the component a second time, so the
    // journal stays at its two entries.
    engine::Object::DestroyImmediate(gone->GetSceneObject().Get());
    EXPECT_EQ(journal.size(), 2u);
}

// A callback that throws still has the rest cleared, and one that clears itself runs to its end.
TEST_F(JsBehaviourTest, DestroyClearsCallbacksEvenWhenOnScriptDestroyThrows) {
    engine::LogCapture log;
    auto updated = engine::SceneObject::Create("Item")->AddComponent<JsBehaviourUpdate>();
    JsBehaviourUpdate* self = updated.Get();
    int updates = 0;
    self->OnScriptUpdate = [&updates, self] {
        self->OnScriptUpdate = nullptr;  // the running copy stays valid
        ++updates;
    };
    // Two frames but one update: the first call removed the callback, so the second frame finds
    // nothing to run.
    Steps(2);
    EXPECT_EQ(updates, 1);
    self->OnScriptUpdate = [] {};
    self->OnScriptDestroy = [] { throw engine::Exception("destroy failed"); };
    // The exception does not leave this call. It ends up in the log, and the remaining callbacks
    // are cleared all the same.
    engine::Object::DestroyImmediate(updated);
    EXPECT_TRUE(log.Contains("destroy failed"));
    EXPECT_FALSE(self->OnScriptDestroy || self->OnScriptUpdate);
}

TEST_F(JsBehaviourTest, WithoutBehaviourInitNothingRunsUntilScriptsSetCallbacks) {
    auto updated = engine::SceneObject::Create("Item")->AddComponent<JsBehaviourUpdate>();
    Steps(1);
    EXPECT_TRUE(journal.empty());
    // Callbacks are looked up when the event happens, so one set after the first frame takes
    // effect from the next step.
    updated->OnScriptUpdate = [this] { journal.push_back("update"); };
    updated->OnScriptDisable = [this] { journal.push_back("disable"); };
    Steps(1);
    updated->SetEnabled(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "disable"}));
}

TEST_F(JsBehaviourTest, ErrorInCallbackLeavesComponentUsable) {
    engine::LogCapture log;
    auto updated = engine::SceneObject::Create("Item")->AddComponent<JsBehaviourUpdate>();
    int updates = 0;
    updated->OnScriptUpdate = [&] {
        if (++updates == 1) throw engine::Exception("first update failed");
    };
    // Only the first call throws. Three steps still make three calls and one logged exception, so
    // an error does not disable the component.
    Steps(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
}

// Quit and Replay end the run after the current frame with their exit code.
TEST_F(JsBehaviourTest, QuitAndReplayEndTheRunWithTheirExitCode) {
    struct Case {
        std::function<void()> call;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {[] { Tovik::ApplicationHelper::Quit(3); }, 3},
        {[] { Tovik::ApplicationHelper::Quit(0); }, 0},
        {[] { Tovik::ApplicationHelper::Replay(); }, 0},
    };
    for (const auto& c : cases) {
        engine::Player::Reset();
        engine::Application::Quit(7);  // left over from an earlier run: Reset forgets it
        engine::Player::Reset();
        auto updated = engine::SceneObject::Create("Item")->AddComponent<JsBehaviourUpdate>();
        int frames = 0;
        updated->OnScriptUpdate = [&] {
            if (++frames == 2) c.call();
        };
        // Up to ten frames are allowed, but the call made in frame 2 ends the run there. The exit
        // code has to come from that call and not from the earlier 7.
        EXPECT_EQ(engine::Player::Run(10, kFrame), c.exitCode);
        EXPECT_EQ(frames, 2);
        EXPECT_TRUE(engine::Application::QuitRequested());
    }
}

// The same components driven by scripts through their bindings.
TEST_F(JsBehaviourTest, ScriptsDriveComponentsThroughBehaviourInit) {
    auto runner = MakeRunner();
    // The script also constructs a JsBehaviourUpdate itself. That object counts as a JsBehaviour,
    // yet it adds no init entry to seen, so constructing one from a script does not go through
    // BehaviourInit.
    runner->Run(Scripts(
        "globalThis.seen = [];"
        "Host.Tovik.JsBehaviour.BehaviourInit = (b) => {"
        "  seen.push('init:' + (b instanceof Host.Tovik.JsBehaviourUpdate));"
        "  b.OnScriptStart = () => seen.push('start');"
        "  b.OnScriptDestroy = () => seen.push('destroy');"
        "  if (b instanceof Host.Tovik.JsBehaviourUpdate) b.OnScriptUpdate = () => seen.push('update');"
        "};"
        "globalThis.detached = new Host.Tovik.JsBehaviourUpdate(1, 'any', {});"
        "globalThis.detachedKind = detached instanceof Host.Tovik.JsBehaviour;"));
    EXPECT_TRUE(Global<bool>(*runner, "detachedKind"));
    auto& env = Env(*runner);
    // Taken after the scripts have run and before the component exists, so the hook itself is part
    // of the baseline and only functions set on the component can change the count.
    const std::size_t heldBefore = env.HeldCount();
    auto updated = engine::SceneObject::Create("Item")->AddComponent<JsBehaviourUpdate>();
    Steps(2);
    engine::Object::DestroyImmediate(updated->GetSceneObject());
    Steps(1);
    Eval(*runner, "globalThis.seenText = seen.join(',');");
    EXPECT_EQ(Global<std::string>(*runner, "seenText"), "init:true,start,update,update,destroy");
    EXPECT_EQ(env.HeldCount(), heldBefore);  // the script functions were let go
}

// The main scene is built before the scripts run: its components get the scripts' init once the
// scripts are up, exactly once each, in scene order; those not created yet get it when they are.
TEST_F(JsBehaviourTest, ComponentsMadeBeforeTheScriptsGetTheirInitOnceInSceneOrder) {
    auto counter = engine::SceneObject::Create("Counter");
    counter->AddComponent<JsBehaviour>();
    auto shelf = engine::SceneObject::Create("Shelf");
    // Shelf becomes a child of Counter, so the expected scene order below is Counter, its child
    // Shelf, then Stove.
    shelf->GetTransform()->SetParent(counter->GetTransform());
    shelf->AddComponent<JsBehaviourUpdate>();
    auto oven = engine::SceneObject::Create("Oven");
    oven->SetActive(false);  // not created until switched on
    oven->AddComponent<JsBehaviourUpdate>();
    auto stove = engine::SceneObject::Create("Stove");
    stove->AddComponent<JsBehaviourUpdate>();
    // This frame passes with no BehaviourInit set, so the active components are already live when
    // the scripts arrive.
    Steps(1);

    auto runner = MakeRunner();
    runner->Run(Scripts(
        "globalThis.seen = [];"
        "Host.Tovik.JsBehaviour.BehaviourInit = (b) => {"
        "  const name = b.sceneObject.name;"
        "  seen.push('init:' + name);"
        "  if (b instanceof Host.Tovik.JsBehaviourUpdate) b.OnScriptUpdate = () => seen.push(name);"
        "};"));
    auto seen = [&] {
        // Reads and empties the list in one go, so each check sees only what happened since the
        // one before.
        Eval(*runner, "globalThis.seenText = seen.join(','); seen.length = 0;");
        return Global<std::string>(*runner, "seenText");
    };
    EXPECT_EQ(seen(), "init:Counter,init:Shelf,init:Stove");
    Steps(1);
    // Counter is a plain JsBehaviour and got no update callback, and Oven is still inactive.
    EXPECT_EQ(seen(), "Shelf,Stove");
    oven->SetActive(true);
    engine::SceneObject::Create("Late")->AddComponent<JsBehaviour>();
    Tovik::JsBehaviour::InitExisting();  // a second pass finds nobody left
    // Oven gets its init from being switched on and Late from being added; the extra pass repeats
    // neither, nor the three initialised earlier.
    EXPECT_EQ(seen(), "init:Oven,init:Late");
}

TEST_F(JsBehaviourTest, ApplicationHelperFromScripts) {
    auto runner = MakeRunner();
    runner->Run(Scripts(
        "globalThis.refused = '';"
        "try { new Host.Tovik.ApplicationHelper(); } catch (e) { refused = e.message; }"
        "Host.Tovik.ApplicationHelper.Quit(5);"));
    EXPECT_EQ(Global<std::string>(*runner, "refused"), "invalid arguments to Tovik.ApplicationHelper constructor");
    // Nothing is inside Player::Run here, so the script's Quit shows up just as a recorded request
    // with its exit code.
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), 5);
}

}  // namespace
}  // namespace hosttest

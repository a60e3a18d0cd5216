/*
 * Tests the runner component that builds a script engine, evaluates the scripts and then drives
 * them frame by frame. Building the engine evaluates the bootstrap and the preloads; Run then
 * raises OnStart, evaluates the extra scripts and main.js, and only after that does the engine
 * count as running. From there player steps tick the environment and call the per-frame function.
 * Scripts and host code journal through note(), and the tests read that list back to check the
 * sequence. The engine is also held by the static JsEngine::Instance, which outlives the runner
 * and can carry over from one case to the next.
 */
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "host/runner/game_js_runner.h"
#include "game/scene/loading_host.h"
#include "host/js_engine.h"
#include "runtime/engine/application.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using Tovik::JsEngine;

// Records every script read, to see what the environment evaluates and in which order.
class RecordingLoader : public script::IScriptLoader {
public:
    explicit RecordingLoader(std::shared_ptr<const Tovik::ScriptTextAssetList> list) : _inner(std::move(list)) {}
    bool FileExists(const std::string& f) override { return _inner.FileExists(f); }
    std::optional<std::string> ReadFile(const std::string& f, std::string& d) override { return _inner.ReadFile(f, d); }
    std::optional<std::vector<uint8_t>> ReadBytes(const std::string& f, std::string& d) override {
        // Noted before the read, so a file that turns out to be absent is recorded too. Only byte
        // reads are recorded, so the test also relies on scripts being fetched this way.
        reads.push_back(f);
        return _inner.ReadBytes(f, d);
    }
    std::vector<std::string> reads;

private:
    Tovik::JsLoader _inner;
};

class JsRunnerTest : public HostTest {
protected:
    // The script's note() from host code, so host steps land in the same journal.
    void Note(Tovik::JsRunner& runner, const std::string& text) {
        // Fetches the script function as a std::function and calls it at once. It needs note to be
        // defined, so it works only after tovik.js has been evaluated.
        script::GetGlobal<std::function<void(std::string)>>(Env(runner), "note")(text);
    }
    std::string Order(Tovik::JsRunner& runner) {
        Eval(runner, "globalThis.orderText = order.join(',');");
        return Global<std::string>(runner, "orderText");
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(kFrame);
    }
};

TEST_F(JsRunnerTest, ConstructionLogsVersionThenEvaluatesBootstrapAndPreloads) {
    engine::Application::SetVersion("2.3.4");
    engine::LogCapture log;
    // The replacement for tovik.js below still defines note, so other scripts that journal through
    // it keep working.
    auto list = Scripts("");
    (*list)[1] = Tovik::JsLoader::Packed("tovik.js", "console.log('tovik ran'); globalThis.note = () => {};");
    auto runner = MakeRunner();
    auto loader = std::make_shared<RecordingLoader>(list);
    // Creates the engine directly, without Run. Only the bootstrap and the preloads are read,
    // main.js is not, and the engine does not count as running.
    auto engine = JsEngine::Create(*runner, loader);

    EXPECT_EQ(JsEngine::Instance, engine);
    EXPECT_EQ(loader->reads, (std::vector<std::string>{script::BootstrapScriptName, "tovik.js", "transaction.js",
                                                        "social.js"}));
    std::vector<std::string> messages;
    for (const auto& e : log.Entries()) messages.push_back(e.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"App Version 2.3.4", "tovik ran"}));
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Log);
    EXPECT_FALSE(engine->Running());
}

TEST_F(JsRunnerTest, RunEvaluatesExtrasBetweenOnStartAndMain) {
    auto list = Scripts("");
    AddToList(*list, "a.js", "note('a.js');");
    AddToList(*list, "b.js", "note('b.js');");
    auto runner = MakeRunner();
    // Entries are given without an extension: the runner appends ".js", so "a" finds a.js.
    runner->ExtraScripts = {"a", "b"};
    int started = 0;
    runner->OnStart.Add([&] {
        ++started;
        // At OnStart the engine exists and the preloads have been evaluated, which is why Note
        // works here, but it is not running until main.js is through.
        EXPECT_FALSE(runner->Engine()->Running());
        Note(*runner, "OnStart");
    });
    runner->Run(list);

    EXPECT_EQ(started, 1);
    EXPECT_EQ(Order(*runner), "tovik.js:object,transaction.js,social.js,OnStart,a.js,b.js,main.js");
    EXPECT_TRUE(runner->Engine()->Running());
    EXPECT_EQ(JsEngine::Instance, runner->Engine());
}

// A missing script is raised out of Run with its name; nothing after it runs and nothing ticks.
TEST_F(JsRunnerTest, MissingScriptStopsRun) {
    struct Case {
        std::string missing;
        std::vector<std::string> extras;
        std::string message;
        // True when the script is found to be absent only after the engine was created. OnStart
        // has then been raised once, and the runner keeps an engine that never started running.
        bool engineBuilt;
    };
    const std::vector<Case> cases = {
        {script::BootstrapScriptName, {}, std::string("can not find ") + script::BootstrapScriptName, false},
        {"tovik.js", {}, "can not find tovik.js", false},
        {"social.js", {}, "can not find social.js", false},
        {"", {"c.js"}, "can not find c.js.js", true},  // ".js" is appended whatever the entry ends in
        {"main.js", {}, "can not find main.js", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        engine::Player::Reset();
        // Instance keeps the previous case's engine alive on its own, so it is cleared here;
        // otherwise the null check below could see the old one.
        JsEngine::Instance.reset();
        // The named script is left out of the list. An empty name leaves the list whole, and the
        // failure then comes from the extras.
        auto list = Scripts("globalThis.mainRan = true;", {c.missing});
        AddToList(*list, "c.js", "note('c.js');");
        auto runner = MakeRunner();
        runner->ExtraScripts = c.extras;
        int started = 0;
        runner->OnStart.Add([&] { ++started; });
        try {
            runner->Run(list);
            FAIL() << "Run succeeded";
        } catch (const script::InvalidProgramException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(runner->Engine() != nullptr, c.engineBuilt);
        EXPECT_EQ(started, c.engineBuilt ? 1 : 0);
        // Without an engine there is no environment to question, so the checks further down apply
        // only to the cases that got past the preloads.
        if (!c.engineBuilt) {
            EXPECT_EQ(JsEngine::Instance, nullptr);
            continue;
        }
        EXPECT_FALSE(runner->Engine()->Running());
        // A promise job serves as a probe: it waits for a tick, so a count still at 0 after three
        // steps shows that none came.
        Eval(*runner, "globalThis.jobs = 0; Promise.resolve().then(() => jobs++);");
        Steps(3);
        EXPECT_EQ(Global<int>(*runner, "jobs"), 0);  // not even the environment was ticked
        // Neither main.js nor the existing c.js shows up: asking for c.js.js does not fall back to
        // the shorter name.
        EXPECT_EQ(Order(*runner), "tovik.js:object,transaction.js,social.js");
    }
}

TEST_F(JsRunnerTest, FailingScriptReportsMessageAndPlace) {
    auto runner = MakeRunner();
    try {
        // The leading line break puts the throw on the second line of main.js, the line the error
        // has to name.
        runner->Run(Scripts("\nthrow new Error('boom');"));
        FAIL() << "Run succeeded";
    } catch (const script::ScriptError& e) {
        EXPECT_NE(e.Message().find("main.js:2"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("boom"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(runner->Engine()->Running());
}

TEST_F(JsRunnerTest, PerFrameFunctionGetsFrameTimeOnceRunning) {
    auto runner = MakeRunner();
    runner->Run(Scripts("globalThis.asked = 0; globalThis.frames = 0; globalThis.total = 0;"
                        "E().OnStartGame = () => { asked++; return (dt) => { frames++; total += dt; }; };"));
    // OnStartGame is called once, during Run. The function it returns first runs with the next
    // step, so frames is still 0.
    EXPECT_EQ(Global<int>(*runner, "asked"), 1);
    EXPECT_EQ(Global<int>(*runner, "frames"), 0);
    Steps(3);
    EXPECT_EQ(Global<int>(*runner, "asked"), 1);
    EXPECT_EQ(Global<int>(*runner, "frames"), 3);
    EXPECT_NEAR(Global<double>(*runner, "total"), 3 * kFrame, 1e-6);
}

TEST_F(JsRunnerTest, PauseStopsTickAndFrameFunctionResumeRestoresBoth) {
    auto runner = MakeRunner();
    runner->Run(Scripts("globalThis.frames = 0; globalThis.jobs = 0;"
                        "E().OnStartGame = () => (dt) => { frames++; };"));
    Steps(2);
    runner->Engine()->Pause();
    // Queued while paused, so the job waits through the two steps below and runs with the first
    // step after Resume.
    Eval(*runner, "Promise.resolve().then(() => jobs++);");
    Steps(2);
    EXPECT_EQ(Global<int>(*runner, "frames"), 2);
    EXPECT_EQ(Global<int>(*runner, "jobs"), 0);
    runner->Engine()->Resume();
    Steps(1);
    EXPECT_EQ(Global<int>(*runner, "frames"), 3);
    EXPECT_EQ(Global<int>(*runner, "jobs"), 1);
}

TEST_F(JsRunnerTest, PauseAndResumeFromScripts) {
    auto runner = MakeRunner();
    // The script pauses the engine from inside its own frame function. Call 2 completes, and the
    // third and fourth steps no longer reach it.
    runner->Run(Scripts("globalThis.frames = 0;"
                        "E().OnStartGame = () => (dt) => { if (++frames === 2) E().Pause(); };"));
    Steps(4);
    EXPECT_EQ(Global<int>(*runner, "frames"), 2);
    // Evaluating a script still works while paused, since the pause stops only what the steps
    // drive. That is how a script can resume the engine.
    Eval(*runner, "E().Resume();");
    Steps(1);
    EXPECT_EQ(Global<int>(*runner, "frames"), 3);
}

TEST_F(JsRunnerTest, ErrorInFrameFunctionLeavesThatFrameOnly) {
    engine::LogCapture log;
    auto runner = MakeRunner();
    runner->Run(Scripts("globalThis.frames = 0;\n"
                        "E().OnStartGame = () => (dt) => {\n"
                        "  if (++frames === 2) throw new Error('frame two');\n"
                        "};"));
    // Call 2 throws and is logged, and call 3 still happens, so the frame function stays in place
    // after an error.
    Steps(3);
    EXPECT_EQ(Global<int>(*runner, "frames"), 3);
    ASSERT_EQ(log.Count(engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains("main.js:3"));
    EXPECT_TRUE(log.Contains("frame two"));
}

// Without a per-frame function the environment is still ticked.
TEST_F(JsRunnerTest, NoFrameFunctionStillTicks) {
    // The first setup returns null in place of a frame function; the second leaves OnStartGame
    // unset.
    for (const std::string setup : {"E().OnStartGame = () => null;", ""}) {
        SCOPED_TRACE(setup);
        engine::Player::Reset();
        auto runner = MakeRunner();
        runner->Run(Scripts("globalThis.jobs = 0;" + setup));
        Eval(*runner, "Promise.resolve().then(() => jobs++);");
        Steps(2);
        EXPECT_EQ(Global<int>(*runner, "jobs"), 1);
    }
}

TEST_F(JsRunnerTest, FocusAndPauseReachTheCallbacksCopiedAtStart) {
    auto runner = MakeRunner();
    engine::Player::SetFocus(false);  // no engine yet: nothing to reach
    runner->OnStart.Add([&] {
        Eval(*runner, "E().OnAppFocus = (f) => note('focus:' + f); E().OnAppPause = (p) => note('pause:' + p);");
        engine::Player::SetFocus(true);  // before start: the runner has no copy yet
        engine::Player::SetPause(true);
    });
    runner->Run(Scripts(""));
    // Pause and focus were both switched on during OnStart without reaching a callback. These two
    // changes are the first that do.
    engine::Player::SetPause(false);
    engine::Player::SetFocus(false);
    // Replacing the callback on the engine has no effect now, because the runner calls the copy it
    // took at start. The next change is journaled as focus:true and not as late:true.
    Eval(*runner, "E().OnAppFocus = (f) => note('late:' + f);");
    engine::Player::SetFocus(true);
    EXPECT_EQ(Order(*runner), "tovik.js:object,transaction.js,social.js,main.js,pause:false,focus:false,focus:true");
}

TEST_F(JsRunnerTest, GameVersionFallsBackToApplicationVersion) {
    engine::Application::SetVersion("1.2.3");
    struct Case {
        std::string gameVersion;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{"", "1.2.3"}, {"7.8.9", "7.8.9"}}) {
        engine::Player::Reset();
        // Set again after Reset, so the case does not depend on whether Reset keeps the version.
        engine::Application::SetVersion("1.2.3");
        auto runner = MakeRunner();
        runner->GameVersion = c.gameVersion;
        runner->Run(Scripts("globalThis.version = E().GetGameVersion();"));
        EXPECT_EQ(Global<std::string>(*runner, "version"), c.expected);
    }
    // This runner has not been run and has no game version of its own, so the fallback works
    // without an engine.
    auto plain = engine::SceneObject::Create("Plain")->AddComponent<Tovik::JsRunner>();
    EXPECT_EQ(plain->GetGameVersion(), "1.2.3");

    // The loading screen's writer reaches the game's runner only.
    auto game = MakeRunner();
    // The writer is a static slot that can be empty, so the test stops here before calling it.
    ASSERT_TRUE(Game::LoadingHost::SetGameVersion);
    Game::LoadingHost::SetGameVersion(*game, "4.5.6");
    // A plain JsRunner is accepted by the call but left alone, so it goes on reporting the
    // application's version.
    Game::LoadingHost::SetGameVersion(*plain, "0.0.1");
    EXPECT_EQ(game->GetGameVersion(), "4.5.6");
    EXPECT_EQ(plain->GetGameVersion(), "1.2.3");
}

TEST_F(JsRunnerTest, AuthoredDebugPortOpensNothing) {
    engine::LogCapture log;
    auto runner = MakeRunner();
    // Both debug settings are filled in, yet Run returns without waiting for a debugger and logs
    // neither a warning nor the word "debug".
    runner->DebugPort = 9229;
    runner->WaitDebugger = true;
    runner->Run(Scripts(""));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    EXPECT_FALSE(log.Contains("debug"));
}

TEST_F(JsRunnerTest, PlainRunnerRegistersNothing) {
    // The base JsRunner is used directly, unlike the one from MakeRunner, and adds no bindings of
    // its own. The && in the script makes an absent Host.Tovik give undefined instead of throwing.
    // Run still completes.
    auto runner = engine::SceneObject::Create("Plain")->AddComponent<Tovik::JsRunner>();
    runner->Run(Scripts("globalThis.kind = typeof (Host.Tovik && Host.Tovik.JsEngine);"));
    EXPECT_EQ(Global<std::string>(*runner, "kind"), "undefined");
    EXPECT_TRUE(runner->Engine()->Running());
}

TEST_F(JsRunnerTest, DelegateKindsOfFrameworkAndGame) {
    struct Case {
        std::type_index kind;
        bool plain, game;
    };
    // A kind is matched by its exact signature: (bool, string) is known to the game's runner only,
    // and the same parameters in the other order to neither.
    const std::vector<Case> cases = {
        {typeid(std::function<void()>), true, true},
        {typeid(std::function<void(float)>), true, true},
        {typeid(std::function<std::function<void(float)>()>), true, true},
        {typeid(std::function<void(Tovik::JsEngine*)>), true, true},
        {typeid(std::function<void(engine::Ref<Tovik::JsBehaviour>)>), true, true},
        {typeid(std::function<void(int, engine::Ref<engine::SceneObject>)>), true, true},
        {typeid(std::function<std::string(int)>), true, true},
        {typeid(std::function<void(bool, std::string)>), false, true},
        {typeid(std::function<void(std::string, bool)>), false, false},
    };
    auto plain = engine::SceneObject::Create("Plain")->AddComponent<Tovik::JsRunner>();
    plain->Run(Scripts(""));
    auto& plainEnv = plain->Engine()->Env();
    auto game = MakeRunner();
    game->Run(Scripts(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name());
        EXPECT_EQ(plainEnv.IsDelegateKind(c.kind), c.plain);
        EXPECT_EQ(game->Engine()->Env().IsDelegateKind(c.kind), c.game);
    }
}

// Destroying the runner drops its reference; the environment lives on in JsEngine::Instance.
TEST_F(JsRunnerTest, RunnerDestructionKeepsEnvironment) {
    auto runner = MakeRunner();
    runner->Run(Scripts("globalThis.frames = 0; globalThis.kept = E(); E().OnStartGame = () => (dt) => { frames++; };"));
    // Held weakly so that the test does not keep the engine alive itself; expired() then tells
    // whether anyone else does.
    std::weak_ptr<JsEngine> engine = runner->Engine();
    engine::Object::DestroyImmediate(runner->GetSceneObject());
    EXPECT_EQ(runner.Get()->Engine(), nullptr);
    ASSERT_FALSE(engine.expired());
    // The engine is still alive, but nothing drives it once its runner is gone, so frames stays at
    // 0.
    Steps(2);
    EXPECT_EQ(script::GetGlobal<int>(JsEngine::Instance->Env(), "frames"), 0);
    EXPECT_EQ(JsEngine::Instance, engine.lock());
    // Scripts held the engine through Instance; their handle must not keep it alive.
    JsEngine::Instance.reset();
    EXPECT_TRUE(engine.expired());
}

TEST_F(JsRunnerTest, RunnerKeepsItsSceneObjectAcrossSceneLoads) {
    auto runner = MakeRunner();
    runner->Run(Scripts(""));
    // Checked through the scene that holds the object after Run; no scene is loaded here.
    EXPECT_EQ(runner->GetSceneObject()->GetScene(), engine::SceneManager::KeptScene());
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

TEST_F(JsRunnerTest, EngineMembersSeenByScripts) {
    auto runner = MakeRunner();
    // The constructor is tried with zero, one and four arguments, and each attempt has to add one
    // message to errors.
    runner->Run(Scripts(
        "const J = Host.Tovik.JsEngine;"
        "globalThis.errors = [];"
        "for (const args of [[], [1], [null, null, 1, 2]]) {"
        "  try { new J(...args); } catch (e) { errors.push(e.message); }"
        "}"
        "J.BeginSample('frame'); J.EndSample();"
        "const hook = () => 1;"
        "E().OnBeforeDestroy = hook;"
        "globalThis.sameHook = E().OnBeforeDestroy === hook;"
        "globalThis.sameEngine = J.Instance === E();"
        "J.Instance = null;"
        "globalThis.cleared = J.Instance === null;"));
    // errors is an array read as a string, so its three messages come back joined with commas.
    EXPECT_EQ(Global<std::string>(*runner, "errors"),
              "invalid arguments to Tovik.JsEngine constructor,invalid arguments to Tovik.JsEngine constructor,"
              "invalid arguments to Tovik.JsEngine constructor");
    // A function stored in the host's slot comes back to the script as the same function object,
    // not as a new wrapper.
    EXPECT_TRUE(Global<bool>(*runner, "sameHook"));
    EXPECT_TRUE(Global<bool>(*runner, "sameEngine"));
    EXPECT_TRUE(Global<bool>(*runner, "cleared"));
    // The null assigned by the script empties the host's static. The runner holds a reference of
    // its own, so its engine can still be used below.
    EXPECT_EQ(JsEngine::Instance, nullptr);
    EXPECT_TRUE(runner->Engine()->OnBeforeDestroy);  // a slot only: nothing calls it
}

TEST_F(JsRunnerTest, MainCameraIsTheRunnersAndScriptsCanReplaceIt) {
    auto runner = MakeRunner();
    // Has to be set before Run, because main.js already reads the camera through JsEngine.
    runner->MainCamera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    runner->Run(Scripts(
        "const J = Host.Tovik.JsEngine;"
        "globalThis.cameraName = J.MainCamera.name;"
        "globalThis.sameCamera = J.MainCamera === J.MainCamera;"
        "J.MainCamera = null;"));
    EXPECT_EQ(Global<std::string>(*runner, "cameraName"), "Main Camera");
    EXPECT_TRUE(Global<bool>(*runner, "sameCamera"));
    // The script's null reaches only the static on JsEngine.
    EXPECT_TRUE(JsEngine::MainCamera.IsNull());
    EXPECT_FALSE(runner->MainCamera.IsNull());  // the runner keeps its authored camera
}

}  // namespace
}  // namespace hosttest

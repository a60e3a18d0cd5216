#include <string>

#include "host/js_behaviour_update.h"
#include "host/script_frame_batch.h"
#include "runtime/engine/lifecycle.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene_object.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using Tovik::JsBehaviourUpdate;

// A plain component between script components: its frame callback notes itself in the scripts' order.
class Noting : public engine::Component {
public:
    std::function<void()> onFrame;

protected:
    void OnFrame() override { onFrame(); }
};

// The scripts' components of a running engine: their frame callbacks run from one batch per frame.
class ScriptFrameBatchTest : public HostTest {
protected:
    engine::Ref<Tovik::GameJsRunner> runner;

    void Start(const std::string& main) {
        runner = MakeRunner();
        runner->Run(Scripts("globalThis.items = [];\n"
                            "Host.Tovik.JsBehaviour.BehaviourInit = (b) => {\n"
                            "  const i = items.length; items.push(b);\n"
                            "  b.OnScriptUpdate = () => note('u' + i);\n"
                            "};\n" + main));
        ASSERT_NE(engine::Lifecycle::GetFrameBatcher(), nullptr);
    }
    std::string Order() { return Global<std::string>(*runner, "order"); }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(kFrame);
    }
    void Items(int n) {
        for (int i = 0; i < n; ++i) engine::SceneObject::Create("Item" + std::to_string(i))->AddComponent<JsBehaviourUpdate>();
    }
};

// The engine's order across batched and plain components, and state read at each component's turn:
// an earlier callback disables, destroys or replaces the callback of a later one.
TEST_F(ScriptFrameBatchTest, KeepsTheEngineOrderAndReadsEachComponentAtItsTurn) {
    Start("");
    Items(2);
    auto plain = engine::SceneObject::Create("Plain")->AddComponent<Noting>();
    plain->onFrame = [this] { Eval(*runner, "note('plain');"); };
    Items(3);  // u2, u3, u4
    Steps(1);
    Eval(*runner, "order.length = 0;\n"
                  "items[0].OnScriptUpdate = () => {\n"
                  "  note('u0');\n"
                  "  items[2].enabled = false;\n"
                  "  items[3].OnScriptUpdate = () => note('u3 replaced');\n"
                  "  Host.Engine.Object.Destroy(items[4].sceneObject);\n"
                  "  items[0].OnScriptUpdate = null;\n"
                  "};");
    Steps(2);
    EXPECT_EQ(Order(), "u0,u1,plain,u3 replaced,u1,plain,u3 replaced");
}

// Deep in a frame, where the batch calls long runs of callbacks without a step into the host: a
// callback that throws, and one that changes the next components (one change a frame), are seen at
// their turns.
TEST_F(ScriptFrameBatchTest, LongRunsSeeFailuresAndChangesAtTheirTurns) {
    engine::LogCapture log;
    Start("globalThis.stage = 0;");
    Items(40);
    Steps(1);
    Eval(*runner, "order.length = 0;\n"
                  "items[10].OnScriptUpdate = () => { note('u10'); throw new Error('ten'); };\n"
                  "items[20].OnScriptUpdate = () => {\n"
                  "  note('u20');\n"
                  "  if (stage === 0) items[21].enabled = false;\n"
                  "  if (stage === 1) items[22].OnScriptUpdate = () => note('u22 replaced');\n"
                  "  if (stage === 2) Host.Engine.Object.Destroy(items[23].sceneObject);\n"
                  "  stage++;\n"
                  "};");
    Steps(3);
    std::string frames;
    for (int frame = 0; frame < 3; ++frame)
        for (int i = 0; i < 40; ++i) {
            if (i == 21 || (i == 23 && frame == 2)) continue;
            frames += (frames.empty() ? "u" : ",u") + std::to_string(i) + (i == 22 && frame > 0 ? " replaced" : "");
        }
    EXPECT_EQ(Order(), frames);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 3u);
}

// A callback that throws is logged once per frame: the rest of the frame runs, and so does the same
// callback at the next frame. The logged text is the one of an unbatched call.
TEST_F(ScriptFrameBatchTest, ErrorInOneCallbackLeavesTheOthersAndTheNextFrame) {
    engine::LogCapture log;
    Start("globalThis.calls = 0;");
    Items(3);
    Eval(*runner, "items[1].OnScriptUpdate = function () {\n  calls++;\n  throw new Error('burnt');\n};");
    Steps(1);
    Eval(*runner, "order.length = 0;");
    Steps(2);
    EXPECT_EQ(Order(), "u0,u2,u0,u2");
    EXPECT_EQ(Global<int>(*runner, "calls"), 3);
    ASSERT_EQ(log.Count(engine::LogType::Exception), 3u);
    for (const auto& entry : log.Entries()) {
        if (entry.type != engine::LogType::Exception) continue;
        EXPECT_NE(entry.message.find(":3: Error: burnt"), std::string::npos) << entry.message;
    }
}

// Host callbacks and a subclass are called on their own, and without a batcher everything still runs.
TEST_F(ScriptFrameBatchTest, OtherCallbacksAndNoBatcherRunUnbatched) {
    Start("");
    Items(1);
    auto hosted = engine::SceneObject::Create("Hosted")->AddComponent<JsBehaviourUpdate>();
    hosted->OnScriptUpdate = [this] { Eval(*runner, "note('host');"); };
    Items(1);
    Steps(1);
    Eval(*runner, "order.length = 0;");
    Steps(1);
    engine::Lifecycle::SetFrameBatcher(nullptr);
    Steps(1);
    EXPECT_EQ(Order(), "u0,host,u2,u0,host,u2");
}

}  // namespace
}  // namespace hosttest

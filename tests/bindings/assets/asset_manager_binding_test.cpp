/*
 * Drives the asset manager through its script binding and compares what a script sees with the
 * native request objects. The fixture builds a script environment with the game bindings on top of
 * the asset fixture; scripts leave their results in globals, which the tests read back. The tests
 * cover how overloads are chosen, how completion handlers are added and removed, and how releasing
 * from script changes reference counts. Completions need a frame, so a result is read after
 * Frame().
 */
#include <gtest/gtest.h>

#include "bindings/register_bindings.h"
#include "runtime/engine/log.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

using assets_test::AssetTest;
using Tovik::AssetManager;

class AssetManagerBindingTest : public AssetTest {
protected:
    void AddContent() override { Add("Templates/Button.template", R"({"objects": [{"name": "Button"}]})"); }
    void SetUp() override {
        AssetTest::SetUp();
        env = fx.Make(ScriptBindings::RegisterGameBindings);
        // Scripts pass plain functions as handlers taking a request or a scene, so both signatures
        // are declared before a script runs.
        env->UsingAction<Tovik::AssetRequest*>();
        env->UsingAction<engine::Scene*>();
    }
    void TearDown() override {
        // The environment goes first, because its scripts may still hold requests and handlers
        // that belong to the asset side.
        env.reset();
        AssetTest::TearDown();
    }
    // Gives the error text the script ended with, empty when it ran through.
    std::string Error(const std::string& source) { return fx.ErrorOf(*env, source); }
    void Run(const std::string& source) { fx.Run(*env, source); }

    // Declared before env, so it is destroyed after the environment made from it.
    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
};

// Each script call and the reference count of the text request after it.
TEST_F(AssetManagerBindingTest, ReleasePicksItsOverloadByArgumentsAndRefusesFour) {
    auto text = Loaded("Scripts/a.js.txt");
    // Loading gave one reference and these add two, so the text starts at 3; the button starts at
    // 2. The table below counts down from there.
    text->AddRef();
    text->AddRef();
    auto button = Loaded("Templates/Button.template", typeid(engine::SceneObject));
    ASSERT_TRUE(button->Succeed()) << button->Handle.Error();
    button->AddRef();
    engine::LogCapture log;
    const std::string M = "Host.Tovik.AssetManager";
    struct Case {
        std::string call;
        int textRefs;
        int buttonRefs;
    };
    const Case cases[] = {
        {M + ".Release('Scripts/a.js.txt')", 2, 2},                                     // (string)
        {M + ".Release('Scripts/a.js.txt', false)", 1, 2},                              // (string, boolean) first
        {M + ".Release('Templates/Button.template', Host.Engine.SceneObject)", 1, 1},    // (string, type)
        {M + ".Release('Scripts/a.js.txt', Host.Engine.SceneObject, false)", 1, 1},     // (string, type, boolean)
        {M + ".Release('Templates/Button.template', Host.Engine.SceneObject, true)", 1, -1},
        {M + ".Release('Scripts/a.js.txt', true)", -1, -1},                             // (string, boolean) forced
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Error(c.call + ";"), "");
        EXPECT_EQ(text->RefCount(), c.textRefs);
        EXPECT_EQ(button->RefCount(), c.buttonRefs);
    }
    EXPECT_TRUE(log.Contains("未找到要释放的资源（Scripts/a.js.txt【SceneObject】），卸载的资源类型传入错误，或者资源已被删除"));
    EXPECT_EQ(Error(M + ".Release('Scripts/a.js.txt', Host.Engine.SceneObject, false, 1);"), "invalid arguments to Release");
    EXPECT_EQ(Error(M + ".Release();"), "invalid arguments to Release");
    // The count of arguments fits, but a string is neither a boolean nor a type, so no overload
    // accepts it.
    EXPECT_EQ(Error(M + ".Release('Scripts/a.js.txt', 'yes');"), "invalid arguments to Release");
    EXPECT_EQ(Error("new " + M + "();"), "invalid arguments to Tovik.AssetManager constructor");
    EXPECT_EQ(Error(M + ".GetAssetType('x');"), "invalid arguments to GetAssetType");
}

TEST_F(AssetManagerBindingTest, ScriptLoadsSubscribesAndReadsTheResult) {
    Run("const M = Host.Tovik.AssetManager;"
        "globalThis.req = M.LoadAsset('Templates/Button.template', Host.Engine.SceneObject);"
        "globalThis.seen = [];"
        "req.completed = (r) => seen.push(r.Succeed + ':' + r.Result.name + ':' + r.RefCount);"
        "globalThis.typeRow = M.GetAssetType(13) === Host.Engine.SceneObject;"
        "globalThis.noRow = M.GetAssetType(99);");
    // Reading the array as a string joins its entries with commas; still empty here, since the
    // handler has to wait for the frame.
    EXPECT_EQ(script::GetGlobal<std::string>(*env, "seen"), "");
    Frame();
    EXPECT_EQ(script::GetGlobal<std::string>(*env, "seen"), "true:Button:1");
    EXPECT_TRUE(script::GetGlobal<bool>(*env, "typeRow"));
    // With a delay of 0 the request is queued when its count reaches 0 and is gone after the next
    // frame. It can still be read from script in between.
    Run("req.DelayReleaseTick = 0; req.DecRef(); globalThis.after = req.RefCount + ',' + req.Key;"
        "globalThis.game = Host.Tovik.AssetManager.CurrentGame;");
    EXPECT_EQ(script::GetGlobal<std::string>(*env, "after"), "0,Templates/Button.template");
    EXPECT_EQ(script::GetGlobal<std::string>(*env, "game"), "Tovik");
    EXPECT_EQ(AssetManager::QueuedCount(), 1);
    Frame();
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
}

TEST_F(AssetManagerBindingTest, EventRemovalAndReleaseSceneFromScript) {
    // The handlers are kept in constants because removal has to be given the same function that
    // was added.
    Run("const M = Host.Tovik.AssetManager;"
        "globalThis.seen = [];"
        "const kept = (r) => seen.push('kept'); const dropped = (r) => seen.push('dropped');"
        "globalThis.scene = M.LoadScene('Scenes/Main.scene', true);"
        "scene.add_Completed(kept); scene.add_Completed(dropped); scene.remove_Completed(dropped);");
    Frame();
    EXPECT_EQ(script::GetGlobal<std::string>(*env, "seen"), "kept");
    // A null type is reported as a script error; the expected text is searched for because the
    // message may hold more around it.
    EXPECT_NE(Error("Host.Tovik.AssetManager.LoadAsset('Scripts/a.js.txt', null);")
                  .find("c# exception:The given key 'null' was not present in the dictionary."),
              std::string::npos);
    // M is still known from the earlier run, as both share one environment. The count drops to 0
    // at once, while the handler waits for the scene to be unloaded.
    Run("M.ReleaseScene('Scenes/Main.scene', (s) => seen.push('unloaded ' + s.name));"
        "globalThis.count = scene.RefCount;");
    EXPECT_EQ(script::GetGlobal<int>(*env, "count"), 0);
    // Loading another scene in Single mode unloads Main, and that runs the script's handler within
    // this call; no frame is stepped before the check.
    engine::SceneManager::LoadScene("Next", engine::SceneLoadMode::Single, [](engine::Scene&) {});
    EXPECT_EQ(script::GetGlobal<std::string>(*env, "seen"), "kept,unloaded Main");
}

}  // namespace

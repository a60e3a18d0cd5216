// The start-up component on the first scene's object, with the game's runner and a plain loading
// screen, booted frame by frame against a loopback content server.
#include "host/bootstrap/bootstrap.h"

#include <gtest/gtest.h>

#include "host/js_behaviour.h"
#include "host/js_engine.h"
#include "host/runner/game_js_runner.h"
#include "presentation/animation/frame_animation_manager.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/ui_loaders/asset_ui_loader.h"
#include "presentation/ui_loaders/asset_ui_loader_3d.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/time.h"
#include "runtime/script/convert.h"
#include "runtime/script/js_loader.h"
#include "runtime/script/script_env.h"
#include "runtime/ui/object_factory.h"
#include "tests/assets/boot_fixture.h"

namespace loading_test {
namespace {

using Tovik::Bootstrap;

// Starts loading as soon as it is shown, and notes when it is asked to hide.
class PlainLoader : public Tovik::BaseLoader {
public:
    int hides = 0;
    Tovik::AssetRequestPtr scripts;

protected:
    void OnShow() override { Load(); }
    void OnHide() override { ++hides; }
    void OnLoadResourceComplete() override { scripts = JsAssetRequest; }
};

class BootstrapTest : public BootTest {
protected:
    void TearDown() override {
        Tovik::JsBehaviour::BehaviourInit = nullptr;
        Tovik::JsEngine::Instance.reset();
        Tovik::FrameAnimationManager::Destroy();
        ui::ObjectFactory::Reset();
        BootTest::TearDown();
        engine::Time::SetTargetFrameRate(-1);
    }
    void AddContent() override {
        BootTest::AddContent();
        Script(script::BootstrapScriptName, std::string(script::BootstrapScriptSource()));
        Script("tovik.js", "globalThis.seen = [];");
        Script("transaction.js", "");
        Script("social.js", "");
        // Notes what it sees, then dismisses the loading screen on its first frame.
        Script("main.js", R"(
            const { Bootstrap, JsEngine } = Host.Tovik;
            seen.push(Bootstrap.Instance.Loader === null ? 'no loader' : 'loader');
            try { new Bootstrap(); } catch (e) { seen.push(e.message); }
            JsEngine.Instance.OnStartGame = () => (dt) => {
                if (seen.length < 3) { seen.push('frame'); Bootstrap.Instance.JsInitFinish(); }
                globalThis.seenText = seen.join('|');
            };
        )");
    }
    // A script of the batch, enciphered as the content pipeline delivers it.
    void Script(const std::string& name, const std::string& source) {
        const auto packed = Tovik::JsLoader::Packed(name, source);
        Add("Scripts/" + name + ".txt", std::string(packed->Bytes.begin(), packed->Bytes.end()));
    }

    // The first scene's object: the start-up component with its runner and loading screen, and the
    // panel below it. The engine starts the component on the next frame.
    engine::Ref<Bootstrap> MakeBootstrap(const std::function<void(Bootstrap&)>& configure = {}) {
        auto object = engine::SceneObject::Create("Bootstrap");
        object->SetActive(false);
        auto bootstrap = object->AddComponent<Bootstrap>();
        bootstrap->JsRunner = object->AddComponent<Tovik::GameJsRunner>();
        auto loader = object->AddComponent<PlainLoader>();
        auto panel = engine::SceneObject::Create("LoadingPanel");
        panel->GetTransform()->SetParent(object->GetTransform());
        loader->LoadingPanel = AddLoadingPanel(*panel);
        loader->ReleaseVersionUrl = server.Url();
        bootstrap->Loader = loader;
        bootstrap->GameName = "Tovik";  // the game the server's manifest has
        bootstrap->ContentOptions.CachePath = (temp / "cache").string();
        if (configure) configure(*bootstrap);
        object->SetActive(true);
        return bootstrap;
    }
    PlainLoader& Loader(Bootstrap& bootstrap) { return *bootstrap.Loader.As<PlainLoader>(); }

    // Frames as the runner runs them: the start-up component updates the managers itself.
    static bool Until(const std::function<bool()>& done, int bound = 3000) {
        for (int i = 0; i < bound; ++i) {
            engine::Player::Step(1.0f / 60.0f);
            if (done()) return true;
            net::HttpClient::Instance().WaitForActivity(5);
        }
        return done();
    }
    static bool ScriptsRunning() { return Tovik::JsEngine::Instance && Tovik::JsEngine::Instance->Running(); }
    template <class T>
    static T Global(const char* name) {
        return script::GetGlobal<T>(Tovik::JsEngine::Instance->Env(), name);
    }
};

TEST_F(BootstrapTest, OnCreationItSetsUpTheEngineAndTheToolkitsLoaders) {
    struct Case {
        int frameRate;
        int expected;
    };
    for (const Case c : {Case{-1, 45}, Case{30, 30}}) {
        engine::Time::SetTargetFrameRate(45);
        engine::Screen::SetSleepTimeout(engine::Screen::SystemSleep);
        auto kept = engine::SceneObject::Create("Kept");
        auto bootstrap = MakeBootstrap([&](Bootstrap& b) {
            b.FrameRate = c.frameRate;
            b.KeepAliveObjects = {kept};
        });
        EXPECT_EQ(engine::Time::TargetFrameRate(), c.expected) << c.frameRate;
        EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
        EXPECT_EQ(Bootstrap::Instance.Get(), bootstrap.Get());
        EXPECT_EQ(Tovik::CaptureTaskHost::Instance.Get(), bootstrap.Get());
        EXPECT_EQ(kept->GetScene(), engine::SceneManager::KeptScene());
        EXPECT_EQ(bootstrap->GetSceneObject()->GetScene(), engine::SceneManager::KeptScene());
        EXPECT_TRUE(std::dynamic_pointer_cast<Tovik::AssetUiLoader>(ui::ObjectFactory::NewObject(ui::ObjectKind::Loader)));
        EXPECT_TRUE(
            std::dynamic_pointer_cast<Tovik::AssetUiLoader3D>(ui::ObjectFactory::NewObject(ui::ObjectKind::Loader3D)));
        engine::Object::DestroyImmediate(bootstrap->GetSceneObject());
        engine::Object::DestroyImmediate(kept);
        EXPECT_FALSE(Bootstrap::Instance);
    }
}

TEST_F(BootstrapTest, BootsToTheScriptsWhichDismissTheLoadingScreen) {
    auto bootstrap = MakeBootstrap();
    auto& loader = Loader(*bootstrap);
    engine::Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(Tovik::FrameAnimationManager::Existing());  // made by the first frame, used or not

    ASSERT_TRUE(Until(ScriptsRunning));
    ASSERT_TRUE(loader.scripts);
    EXPECT_FALSE(loader.JsAssetRequest);
    EXPECT_EQ(loader.scripts->RefCount(), 0);  // given back: waiting for its delayed release

    // The scripts' first frame (the runner's, in the frame that started them) asked to hide.
    ASSERT_TRUE(Until([&] { return loader.hides > 0; }, 10));
    EXPECT_EQ(Global<std::string>("seenText"), "loader|invalid arguments to Tovik.Bootstrap constructor|frame");
    bootstrap->JsInitFinish();
    EXPECT_EQ(loader.hides, 2);  // every call asks again
}

TEST_F(BootstrapTest, ScriptsThatFailToStartGiveTheirRequestBack) {
    engine::LogCapture log;
    auto bootstrap = MakeBootstrap([](Bootstrap& b) { b.JsRunner->ExtraScripts = {"missing"}; });
    auto& loader = Loader(*bootstrap);
    ASSERT_TRUE(Until([&] { return log.Contains("can not find missing.js"); }));
    EXPECT_FALSE(ScriptsRunning());
    ASSERT_TRUE(loader.scripts);
    EXPECT_EQ(loader.scripts->RefCount(), 0);
    EXPECT_FALSE(loader.JsAssetRequest);
}

TEST_F(BootstrapTest, JsInitFinishLeavesALoadingScreenThatIsGoneAlone) {
    engine::LogCapture log;
    auto bootstrap = MakeBootstrap();
    ASSERT_TRUE(Until(ScriptsRunning));
    engine::Object::DestroyImmediate(bootstrap->Loader);  // as a curtain that has opened destroys it
    EXPECT_NO_THROW(bootstrap->JsInitFinish());
    for (int i = 0; i < 3; ++i) engine::Player::Step(1.0f / 60.0f);  // the scripts call it too
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

}  // namespace
}  // namespace loading_test

/*
 * Checks which objects live and die as scenes are loaded, added and unloaded, and in which order
 * their callbacks run. SetUp registers two scene builders whose objects carry Recorder components
 * writing to the fixture's log, so a joined log shows the order of events. New objects go to the
 * current scene, and KeepAlive moves a whole hierarchy to the kept scene, out of reach of later
 * loads.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/transform.h"

namespace enginetest {
namespace {

using engine::Player;
using engine::Ref;
using engine::SceneLoadMode;
using engine::SceneManager;
using engine::SceneObject;

class SceneTest : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        // The builder reaches log through the captured fixture, and each test has its own fixture,
        // so the registration has to be repeated for each test.
        SceneManager::RegisterScene("first", [this](engine::Scene&) {
            SceneObject::Create("boot")->AddComponent<Recorder>(log, "boot");
            SceneObject::Create("menu")->AddComponent<Recorder>(log, "menu");
        });
        SceneManager::RegisterScene("main", [this](engine::Scene&) {
            SceneObject::Create("board")->AddComponent<Recorder>(log, "board");
        });
    }
};

TEST_F(SceneTest, SingleLoadDestroysAllButKeptObjects) {
    auto first = SceneManager::LoadScene("first");
    EXPECT_EQ(SceneManager::CurrentScene(), first);
    // Guards the two index reads below, which rely on roots being listed in order of creation.
    ASSERT_EQ(first->RootCount(), 2u);
    auto boot = first->RootObjects()[0];
    auto menu = first->RootObjects()[1];
    auto bootChild = SceneObject::Create("bootChild");
    // Parented before KeepAlive, so that the child moves to the kept scene along with boot.
    bootChild->GetTransform()->SetParent(boot->GetTransform());
    SceneManager::KeepAlive(boot->GetComponent<Recorder>().Get());  // a component keeps its object
    EXPECT_EQ(boot->GetScene(), SceneManager::KeptScene());
    EXPECT_EQ(bootChild->GetScene(), SceneManager::KeptScene());
    // Gets the start calls over with; after the clear, the log holds only what the load causes.
    Player::Step(0.1f);
    log.clear();

    std::vector<std::string> unloaded;
    // The state is read inside the handler: the scene must already count as unloaded while its
    // name can still be read.
    SceneManager::AddSceneUnloaded([&](const engine::Scene& s) {
        unloaded.push_back(s.Name() + (s.IsLoaded() ? " loaded" : " unloaded"));
    });
    // The old scene is torn down before the new builder runs, so the menu entries precede those of
    // board.
    auto main = SceneManager::LoadScene("main");
    EXPECT_EQ(Join(log), "menu:disable menu:destroy board:create board:enable");
    EXPECT_EQ(Join(unloaded), "first unloaded");
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_FALSE(menu.Alive());
    EXPECT_TRUE(boot.Alive());
    EXPECT_TRUE(bootChild.Alive());
    EXPECT_EQ(SceneManager::CurrentScene(), main);
    EXPECT_EQ(main->Name(), "main");

    // Kept objects survive any number of loads and keep running.
    SceneManager::LoadScene("main");
    log.clear();
    Player::Step(0.1f);
    EXPECT_EQ(Join(log), "board:start boot:frame board:frame boot:late board:late");
}

TEST_F(SceneTest, KeepingAChildKeepsItsRoot) {
    auto root = SceneObject::Create("root");
    auto child = SceneObject::Create("child");
    child->GetTransform()->SetParent(root->GetTransform());
    SceneManager::KeepAlive(child.Get());
    SceneManager::LoadScene("main");
    EXPECT_TRUE(root.Alive());
    EXPECT_TRUE(child.Alive());
}

TEST_F(SceneTest, AdditiveLoadKeepsOldScenesUntilUnloaded) {
    auto first = SceneManager::LoadScene("first");
    auto main = SceneManager::LoadScene("main", SceneLoadMode::Additive);
    // Two, not three: the scene that was current at the start went away with the first, single
    // load.
    EXPECT_EQ(SceneManager::LoadedSceneCount(), 2);
    EXPECT_EQ(SceneManager::CurrentScene(), main);
    EXPECT_TRUE(first->IsLoaded());
    int unloadedEvents = 0;
    // A one-shot handler that removes itself while the event is raised.
    int token = 0;
    // token is captured by reference because its value is known only once this call returns; a
    // copy would still hold 0.
    token = SceneManager::AddSceneUnloaded([&](const engine::Scene&) {
        ++unloadedEvents;
        SceneManager::RemoveSceneUnloaded(token);
    });
    EXPECT_TRUE(SceneManager::UnloadScene(first));
    EXPECT_EQ(unloadedEvents, 1);
    engine::LogCapture capture;
    EXPECT_FALSE(SceneManager::UnloadScene(main));  // the last one stays
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
    EXPECT_EQ(unloadedEvents, 1);
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
    EXPECT_THROW(SceneManager::LoadScene("nowhere"), engine::Exception);
    // No load has succeeded here, yet there must be a scene for new objects to go to.
    EXPECT_NE(SceneManager::CurrentScene(), nullptr);
}

TEST_F(SceneTest, ReparentingMovesAnObjectBetweenScenes) {
    auto first = SceneManager::LoadScene("first");
    auto a = SceneObject::Create("a");
    auto main = SceneManager::LoadScene("main", SceneLoadMode::Additive);
    auto b = SceneObject::Create("b");
    EXPECT_EQ(b->GetScene(), main);
    // b was made in main, the current scene, and follows its new parent into first. So it dies
    // when first is unloaded.
    b->GetTransform()->SetParent(a->GetTransform());
    EXPECT_EQ(b->GetScene(), first);
    EXPECT_EQ(main->RootCount(), 1u);  // board only
    SceneManager::UnloadScene(first);
    EXPECT_FALSE(b.Alive());
}

}  // namespace
}  // namespace enginetest

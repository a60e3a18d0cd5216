// A content folder with every authored kind, packed, then loaded through handles driven by frames.
#include <cstdlib>

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/texture.h"

namespace content {
namespace {

using engine::AuthoredData;
using engine::Ref;

// Written by the hooks of each Spinner and read by the tests. It lives as long as the process, so
// SetUp empties it; otherwise the counts of one test would include entries from the one before.
std::vector<std::string> journal;

class Spinner : public engine::Behaviour {
public:
    float Speed = 0;
    Ref<engine::Texture2D> Picture;
    Ref<engine::SceneObject> Spawn;
    Ref<Spinner> Partner;

protected:
    // The suffix tells whether Picture was already set when the hook ran: an instance of Hero must
    // write "create Hero with picture", so its references have to be filled in before OnCreate.
    void OnCreate() override { journal.push_back("create " + Name() + (Picture ? " with picture" : "")); }
    void OnStart() override { journal.push_back("start " + Name()); }
};

class LoadConfig : public engine::DataAsset {
public:
    std::string SceneLabel;
    std::vector<std::string> Labels;
    Ref<engine::Texture2D> Icon;
};

class RoundTripTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        journal.clear();
        // These are the type and field names that the authored files below use, so they are
        // registered before PackAndStart and before the first load.
        AuthoredData::Component<Spinner>("Spinner")
            .Field("Speed", &Spinner::Speed)
            .Field("Picture", &Spinner::Picture)
            .Field("Spawn", &Spinner::Spawn)
            .Field("Partner", &Spinner::Partner);
        AuthoredData::Data<LoadConfig>("LoadConfig")
            .Field("SceneLabel", &LoadConfig::SceneLabel)
            .Field("Labels", &LoadConfig::Labels)
            .Field("Icon", &LoadConfig::Icon);

        // The label pattern "Scripts/" takes in what lies under that folder, and "*" the whole
        // content. The config gets an address of its own; the other files are loaded by their
        // paths.
        Add("content.json", R"({
            "labels": {"JavaScripts": ["Scripts/"], "Everything": ["*"]},
            "addresses": {"Config/GameLoadConfig.asset": "GameLoadConfig"}
        })");
        Add("Scripts/main.js.txt", "console.log('main')");
        Add("Textures/icon.png", content_test::PngOf(2, 2, 10));
        Add("Config/GameLoadConfig.asset", R"({"type": "LoadConfig", "fields": {
            "SceneLabel": "Scenes/Main.scene", "Labels": ["a", "b"], "Icon": {"asset": "Textures/icon.png"}}})");
        // Partner names the id "child", which is declared further down, on the component of Arm,
        // so the reference cannot be resolved while the fields of Hero are first read.
        Add("Prefabs/Hero.template", R"({"objects": [{"id": "hero", "name": "Hero", "components": [
            {"id": "spin", "type": "Spinner", "fields": {"Speed": 2.5, "Picture": {"asset": "Textures/icon.png"},
                                                          "Partner": {"ref": "child"}}}],
            "children": [{"name": "Arm", "components": [{"id": "child", "type": "Spinner"}]}]}]})");
        Add("Scenes/Main.scene", R"({"objects": [
            {"name": "Start", "components": [{"type": "Spinner", "fields": {"Spawn": {"asset": "Prefabs/Hero.template"}}}]},
            {"name": "Camera"}]})");
        // The id "nobody" is declared nowhere in the file. Packing still goes through with it in
        // the folder; the error is reported by the load.
        Add("Broken/Bad.template", R"({"objects": [{"name": "Root", "children": [{"name": "Child",
            "components": [{"type": "Spinner", "fields": {"Partner": {"ref": "nobody"}}}]}]}]})");
        PackAndStart();
    }

    // Frames through the engine's player, which runs the content system's update.
    static int Step(const OperationHandle& handle, int bound = 20) {
        // Gives the frame that finished the operation, counted from 1, or bound + 1 (21 by
        // default) if it is still running after the last one. A step comes before the first check,
        // so a handle that is already done also gives 1.
        for (int frame = 1; frame <= bound; ++frame) {
            engine::Player::Step(1.0f / 60);
            if (handle.IsDone()) return frame;
        }
        return bound + 1;
    }
    template <class T>
    static Ref<T> Load(const std::string& key, OperationHandle& handle) {
        // The handle is passed out because it is what holds the asset: the returned Ref does not
        // keep it loaded, and the caller has to release the handle.
        handle = ContentSystem::LoadAsset<T>(key);
        EXPECT_FALSE(handle.IsDone());
        EXPECT_EQ(Step(handle), 1) << key;
        EXPECT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
        return handle.ResultAs<AssetRef>().As<T>();
    }
};

TEST_F(RoundTripTest, EveryKindLoadsByAddressAndLabelAndAllReferencesGoBack) {
    OperationHandle text, texture, data, hero, label;
    // Only the last extension is dropped from the name, so "main.js.txt" becomes "main.js".
    EXPECT_EQ(Load<TextAsset>("Scripts/main.js.txt", text)->Name(), "main.js");
    auto picture = Load<engine::Texture2D>("Textures/icon.png", texture);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2);
    auto config = Load<LoadConfig>("GameLoadConfig", data);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->SceneLabel, "Scenes/Main.scene");
    EXPECT_EQ(config->Labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config->Icon, picture);  // one decoded texture, shared
    auto shell = Load<engine::SceneObject>("Prefabs/Hero.template", hero);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->GetComponent<Spinner>()->Picture, picture);

    // The data asset also answers to its base type and to the label of everything.
    auto byBase = ContentSystem::LoadAsset<engine::DataAsset>("GameLoadConfig");
    Step(byBase);
    // Asking by the base type must find the object that is already loaded, not build a second one.
    EXPECT_EQ(byBase.ResultAs<AssetRef>(), AssetRef(config));
    label = ContentSystem::LoadAssets("Everything", typeid(TextAsset));
    Step(label);
    // The label covers the whole folder, but the type narrows it to the one text asset, the
    // script.
    ASSERT_EQ(label.ResultAs<AssetList>().size(), 1u);
    auto scripts = ContentSystem::LoadAssets("JavaScripts", AnyType());
    Step(scripts);
    EXPECT_EQ(scripts.ResultAs<AssetList>().at(0), AssetRef(text.ResultAs<AssetRef>()));

    for (auto* handle : {&text, &texture, &data, &hero, &label, &byBase, &scripts}) {
        // Counts belong to the handle, not to the asset: the script is held by text, label and
        // scripts, yet each of them stands at 1.
        EXPECT_EQ(handle->ReferenceCount(), 1);
        handle->Release();
    }
    // The texture handle was released second, while the config and the template still used the
    // picture. Their own releases have to let go of it too before it can be gone here.
    EXPECT_FALSE(picture.Alive());
    EXPECT_FALSE(config.Alive());
    EXPECT_FALSE(shell.Alive());
    EXPECT_EQ(ContentSystem::LoadedAssetCount(), 0u);
    EXPECT_EQ(ContentSystem::LoadedBundleCount(), 0u);
}

TEST_F(RoundTripTest, TemplateInstantiatedTwiceGivesTwoLiveTreesAndOutlivesNothing) {
    OperationHandle hero;
    auto shell = Load<engine::SceneObject>("Prefabs/Hero.template", hero);
    // Loading a template runs no hooks on its components; they run for the instances.
    EXPECT_TRUE(journal.empty());
    auto parent = engine::SceneObject::Create("Board");
    auto first = AuthoredData::Instantiate(shell, parent->GetTransform());
    auto second = AuthoredData::Instantiate(shell);
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "create Hero with picture"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "start Hero"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "start Arm"), 2);
    auto a = first->GetComponent<Spinner>(), b = second->GetComponent<Spinner>();
    EXPECT_NE(a, b);
    // Partner must point into its own copy. If it were copied as it stands, both instances would
    // refer to the Arm of the template.
    EXPECT_EQ(a->Partner, first->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<Spinner>());
    EXPECT_EQ(b->Partner, second->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<Spinner>());
    EXPECT_FLOAT_EQ(b->Speed, 2.5f);

    // The instances keep the handles they were given; the template goes with its last reference.
    auto picture = a->Picture;
    hero.Release();
    EXPECT_FALSE(shell.Alive());
    EXPECT_TRUE(first.Alive());
    // The copied Picture does not keep the texture loaded: the tree lives on, but its picture goes
    // when the handle of the template is released.
    EXPECT_FALSE(picture.Alive());
}

TEST_F(RoundTripTest, SceneLoadsOnALaterFrameAndItsReleaseUnloadsIt) {
    auto start = engine::SceneManager::CurrentScene();
    auto handle = ContentSystem::LoadScene("Scenes/Main.scene", engine::SceneLoadMode::Additive);
    EXPECT_FALSE(handle.IsDone());
    ASSERT_EQ(Step(handle), 1);
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
    auto scene = handle.ResultAs<SceneInstance>().Scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->Name(), "Main");
    auto roots = scene->RootObjects();
    ASSERT_EQ(roots.size(), 2u);
    auto spawn = roots[0]->GetComponent<Spinner>()->Spawn;
    ASSERT_TRUE(spawn);
    // Spawn refers to the template itself. Loading the scene does not instantiate what its fields
    // refer to.
    EXPECT_TRUE(AuthoredData::IsTemplate(*spawn.Get()));
    EXPECT_EQ(journal.front(), "create Start");

    int unloaded = 0;
    // The comparison adds 1 for a scene named "Main" and 0 for others. No frame is stepped between
    // the release and the check, so the unload has to happen inside Release.
    engine::SceneManager::AddSceneUnloaded([&](const engine::Scene& s) { unloaded += s.Name() == "Main"; });
    handle.Release();
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(scene->IsLoaded());
    // The template was loaded only as a dependency of the scene, so it goes along with it.
    EXPECT_FALSE(spawn.Alive());
    EXPECT_TRUE(start->IsLoaded());

    // With false as the last argument the load finishes without activating the scene: the instance
    // has no scene until Activate is called, and the start scene stays loaded until then.
    auto later = ContentSystem::LoadScene("Scenes/Main.scene", engine::SceneLoadMode::Single, false);
    Step(later);
    auto instance = later.ResultAs<SceneInstance>();
    EXPECT_FALSE(instance.Scene());
    auto main = instance.Activate();
    EXPECT_EQ(main->Name(), "Main");
    EXPECT_FALSE(start->IsLoaded());
    later.Release();
    EXPECT_TRUE(main->IsLoaded());  // the only scene stays
    // The scene is still there, but the released handle no longer backs the instance, so
    // activating it again is an error.
    EXPECT_THROW(instance.Activate(), ContentException);
}

TEST_F(RoundTripTest, BrokenAuthoredFileIsRefusedWithFileObjectAndField) {
    // Taken before the load, to show that the objects built before the bad reference was found are
    // destroyed again.
    auto before = engine::Object::LiveCount();
    auto handle = ContentSystem::LoadAsset<engine::SceneObject>("Broken/Bad.template");
    Step(handle);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    // Root/Child is the path of names down to the faulty object, which lets an author find it in a
    // file without ids.
    EXPECT_NE(handle.Error().find("Broken/Bad.template: object 'Root/Child', component 'Spinner', field 'Partner': "
                                  "refers to 'nobody', which is not in this file"),
              std::string::npos)
        << handle.Error();
    EXPECT_EQ(engine::Object::LiveCount(), before);
    // The bundle is let go when the load fails, before the handle is released.
    EXPECT_EQ(ContentSystem::LoadedBundleCount(), 0u);
    handle.Release();

    // An unknown key does not throw from the call; it comes back as an error on the handle.
    auto scene = ContentSystem::LoadScene("Nowhere.scene");
    Step(scene);
    EXPECT_NE(scene.Error().find("no content at the key 'Nowhere.scene'"), std::string::npos);
    scene.Release();
}

TEST_F(RoundTripTest, PackContentToolWritesTheSameCatalogue) {
    // The link leads to the running test binary on Linux, and the tool is looked for in the same
    // folder, so the working directory does not matter.
    auto tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pack-content";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "pack-content is not built";
    auto out = temp / "tool-out";
    std::string command = tool.string() + " '" + Content().string() + "' '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The texts are compared whole, so the order of entries and the formatting have to match as
    // well as the content.
    EXPECT_EQ(content_test::ReadText(out / "catalog.json"), content_test::ReadText(Out() / "catalog.json"));
    // A missing source folder must give a nonzero exit code, which is how a build script would
    // notice it.
    EXPECT_NE(std::system((tool.string() + " /nonexistent '" + out.string() + "' 2> /dev/null").c_str()), 0);
}

}  // namespace
}  // namespace content

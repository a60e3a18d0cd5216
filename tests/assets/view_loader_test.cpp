/*
 * Exercises the three components that load an asset by address and show it: a sprite on a
 * renderer, a skeleton on its animation component, a template as an instance below the loader's
 * object. A load takes its reference at the call, and the result and callback arrive in a later
 * frame update. The tests interrupt that path at different points, by another address, a free, a
 * destruction or a failure, and then read the reference counts to see that one reference went back
 * and not two. Frames have to be stepped by hand, since nothing completes otherwise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asset_fixture.h"
#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "assets/template_loader.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace assets_test {
namespace {

using Tovik::SkeletonLoader;
using Tovik::SpriteLoader;
using Tovik::TemplateLoader;

// Encodes an opaque picture of one colour; the red value keeps the pictures apart. The encoder's
// bytes are copied into a string because Add takes file content in that form.
std::string png(int w, int h, std::uint8_t red) {
    auto bytes = imagetest::EncodePng(w, h, std::vector<engine::Color8>(static_cast<std::size_t>(w * h), {red, 100, 50, 255}));
    return {bytes.begin(), bytes.end()};
}

class ViewLoaderTest : public AssetTest {
protected:
    void SetUp() override {
        // The view template names these loader types as strings, so they are registered before the
        // content is set up and any template is read.
        SpriteLoader::RegisterAuthoredType();
        SkeletonLoader::RegisterAuthoredType();
        TemplateLoader::RegisterAuthoredType();
        AssetTest::SetUp();
        // Capturing starts after the base set-up, so its messages cannot show up in Errors().
        log = std::make_unique<engine::LogCapture>();
    }
    // Errors and exceptions logged since the test started.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : log->Entries())
            if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception) out.push_back(e.message);
        return out;
    }
    void TearDown() override {
        // Ends the capture before the rest is taken down, so messages logged by the tear-down are
        // not recorded.
        log.reset();
        AssetTest::TearDown();
        engine::Object::DestroyAll();
    }
    void AddContent() override {
        Add("Pictures/a.png", png(4, 4, 10));
        Add("Pictures/b.png", png(2, 2, 200));
        // The address exists but its content is no image, so the load fails at decoding and not at
        // finding the file.
        Add("Pictures/broken.png", "not an image");
        Add("Hero/hero.png", png(16, 16, 30));
        // Both regions lie inside the 16 by 16 picture: body covers x 0 to 8 over the full height,
        // hand starts at x 8 and is 4 by 4.
        Add("Hero/hero.atlas.json", R"({"pages": [{"texture": {"asset": "Hero/hero.png"}}],
            "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 4, "height": 4}}})");
        Add("Hero/hero.skeleton.json", skeleton_test::TinySkeleton);
        Add("Hero/hero.skeleton-data.json",
            R"({"skeleton": {"asset": "Hero/hero.skeleton.json"}, "atlas": {"asset": "Hero/hero.atlas.json"}})");
        Add("Templates/box.template", R"({"objects": [{"name": "Box", "children": [{"name": "Lid"}]}]})");
        Add("Templates/cup.template", R"({"objects": [{"name": "Cup"}]})");
        // A view as content authors make one: loaders pointing at the parts that show the assets.
        Add("Templates/view.template", R"({"objects": [{"id": "root", "name": "View",
            "components": [{"id": "sr", "type": "SpriteRenderer"},
                           {"type": "SpriteLoader", "fields": {"Renderer": {"ref": "sr"}}},
                           {"type": "TemplateLoader"}],
            "children": [{"id": "cook", "name": "Cook", "components": [{"type": "SkeletonAnimation"},
                           {"type": "SkeletonLoader", "fields": {"Skeleton": {"ref": "cook"}}}]}]}]})");
    }

    // The references held on the request of an address and type in the dynamic table; 0 when none is filed.
    static int Refs(const std::string& key, Tovik::TypeKey type) {
        const auto* entry = AssetManager::FindEntry(key, true);
        if (!entry) return 0;
        // One address can be filed under several types, each with its own request, so the type has
        // to match as well. A result of 0 therefore means either a request without holders or no
        // request filed for this type.
        for (const auto& filed : entry->Entries())
            if (filed.first == type) return filed.second->RefCount();
        return 0;
    }
    static int SpriteRefs(const std::string& key) { return Refs(key, typeid(engine::Sprite)); }
    static int SkeletonRefs(const std::string& key) { return Refs(key, typeid(Tovik::SkeletonDataType)); }

    template <class L>
    static engine::Ref<L> Make(const char* name) {
        auto object = engine::SceneObject::Create(name);
        return object->template AddComponent<L>();
    }
    engine::Ref<SpriteLoader> MakeSprite() {
        auto loader = Make<SpriteLoader>("Sprite");
        // Sets by hand the reference that authored content sets through its fields. The renderer
        // sits on the loader's own object, so Destroy takes both.
        loader->Renderer = loader->GetSceneObject()->AddComponent<engine::SpriteRenderer>();
        return loader;
    }
    engine::Ref<SkeletonLoader> MakeSkeleton() {
        auto loader = Make<SkeletonLoader>("Skeleton");
        loader->Skeleton = loader->GetSceneObject()->AddComponent<skeleton::SkeletonAnimation>();
        return loader;
    }
    // Gives the shown sprite's name, which is the file name without folder and extension:
    // Pictures/a.png shows as "a". "none" stands for a renderer without a sprite.
    static std::string SpriteName(const engine::Ref<SpriteLoader>& loader) {
        auto sprite = loader->Renderer->GetSprite();
        return sprite.IsNull() ? "none" : sprite->Name();
    }
    // Destroys the whole object and not just the component, at once instead of at the end of a
    // frame, so the checks after it see the result.
    static void Destroy(const engine::Ref<engine::Component>& component) {
        engine::Object::DestroyImmediate(component->GetSceneObject());
    }

    std::unique_ptr<engine::LogCapture> log;
};

TEST_F(ViewLoaderTest, SpriteLoaderShowsSwapsAndFreesWithOneReferenceAtATime) {
    auto loader = MakeSprite();
    int calls = 0;
    loader->LoadAsset("Pictures/a.png", [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "completions come from the frame update";
    Frame(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SpriteName(loader), "a");
    EXPECT_EQ(SpriteRefs("Pictures/a.png"), 1);

    // The address already shown: at once, no second load.
    loader->LoadAsset("Pictures/a.png", [&] { ++calls; });
    // No frame was run since the second call, so the callback came from inside LoadAsset.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(SpriteRefs("Pictures/a.png"), 1);

    // Another address frees the first before its own load starts.
    loader->LoadAsset("Pictures/b.png", [&] { calls += 10; });
    // Checked before any frame runs: the old reference and the old picture are gone as soon as the
    // new address is asked for.
    EXPECT_EQ(SpriteRefs("Pictures/a.png"), 0);
    EXPECT_EQ(SpriteName(loader), "none");
    Frame(3);
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(SpriteName(loader), "b");
    EXPECT_EQ(SpriteRefs("Pictures/b.png"), 1);

    loader->FreeAsset();
    EXPECT_EQ(SpriteName(loader), "none");
    EXPECT_EQ(SpriteRefs("Pictures/b.png"), 0);
    EXPECT_FALSE(loader->Path().has_value());
    loader->FreeAsset();  // nothing shown: nothing more given back
    EXPECT_EQ(SpriteRefs("Pictures/b.png"), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ViewLoaderTest, TheSameAddressWhileLoadingOnlyReplacesTheCallback) {
    auto loader = MakeSprite();
    std::vector<int> calls;
    loader->LoadAsset("Pictures/a.png", [&] { calls.push_back(1); });
    loader->LoadAsset("Pictures/a.png", [&] { calls.push_back(2); });
    EXPECT_TRUE(calls.empty());
    Frame(3);
    EXPECT_EQ(calls, std::vector<int>{2});
    // Two calls but one reference: the second call joined the pending load.
    EXPECT_EQ(SpriteRefs("Pictures/a.png"), 1);
    // More frames, in case the replaced callback or a second completion were to arrive late.
    Frame(3);
    EXPECT_EQ(calls, std::vector<int>{2});
}

// Every path that ends a load gives its one reference back exactly once; another holder of the same
// asset keeps its own.
TEST_F(ViewLoaderTest, LoadsEndedBeforeTheyArriveGiveTheirReferenceBackOnceAndCallNothing) {
    struct Case {
        const char* name;
        // The way this case ends the pending load. A plain function pointer is enough because the
        // lambdas capture nothing.
        void (*end)(engine::Ref<SpriteLoader>&);
    };
    const Case cases[] = {
        {"freed", [](engine::Ref<SpriteLoader>& l) { l->FreeAsset(); }},
        {"destroyed", [](engine::Ref<SpriteLoader>& l) { Destroy(l); }},
    };
    for (const auto& c : cases) {
        // The second holder makes the counts telling: 1 for it plus 1 for the loader is 2.
        // Afterwards 1 is right, 2 would be a leaked reference and 0 one given back twice.
        auto other = AssetManager::LoadAsset<engine::Sprite>("Pictures/a.png");
        auto loader = MakeSprite();
        // Taken now because the loader can no longer be asked for it in the case that destroys it.
        auto renderer = loader->Renderer;
        int calls = 0;
        loader->LoadAsset("Pictures/a.png", [&] { ++calls; });
        EXPECT_EQ(SpriteRefs("Pictures/a.png"), 2) << c.name;
        c.end(loader);
        Frame(3);
        EXPECT_EQ(calls, 0) << c.name;
        EXPECT_EQ(SpriteRefs("Pictures/a.png"), 1) << c.name << ": the other holder's reference stays";
        EXPECT_TRUE(renderer.Get()->GetSprite().IsNull()) << c.name;
        // Gives back the outside reference, so the next case starts from the same counts.
        other->DecRef();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ViewLoaderTest, AResultForAnOldAddressLeavesTheNewerLoadPending) {
    auto loader = MakeSprite();
    std::vector<std::string> calls;
    auto a = AssetManager::LoadAsset<engine::Sprite>("Pictures/a.png");  // to watch its count
    loader->LoadAsset("Pictures/a.png", [&] { calls.push_back("a"); });
    // Steps the engine without AssetManager::Update, so the request for a finishes while its
    // completion is still waiting to be dispatched. That opens the gap in which the address can
    // change.
    for (int i = 0; i < 10 && !a->IsDone(); ++i) engine::Player::Step(1.0f / 60.0f);
    ASSERT_TRUE(a->IsDone());
    // b's load starts after a's finished; a's result is dispatched while b is still on its way.
    loader->LoadAsset("Pictures/b.png", [&] { calls.push_back("b"); });
    AssetManager::Update();
    // The count was 2, one for this test and one for the loader. The loader has to give its own
    // back although the result is no longer wanted.
    EXPECT_EQ(a->RefCount(), 1) << "the old result is given back";
    ASSERT_TRUE(loader->IsLoading()) << "the newer load is still pending";
    EXPECT_TRUE(calls.empty()) << "its callback waits for its own result";
    // Asking again for the pending address does not call back before the asset is there.
    loader->LoadAsset("Pictures/b.png", [&] { calls.push_back("b again"); });
    EXPECT_TRUE(calls.empty());
    Frame(3);
    EXPECT_EQ(SpriteName(loader), "b");
    // The callback for a was dropped with its address and the first one for b was replaced, so one
    // entry remains.
    EXPECT_EQ(calls, std::vector<std::string>{"b again"});
    EXPECT_EQ(SpriteRefs("Pictures/b.png"), 1);
    a->DecRef();
}

TEST_F(ViewLoaderTest, AFailedLoadShowsNothingCallsBackGivesBackOnceAndIsTriedAgain) {
    const std::string missing = "Pictures/broken.png";
    // Another holder keeps the failed request alive, so a second give-back would show in its count.
    auto other = AssetManager::LoadAsset<engine::Sprite>(missing);
    auto loader = MakeSprite();
    int calls = 0;
    loader->LoadAsset(missing, [&] { ++calls; });
    Frame(3);
    // The callback reports the end of the load and not its success, so it also runs after a
    // failure.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SpriteName(loader), "none");
    EXPECT_EQ(other->RefCount(), 1);

    // The same address again is a new load (a failed request is never reused), not an at-once
    // callback for nothing.
    loader->LoadAsset(missing, [&] { ++calls; });
    // Unlike an address that is shown, a failed one must not be taken as already loaded; the count
    // staying at 1 shows that this call did not call back at once.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loader->IsLoading());
    Frame(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(SpriteRefs(missing), 0);
    // The retry used a request of its own, so the count on the first failed request has not moved.
    EXPECT_EQ(other->RefCount(), 1);

    // After a failed load the loader holds nothing, so neither freeing nor destroying it may lower
    // the count again.
    loader->FreeAsset();
    Destroy(loader);
    EXPECT_EQ(other->RefCount(), 1);
    other->DecRef();
}

TEST_F(ViewLoaderTest, SkeletonLoaderBuildsTheSkeletonAndClearsItWhenFreed) {
    auto loader = MakeSkeleton();
    int calls = 0;
    loader->LoadAsset("Hero/hero.skeleton-data.json", [&] { ++calls; });
    // The data file leads on to the skeleton, the atlas and the atlas picture, so this waits
    // longer than the sprite tests do.
    Frame(5);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(loader->Skeleton->GetSkeletonDataAsset());
    EXPECT_TRUE(loader->Skeleton->IsValid());
    EXPECT_EQ(SkeletonRefs("Hero/hero.skeleton-data.json"), 1);
    loader->Skeleton->SetAnimationName("idle");
    EXPECT_EQ(loader->Skeleton->GetAnimationName(), "idle");

    loader->FreeAsset();
    // Freeing has to clear the component as well as the reference; otherwise it would go on
    // showing a skeleton whose asset may be released.
    EXPECT_TRUE(loader->Skeleton->GetSkeletonDataAsset().IsNull());
    EXPECT_FALSE(loader->Skeleton->IsValid());
    EXPECT_EQ(SkeletonRefs("Hero/hero.skeleton-data.json"), 0);
}

TEST_F(ViewLoaderTest, DestroyingASkeletonLoaderGivesBackOnlyWhatItHolds) {
    const std::string hero = "Hero/hero.skeleton-data.json";
    auto shown = MakeSkeleton();
    shown->LoadAsset(hero);
    Frame(5);
    ASSERT_EQ(SkeletonRefs(hero), 1);

    // Destroyed while its load is pending: the completion gives that reference back, once.
    auto pending = MakeSkeleton();
    pending->LoadAsset(hero);
    // The reference is taken inside LoadAsset, before any frame: 1 for the shown loader and 1 for
    // the pending one.
    EXPECT_EQ(SkeletonRefs(hero), 2);
    Destroy(pending);
    Frame(3);
    EXPECT_EQ(SkeletonRefs(hero), 1);
    EXPECT_TRUE(shown->Skeleton->IsValid()) << "the other holder keeps showing its skeleton";

    // Destroyed after a load that brought nothing: that reference went back with the result.
    auto failed = MakeSkeleton();
    // Holds the failing address too, so that its count can be watched after the loader has given
    // up its share.
    auto other = AssetManager::LoadAsset<Tovik::SkeletonDataType>("Missing/none.skeleton-data.json");
    failed->LoadAsset("Missing/none.skeleton-data.json");
    Frame(3);
    EXPECT_EQ(other->RefCount(), 1);
    Destroy(failed);
    EXPECT_EQ(other->RefCount(), 1);
    other->DecRef();

    // Destroyed while showing: its reference goes back.
    Destroy(shown);
    EXPECT_EQ(SkeletonRefs(hero), 0);
}

TEST_F(ViewLoaderTest, TemplateLoaderInstantiatesUnderItsObjectAndReplacesTheInstance) {
    // No target needs setting here, since the instance is placed under the loader's own object.
    auto loader = Make<TemplateLoader>("Holder");
    int calls = 0;
    loader->LoadAsset("Templates/box.template", [&] { ++calls; });
    Frame(3);
    ASSERT_EQ(calls, 1);
    auto box = loader->Node;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetTransform()->Parent(), loader->GetTransform());
    // The one child is Lid, so the instance came with its hierarchy.
    EXPECT_EQ(box->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(Refs("Templates/box.template", typeid(engine::SceneObject)), 1);

    loader->LoadAsset("Templates/cup.template");
    // Node and the reference are cleared inside the call, while the old instance itself is checked
    // for being gone after the frames below.
    EXPECT_TRUE(loader->Node.IsNull());
    EXPECT_EQ(Refs("Templates/box.template", typeid(engine::SceneObject)), 0);
    Frame(3);
    EXPECT_FALSE(box.Alive());
    ASSERT_TRUE(loader->Node);
    // Compares the beginning of the name, so an instance name that carries something after "Cup"
    // also passes.
    EXPECT_EQ(loader->Node->Name().rfind("Cup", 0), 0u) << loader->Node->Name();
    EXPECT_EQ(Refs("Templates/cup.template", typeid(engine::SceneObject)), 1);
    Destroy(loader);
    EXPECT_EQ(Refs("Templates/cup.template", typeid(engine::SceneObject)), 0);
}

TEST_F(ViewLoaderTest, AuthoredLoadersComeWithTheirViewsAndLoadIntoThem) {
    auto request = Loaded("Templates/view.template", typeid(engine::SceneObject));
    ASSERT_TRUE(request->Succeed()) << request->Handle.Error();
    // The loaded object serves as the prototype and the test works on a copy of it. The request
    // keeps its reference until the end of the test, while the copy is in use.
    auto view = engine::AuthoredData::Instantiate(request->Asset().As<engine::SceneObject>());
    auto sprites = view->GetComponent<SpriteLoader>();
    ASSERT_TRUE(sprites);
    // The field refers to the renderer by its id in the template. In the copy it must lead to the
    // copy's own renderer, or the picture would be set on the prototype.
    EXPECT_EQ(sprites->Renderer, view->GetComponent<engine::SpriteRenderer>());
    EXPECT_TRUE(view->GetComponent<TemplateLoader>());
    auto cook = view->GetTransform()->GetChild(0)->GetSceneObject();
    auto skeletons = cook->GetComponent<SkeletonLoader>();
    ASSERT_TRUE(skeletons);
    // Here the reference names the object "cook" and not a component; the field still has to
    // receive the SkeletonAnimation on that object.
    EXPECT_EQ(skeletons->Skeleton, cook->GetComponent<skeleton::SkeletonAnimation>());

    sprites->LoadAsset("Pictures/b.png");
    skeletons->LoadAsset("Hero/hero.skeleton-data.json");
    Frame(5);
    EXPECT_EQ(SpriteName(sprites), "b");
    EXPECT_TRUE(skeletons->Skeleton->IsValid());
    request->DecRef();
}

TEST_F(ViewLoaderTest, ALoaderWithNothingToShowOnGivesTheResultBackAndSaysSo) {
    // Made without MakeSprite, so Renderer stays unset.
    auto loader = Make<SpriteLoader>("NoRenderer");
    int calls = 0;
    loader->LoadAsset("Pictures/a.png", [&] { ++calls; });
    Frame(3);
    EXPECT_EQ(calls, 1);
    // With nowhere to show the sprite, the loader must not keep its reference, although the load
    // itself succeeded and the callback ran.
    EXPECT_EQ(SpriteRefs("Pictures/a.png"), 0);
    auto errors = Errors();
    // Exactly one error, and it has to name the address so that the faulty view can be found.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Pictures/a.png"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace assets_test

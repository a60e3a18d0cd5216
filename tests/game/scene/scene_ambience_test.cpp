/*
 * Tests a falling leaf, an area's clip player and the references that character and scene
 * templates carry, from both the script and the native side. AddContent supplies the sprites,
 * clips and templates; a test makes an instance under a script global, drives it with script text
 * and inspects the same object through Global. Callbacks push to a script log whose joined text
 * shows what ran and in which order. The leaf checks replay a seeded random generator to predict
 * the fall, while the area checks compare reference counts on the clips.
 */
#include <gtest/gtest.h>

#include "assets/asset_manager.h"
#include "game/scene/scene_ambience.h"
#include "runtime/engine/random.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "tests/game/scene/scene_content_fixture.h"

namespace {

using engine::Vector3;

class SceneAmbienceTest : public scenetest::SceneContentTest {
protected:
    void AddContent() override {
        for (const char* name : {"a", "b", "c", "d"})
            Add(std::string("Leaves/") + name + ".png", scenetest::SolidPng(4, 4, {90, 160, 60, 255}));
        Add("Leaves/leaf.asset", R"({"type": "FrameAnimationAsset", "fields": {"FrameInterval": 2, "_frames": [
              {"asset": "Leaves/a.png"}, {"asset": "Leaves/b.png"}, {"asset": "Leaves/c.png"}, {"asset": "Leaves/d.png"}]}})");
        // The refs chain the parts together by id: the leaflet points to the frame animation,
        // which points to the sprite renderer.
        Add("Leaves/leaf.template", R"({"objects": [{"name": "Leaf", "components": [
              {"id": "sr", "type": "SpriteRenderer"},
              {"id": "frames", "type": "FrameAnimation", "fields": {"AnimationAsset": {"asset": "Leaves/leaf.asset"},
                                                                   "_spriteRenderer": {"ref": "sr"}}},
              {"type": "Leaflet", "fields": {"Animation": {"ref": "frames"}}}]}]})");
        // A leaflet with no frame animation, for the case where a fall cannot start.
        Add("Leaves/bare.template", R"({"objects": [{"name": "Leaf", "components": [{"type": "Leaflet"}]}]})");
        // The two clips have different lengths, and the length is what the load callback receives.
        Add("Areas/fountain.anim", scenetest::ClipFile("Loop", 2.5f));
        Add("Areas/birds.anim", scenetest::ClipFile("Once", 1.25f));
        // The template has no animation component of its own, so the ones the tests count were
        // added by Load.
        Add("Areas/area.template", R"({"objects": [{"name": "Area", "components": [{"type": "AreaAnimator"}],
              "children": [{"name": "Mark"}]}]})");
        Add("Npc/npc.template", R"({"objects": [{"name": "Npc", "components": [{"id": "sk", "type": "SkeletonAnimation"},
              {"id": "loader", "type": "SkeletonLoader", "fields": {"Skeleton": {"ref": "sk"}}},
              {"type": "NPCNode", "fields": {"Skeleton": {"ref": "loader"}}}]}]})");
        Add("Scenes/town.template", R"({"objects": [{"name": "Town", "components": [{"type": "SceneTemplate",
              "fields": {"nodeRoot": {"ref": "root"}, "nodeTask": {"ref": "task"}, "nodeBubble": {"ref": "bubble"}}}],
              "children": [{"id": "root", "name": "Root"}, {"id": "task", "name": "Task"}, {"id": "bubble", "name": "Bubble"}]}]})");
    }
    // References the clip's request holds now (the manager's own look-up is given back at once).
    static int Refs(const char* address) {
        auto request = Tovik::AssetManager::LoadAsset(address, typeid(engine::AnimationClip), true);
        // The look-up adds one reference itself: while an area holds the clip the count reads 2,
        // and 1 is returned.
        const int refs = request->RefCount() - 1;
        request->DecRef();
        return refs;
    }
    engine::Ref<Game::AreaAnimator> Area() { return Global<Game::AreaAnimator>("area"); }
    int Animations() { return static_cast<int>(Area()->GetSceneObject()->GetComponents<engine::LegacyAnimation>().size()); }
};

// Predicted values of one fall: r is the distance moved left, d the duration in seconds and frame
// the starting frame. The other two are not checked, but they have to be drawn to keep the
// sequence in step.
struct Draws {
    float r, a, c, d;
    int frame;
};

// The draws a fall from height y makes, in its order, from the generator seeded with `seed`.
Draws DrawsFor(std::uint32_t seed, float y) {
    engine::Random::Seed(seed);
    // The order and number of draws must match those in Play, since each draw advances the
    // generator; leaving one out would shift every value after it.
    Draws out{};
    out.r = engine::Random::Float(2, 7);
    out.a = engine::Random::Float(-3, -2.5f);
    out.c = engine::Random::Float(y - 7, y);
    out.d = engine::Random::Float(1.5f, 2);
    out.frame = engine::Random::Int(0, 3);
    return out;
}

TEST_F(SceneAmbienceTest, LeafLandsSevenBelowAndTwoToSevenLeftOnItsCurve) {
    Make("leaf", "Leaves/leaf.template", "Host.Game.Leaflet");
    auto leaf = Global<Game::Leaflet>("leaf");
    auto parent = engine::SceneObject::Create("Tree")->GetTransform();
    // The parent sits away from the origin, so the local positions checked below differ from world
    // positions.
    parent->SetPosition({3, 4, 0});
    script::SetGlobal(*env, "tree", parent);
    Run("leaf.OnFinish = () => log.push('landed');");
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        Run("log.length = 0;");
        const Draws draws = DrawsFor(seed, 0);
        // DrawsFor has used up the seeded sequence, so the generator is seeded again to give Play
        // the same values.
        engine::Random::Seed(seed);
        Run("leaf.Play(tree, new Host.Engine.Vector3(0, 0, 0.5));");
        auto tf = leaf->GetTransform();
        EXPECT_EQ(tf->Parent(), parent);
        EXPECT_TRUE(leaf->Animation->IsPlaying());
        EXPECT_EQ(leaf->Animation->FrameIndex(), draws.frame);
        EXPECT_LT(draws.frame, 3);  // the last frame never starts a fall
        // Rounded down to whole frames at 60 a second: a duration of 1.75 gives 105.
        const int frames = static_cast<int>(draws.d * 60);
        Frame(frames / 2);
        EXPECT_LT(tf->LocalPosition().y, 0.f);
        EXPECT_EQ(tf->LocalPosition().z, 0.5f);
        // Stops one frame short of the end: of 105 frames, 52 ran above and 52 run here, 104 in
        // all. The two frames after the empty log check then carry the fall past its end.
        Frame(frames - frames / 2 - 1);
        EXPECT_EQ(Eval("log.join()"), "");
        Frame(2);
        EXPECT_EQ(Eval("log.join()"), "landed");
        EXPECT_NEAR(tf->LocalPosition().x, -draws.r, 1e-4);
        EXPECT_NEAR(tf->LocalPosition().y, -7, 1e-4);
        EXPECT_GE(draws.r, 2);
        EXPECT_LE(draws.r, 7);
        EXPECT_GE(draws.d, 1.5f);
        EXPECT_LE(draws.d, 2);
        Seconds(1);
        EXPECT_EQ(Eval("log.join()"), "landed");  // once
    }
}

TEST_F(SceneAmbienceTest, ARunningFallKeepsTheCallbackItStartedWith) {
    Make("leaf", "Leaves/leaf.template", "Host.Game.Leaflet");
    auto parent = engine::SceneObject::Create("Tree")->GetTransform();
    script::SetGlobal(*env, "tree", parent);
    // The callback is replaced while the leaf is already falling; only the one set before Play may
    // be logged.
    Run("leaf.OnFinish = () => log.push('first'); leaf.Play(tree, new Host.Engine.Vector3(1, 2, 0));"
        "leaf.OnFinish = () => log.push('second');");
    // Longer than the longest possible fall, which takes 2 seconds.
    Seconds(2.1f);
    EXPECT_EQ(Eval("log.join()"), "first");
    // The fall started at a height of 2 and drops 7, which ends at -5.
    EXPECT_NEAR(Global<Game::Leaflet>("leaf")->GetTransform()->LocalPosition().y, -5, 1e-4);
    // Without a callback a fall ends silently; without its frame animation it does not start.
    Run("leaf.OnFinish = null; leaf.Play(tree, new Host.Engine.Vector3(0, 0, 0));");
    Seconds(2.1f);
    EXPECT_EQ(Eval("log.join()"), "first");
    Make("bare", "Leaves/bare.template", "Host.Game.Leaflet");
    EXPECT_EQ(Eval("bare.Play(tree, new Host.Engine.Vector3(0, 0, 0))").substr(0, 1), "!");
    EXPECT_EQ(Eval("new Host.Game.Leaflet() instanceof Host.Engine.Component"), "true");
}

TEST_F(SceneAmbienceTest, AreaClipPlaysUnderItsOwnNameOnALaterFrameAndIsGivenBackOnce) {
    Make("area", "Areas/area.template", "Host.Game.AreaAnimator");
    Run("area.Load('Areas/fountain.anim', (length) => log.push('length ' + length));");
    // The animation component is there as soon as Load returns, before the clip has arrived.
    EXPECT_EQ(Animations(), 1);
    EXPECT_EQ(Eval("log.join()"), "");  // never inside the call
    Frame(3);
    EXPECT_EQ(Eval("log.join()"), "length 2.5");
    auto anim = Area()->_animation;
    // The clip plays under its file name without folder or extension.
    EXPECT_TRUE(anim->IsPlaying("fountain"));
    EXPECT_EQ(Refs("Areas/fountain.anim"), 1);
    // The second call must not give the reference back again; the count has to end at 0, not
    // below.
    Run("area.EndAnim(); area.EndAnim();");
    EXPECT_FALSE(anim->IsPlaying("fountain"));
    EXPECT_EQ(Refs("Areas/fountain.anim"), 0);

    // An address already loaded: the clip still comes from the next frame's update.
    auto held = Tovik::AssetManager::LoadAsset("Areas/birds.anim", typeid(engine::AnimationClip), true);
    Frame(3);
    Run("area.Load('Areas/birds.anim', null);");
    // A second Load adds another animation component and leaves the earlier one on the object.
    EXPECT_EQ(Animations(), 2);
    EXPECT_FALSE(Area()->_animation->IsPlaying("birds"));
    Frame();
    EXPECT_TRUE(Area()->_animation->IsPlaying("birds"));
    EXPECT_EQ(held->RefCount(), 2);
    Run("area.EndAnim();");
    EXPECT_EQ(held->RefCount(), 1);
    held->DecRef();

    // A clip that is not there: nothing plays, nothing is called.
    Run("log.length = 0; area.Load('Areas/none.anim', (l) => log.push('length ' + l));");
    Frame(5);
    EXPECT_EQ(Eval("log.join()"), "");
    EXPECT_FALSE(Area()->_animation->AnyPlaying());
}

// Late arrivals, destruction and replaced or early-ended loads never play stale clips or keep references.
TEST_F(SceneAmbienceTest, AreaAnimatorGivesEveryReferenceBack) {
    // One way of interrupting a load, with the references and log entries expected afterwards. The
    // counts are taken before the final EndAnim, so a clip still in use shows as 1.
    struct Case {
        const char* name;
        const char* between;  // script run after Load, before the clip arrives ("" for none)
        const char* after;    // script run once it would have arrived
        int fountainRefs;
        int birdsRefs;
        const char* log;
    };
    const Case cases[] = {
        {"destroyed before arrival", "Host.Engine.Object.DestroyImmediate(area.sceneObject);", "", 0, 0, ""},
        {"destroyed while playing", "", "Host.Engine.Object.DestroyImmediate(area.sceneObject);", 0, 0, "fountain"},
        {"ended before arrival", "area.EndAnim();", "", 0, 0, ""},
        {"loaded again before arrival", "area.Load('Areas/birds.anim', (l) => log.push('birds'));", "", 0, 1, "birds"},
        {"loaded again while playing", "", "area.Load('Areas/birds.anim', (l) => log.push('birds'));", 0, 1,
         "fountain,birds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make("area", "Areas/area.template", "Host.Game.AreaAnimator");
        // Kept natively because some rows destroy the object; Alive() later tells whether there is
        // anything left to end.
        auto first = Area();
        Run(std::string("log.length = 0; area.Load('Areas/fountain.anim', (l) => log.push('fountain'));") + c.between);
        // Gives the clip time to arrive, so the script in "between" acts before arrival and the
        // one in "after" acts once it would be playing.
        Frame(3);
        Run(c.after);
        Frame(3);
        EXPECT_EQ(Refs("Areas/fountain.anim"), c.fountainRefs);
        EXPECT_EQ(Refs("Areas/birds.anim"), c.birdsRefs);
        EXPECT_EQ(Eval("log.join()"), c.log);
        if (first.Alive()) {
            // The first clip never plays on after its load was ended or replaced.
            auto states = first->GetSceneObject()->GetComponents<engine::LegacyAnimation>();
            // Relies on components being listed in the order they were added, which makes the
            // front one the component of the first Load.
            EXPECT_FALSE(states.front()->IsPlaying("fountain"));
            Run("area.EndAnim();");
            engine::Object::DestroyImmediate(first->GetSceneObject());
        }
        // Holds for every row: birds either was never kept or has been given back by the EndAnim
        // above.
        EXPECT_EQ(Refs("Areas/birds.anim"), 0);
    }
}

TEST_F(SceneAmbienceTest, CharacterAndSceneAnchorsComeFromTheirTemplates) {
    Make("npc", "Npc/npc.template", "Host.Game.NPCNode");
    // Each pair is a script expression and its expected text. Skeleton accepts null and is null on
    // a node built without a template. SceneTemplate is not visible to scripts, so its anchors are
    // checked natively below.
    Check({
        {"npc.Skeleton instanceof Host.Tovik.SkeletonLoader", "true"},
        {"(npc.Skeleton = null, npc.Skeleton)", "null"},
        {"new Host.Game.NPCNode().Skeleton", "null"},
        {"new Host.Game.AreaAnimator() instanceof Host.Engine.Component", "true"},
        {"Host.Game.SceneTemplate", "undefined"},
    });
    Run("Host.Tovik.AssetManager.LoadTemplate('Scenes/town.template');");
    // The template is requested first and fetched with GetTemplate only after these frames have
    // run.
    Frame(2);
    auto town = engine::AuthoredData::Instantiate(Tovik::AssetManager::GetTemplate("Scenes/town.template"), nullptr);
    auto anchors = town->GetComponent<Game::SceneTemplate>();
    // Stops the test here if the component is missing, since the lines below dereference it.
    ASSERT_TRUE(anchors.Alive());
    EXPECT_EQ(anchors->nodeTask->GetSceneObject()->Name(), "Task");
    EXPECT_EQ(anchors->nodeBubble->GetSceneObject()->Name(), "Bubble");
    EXPECT_EQ(anchors->nodeRoot->GetSceneObject()->Name(), "Root");
}

}  // namespace

/*
 * Runs packed templates through the script environment to check three scene components: an unlock
 * effect with two parts, a particle effect that starts part-way through, and a scene item with a
 * task marker. String builders produce the template text, and the fixture registers it under the
 * addresses the tests use. A test then instantiates an address into a script global, drives it by
 * script or directly from C++, and reads the engine objects back through that global.
 * Instantiation runs frames only before the object exists, so a fresh effect is seen with no time
 * passed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scene/particle_continue.h"
#include "game/scene/scene_item_node.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/scene_object.h"
#include "tests/game/scene/scene_content_fixture.h"

namespace {

using engine::ParticleSystem;

// A looping system that its object's activation does not start.
std::string Particles(const std::string& id, float duration = 2) {
    // The count checks depend on these numbers: 10 particles a second, each living 1 second.
    return R"({"id": ")" + id + R"(", "type": "ParticleSystem", "fields": {"PlayOnAwake": false, "Duration": )" +
           std::to_string(duration) + R"(, "EmissionRate": 10, "StartLifetime": 1}})";
}

// The unlock effect with its two parts (the show part's particles have a child system); `fields`
// lists the references the template sets.
std::string UnlockTemplate(const std::string& fields) {
    // Both parts begin inactive, so finding one active proves that the component switched it on.
    // An empty `fields` still gives a valid template, with every reference unset.
    return R"({"objects": [{"name": "Unlock", "components": [{"type": "FunctionUnlock", "fields": {)" + fields +
           R"(}}], "children": [
        {"id": "show", "name": "Show", "active": false, "components": [)" + Particles("showPs") + R"(],
         "children": [{"name": "Spark", "components": [)" + Particles("sparkPs") + R"(]}]},
        {"id": "idle", "name": "Idle", "active": false, "components": [)" + Particles("idlePs") + R"(]}]}]})";
}

// Without the particle the reference is dropped together with its comma, so the JSON stays valid.
// The system itself stays on the object, only unreferenced.
std::string ContinueTemplate(float startTime, bool withParticle = true) {
    return R"({"objects": [{"id": "root", "name": "Effect", "components": [)" + Particles("ps") +
           R"(, {"type": "ParticleContinue", "fields": {)" + (withParticle ? R"("particle": {"ref": "ps"}, )" : "") +
           R"("startTime": )" + std::to_string(startTime) + R"(}}]}]})";
}

class SceneComponentsTest : public scenetest::SceneContentTest {
protected:
    // The unlock templates differ only in the references they set. The one with nodeShow alone
    // lets PlayShow finish its first step before it fails.
    void AddContent() override {
        Add("Effects/unlock.template", UnlockTemplate(R"("nodeShow": {"ref": "show"}, "showParticle": {"ref": "showPs"},
                                                         "nodeIdle": {"ref": "idle"}, "idleParticle": {"ref": "idlePs"})"));
        Add("Effects/unlock_no_show_particle.template", UnlockTemplate(R"("nodeShow": {"ref": "show"})"));
        Add("Effects/unlock_empty.template", UnlockTemplate(""));
        Add("Effects/continue.template", ContinueTemplate(0.5f));
        Add("Effects/continue_zero.template", ContinueTemplate(0));
        Add("Effects/continue_none.template", ContinueTemplate(0.5f, false));
        // "Task" comes after a sibling, so the lookup has to go by name. Its z of 5 lets the move
        // test see z being overwritten.
        Add("Scene/item_task.template", R"({"objects": [{"name": "Item", "components": [{"type": "SceneItemNode",
            "fields": {"showTask": false, "taskPos": [3, -2], "isTask": true}}],
            "children": [{"name": "Other"}, {"name": "Task", "transform": {"position": [0, 0, 5]}}]}]})");
        Add("Scene/item_bare.template", R"({"objects": [{"name": "Item", "components": [{"type": "SceneItemNode"}],
            "children": [{"name": "Deep", "children": [{"name": "Task"}]}]}]})");
    }
    // `object` names a script global that must hold a scene object, not a component. An empty path
    // means that object itself; any other path must exist below it.
    engine::Ref<ParticleSystem> System(const char* object, const char* path) {
        auto root = Global<engine::SceneObject>(object)->GetTransform();
        auto found = std::string(path).empty() ? root : root->Descendant(path);
        return found->GetSceneObject()->GetComponent<ParticleSystem>();
    }
};

TEST_F(SceneComponentsTest, BindingsMakeBareComponents) {
    // Results are compared as text, so null and undefined appear as words. A component made with
    // `new` sits on no scene object. The last three rows pin names that scripts cannot reach.
    Check({
        {"new Host.Game.FunctionUnlock(1, 2) instanceof Host.Engine.Component", "true"},
        {"new Host.Game.FunctionUnlock().sceneObject", "null"},
        {"new Host.Game.WebView('x') instanceof Host.Engine.Component", "true"},
        {"new Host.Game.WebView().Load('https://example.invalid/page')", "undefined"},
        {"typeof Host.BoneRenderer", "undefined"},
        {"typeof Host.ParticleContinue", "undefined"},
        {"typeof Host.SceneItemNode", "undefined"},
    });
}

TEST_F(SceneComponentsTest, UnlockPlaysBothPartsAtOnceAndResetPutsBothAway) {
    Instantiate("unlock", "Effects/unlock.template", "Host.Game.FunctionUnlock");
    Run("globalThis.root = unlock.sceneObject;");
    auto show = System("root", "Show"), spark = System("root", "Show/Spark"), idle = System("root", "Idle");
    Run("unlock.PlayShow();");
    // The gap lets the show part run before the idle part starts, so the checks below would notice
    // PlayIdle stopping it. After 15 frames, 0.25 s, its first particles are still within their 1
    // s lifetime.
    Frame(10);
    Run("unlock.PlayIdle();");
    Frame(5);
    EXPECT_TRUE(show->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(idle->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(show->IsPlaying());
    EXPECT_TRUE(spark->IsPlaying()) << "children are played too";
    EXPECT_TRUE(idle->IsPlaying());
    EXPECT_GT(show->ParticleCount(), 0);

    Run("unlock.Reset();");
    EXPECT_FALSE(show->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(idle->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_FALSE(spark->IsPlaying());
    EXPECT_FALSE(idle->IsPlaying());
    // Played again after a reset: both parts come back.
    Run("unlock.PlayShow(); unlock.PlayIdle();");
    EXPECT_TRUE(show->IsPlaying());
    EXPECT_TRUE(idle->IsPlaying());
}

TEST_F(SceneComponentsTest, MissingUnlockPartsFailInTheScriptAfterTheStepsBeforeThem) {
    Instantiate("unlock", "Effects/unlock_no_show_particle.template", "Host.Game.FunctionUnlock");
    Run("globalThis.root = unlock.sceneObject;");
    const std::string error = Eval("unlock.PlayShow()");
    // Eval turns a thrown error into "!" plus its message; this rfind asks whether the text starts
    // with that mark.
    EXPECT_EQ(error.rfind("!", 0), 0u) << error;
    EXPECT_NE(error.find("showParticle"), std::string::npos) << error;
    EXPECT_TRUE(System("root", "Show")->GetSceneObject()->ActiveSelf()) << "the part was shown first";
    EXPECT_NE(Eval("unlock.PlayIdle()").find("nodeIdle"), std::string::npos);
    EXPECT_NE(Eval("unlock.Reset()").find("nodeIdle"), std::string::npos);

    Instantiate("empty", "Effects/unlock_empty.template", "Host.Game.FunctionUnlock");
    EXPECT_NE(Eval("empty.PlayShow()").find("nodeShow"), std::string::npos);
    // With every reference missing, the message still names nodeIdle, so Reset reaches for that
    // part first.
    EXPECT_NE(Eval("new Host.Game.FunctionUnlock().Reset()").find("nodeIdle"), std::string::npos);
}

TEST_F(SceneComponentsTest, ContinuedParticlesStartAdvancedOnEveryEnabling) {
    struct Case {
        const char* address;
        float startTime;
    };
    for (const Case& c : {Case{"Effects/continue.template", 0.5f}, Case{"Effects/continue_zero.template", 0}}) {
        SCOPED_TRACE(c.address);
        Instantiate("effect", c.address);
        auto ps = System("effect", "");
        auto object = ps->GetSceneObject();
        EXPECT_TRUE(ps->IsPlaying());
        EXPECT_NEAR(ps->Time(), c.startTime, 1e-4);
        // For 0.5 this is int(5.5) + 1 = 6 particles; for 0 it is int(0.5) + 1 = 1.
        EXPECT_EQ(ps->ParticleCount(), static_cast<int>(c.startTime * 10 + 0.5f) + 1);  // one at the start
        Seconds(1);
        // At most 0.5 + 1 = 1.5 s, which is inside the 2 s duration, so the time has not wrapped.
        EXPECT_NEAR(ps->Time(), c.startTime + 1, 1e-3);
        // A pooled effect switched off and on again starts over, advanced again.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_TRUE(ps->IsPlaying());
        // For the first case the time falls from about 1.5 back to 0.5; resuming or adding to the
        // old time would fail here.
        EXPECT_NEAR(ps->Time(), c.startTime, 1e-4);
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(SceneComponentsTest, ContinuationWithoutParticlesLogsANullReference) {
    Instantiate("effect", "Effects/continue_none.template");
    // The failure is logged while the object is being enabled, and instantiation still succeeds.
    // The unreferenced system stays stopped because nothing else plays it.
    EXPECT_TRUE(log->Contains("no particle"));
    EXPECT_FALSE(System("effect", "")->IsPlaying());
}

TEST_F(SceneComponentsTest, SceneItemFindsItsTaskChildAndLabelsItsKind) {
    Instantiate("item", "Scene/item_task.template");
    auto object = Global<engine::SceneObject>("item");
    auto node = object->GetComponent<SceneItemNode>();
    auto asset = engine::Object::Make<engine::AnimationClip>("picture");
    node->Init(ItemNodeTypeEnum::Particle, asset);
    EXPECT_EQ(node->typeString, "粒子节点");
    EXPECT_EQ(node->nodeType, ItemNodeTypeEnum::Particle);
    EXPECT_EQ(node->asset, asset);
    auto task = object->GetTransform()->Descendant("Task");
    // An assertion, because the lines below dereference `task`.
    ASSERT_EQ(node->_taskTrans, task);
    node->ChangeTaskPos();
    // taskPos holds two numbers, so (0, 0, 5) becomes (3, -2, 0): z is reset, not kept.
    EXPECT_EQ(task->LocalPosition(), (engine::Vector3{3, -2, 0}));
    // ShowTask applies the showTask field in both directions: false, as the template sets it,
    // hides the marker, and true shows it again.
    node->ShowTask();
    EXPECT_FALSE(task->GetSceneObject()->ActiveSelf());
    node->showTask = true;
    node->ShowTask();
    EXPECT_TRUE(task->GetSceneObject()->ActiveSelf());
    node->Init(ItemNodeTypeEnum::Role);
    // Leaving out the asset clears the one from the earlier Init.
    EXPECT_TRUE(node->asset.IsNull());

    // Only a child of its own counts: a "Task" deeper down is not the marker.
    Instantiate("bare", "Scene/item_bare.template");
    auto bare = Global<engine::SceneObject>("bare")->GetComponent<SceneItemNode>();
    // Init tolerates a missing marker; only the calls that use it throw.
    EXPECT_NO_THROW(bare->Init(ItemNodeTypeEnum::Sprite));
    EXPECT_TRUE(bare->_taskTrans.IsNull());
    EXPECT_THROW(bare->ShowTask(), engine::NullReferenceException);
    EXPECT_THROW(bare->ChangeTaskPos(), engine::NullReferenceException);
}

TEST_F(SceneComponentsTest, KindLabels) {
    // Pins each label to its numeric value, so reordering the enum breaks this test. Values
    // outside 0 to 5 give an empty label instead of an error.
    const std::pair<int, const char*> cases[] = {{0, "图片节点"}, {1, "Skeleton节点"}, {2, "预制体节点"}, {3, "粒子节点"},
                                                 {4, "角色节点"}, {5, "路径节点"},     {6, ""},            {-1, ""}};
    for (const auto& [value, label] : cases)
        EXPECT_EQ(SceneItemNode::NodeTypeToStringCN(static_cast<ItemNodeTypeEnum>(value)), label) << value;
}

}  // namespace

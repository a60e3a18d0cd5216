/*
 * Builds effect components from templates, drives them from script and lets simulated time pass,
 * then checks the native objects and what the callbacks reported. AddContent registers the clips,
 * textures and templates by address; a test instantiates one under a script global and reads the
 * same object back in C++ through Global. Callbacks push onto the script array `log`, which lives
 * through a whole test, so a step that counts afresh sets its length to 0 first. The waits are
 * chosen to fall shortly before and shortly after the moment something is due.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scene/effect_anims.h"
#include "game/scene/particle_helpers.h"
#include "game/scene/skeleton_alpha.h"
#include "runtime/engine/delayed_calls.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/scene_object.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "tests/game/scene/scene_content_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

// An effect object with clips "pop" (the default, 0.5 s, its end event calling OnAnimComplete),
// "glow" and "fade" (both looping, one layer), and the component `type` with `fields`.
std::string EffectTemplate(const std::string& type, const std::string& fields, bool active = true) {
    // `fields` is pasted straight after the Animation reference, so a non-empty one must begin
    // with its own comma, as `, "poolId": 7` does. The child Spark has to keep that name, because
    // the clips' curves address it by path.
    return R"({"objects": [{"name": "Effect", "active": )" + std::string(active ? "true" : "false") +
           R"(, "components": [
        {"id": "anim", "type": "LegacyAnimation", "fields": {"Clip": {"asset": "Clips/pop.anim"},
         "Clips": [{"asset": "Clips/glow.anim"}, {"asset": "Clips/fade.anim"}]}},
        {"type": ")" + type + R"(", "fields": {"Animation": {"ref": "anim"})" + fields + R"(}}],
      "children": [{"name": "Spark"}]}]})";
}

// `extra` holds further components and also begins with its own comma; they can refer to the
// particle system by the id "ps". Emission runs 2 s and a particle lives 0.25 s, so the last one
// is gone about 2.25 s after the start.
std::string ParticleTemplate(const std::string& extra) {
    return R"({"objects": [{"name": "Burst", "components": [
        {"id": "ps", "type": "ParticleSystem", "fields": {"Duration": 2, "Looping": false, "EmissionRate": 10,
                                                          "StartLifetime": 0.25, "StopAction": 1}})" +
           extra + R"(]}]})";
}

// Shares one set of content among the tests, so changing a clip length or a particle time here
// moves the waits in several of them.
class EffectAnimsTest : public scenetest::SceneContentTest {
protected:
    void AddContent() override {
        // Writes a clip that moves Spark's x from 0 to 1 over `length` seconds. An event, if
        // given, sits on the last key, so it fires as the clip ends; a null `event` leaves the
        // list empty.
        auto clip = [&](const char* name, const char* wrap, float length, const char* event) {
            Add(std::string("Clips/") + name + ".anim",
                std::string(R"({"wrap": ")") + wrap + R"(", "curves": [{"path": "Spark", "channel": "LocalPositionX",
                    "keys": [[0, 0], [)" + std::to_string(length) + R"(, 1]]}], "events": [)" +
                    (event ? R"({"time": )" + std::to_string(length) + R"(, "operation": ")" + event + R"("})" : "") +
                    "]}");
        };
        clip("pop", "Once", 0.5f, "OnAnimComplete");
        clip("glow", "Loop", 1, nullptr);
        clip("fade", "Loop", 1, nullptr);
        Add("Effects/handler.template", EffectTemplate("EffectAnimHandlerRecycle", R"(, "poolId": 7)"));
        // Starts switched off, so that an active object after Play can be credited to Play itself.
        Add("Effects/end.template", EffectTemplate("EffectAnimEndRecycle", "", false));
        Add("Effects/anim.template", EffectTemplate("EffectAnim", R"(, "defaultAnim": "glow")"));
        Add("Effects/special.template", EffectTemplate("SpecialEffect", ""));
        Add("Effects/stopped.template", ParticleTemplate(R"(, {"type": "ParticleSystemStopped"})"));
        Add("Effects/destroy.template", R"({"objects": [{"name": "Dish", "components": [{"type": "DestroyControl"}]}]})");
        // The text of the time serves twice, as part of the address and as a JSON number, which is
        // why these are strings. The test rebuilds the address from the same text, for example
        // Effects/controller-9.5.template.
        for (const char* time : {"-1", "-9", "-9.5", "0", "1.5"})
            Add(std::string("Effects/controller") + time + ".template",
                ParticleTemplate(R"(, {"type": "ParticleController", "fields": {"particle": {"ref": "ps"}, "destroyTime": )" +
                                 std::string(time) + "}}"));
        // The particle system is there, but the controller gets no reference to it, so its 4 s
        // must be enough by themselves.
        Add("Effects/controller_none.template",
            ParticleTemplate(R"(, {"type": "ParticleController", "fields": {"destroyTime": 4}})"));
        Add("Hero/hero.png", scenetest::SolidPng(16, {40, 200, 90, 255}));
        Add("Hero/hero.atlas.json", R"({"pages": [{"texture": {"asset": "Hero/hero.png"}}],
            "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 4, "height": 4}}})");
        Add("Hero/hero.skeleton.json", skeleton_test::TinySkeleton);
        Add("Hero/hero.skeleton-data.json", R"({"skeleton": {"asset": "Hero/hero.skeleton.json"}, "atlas": {"asset": "Hero/hero.atlas.json"}})");
        // No skeleton data is set here. The test assigns it later, which lets it call
        // SkeletonAlpha while there is still no skeleton.
        const std::string skeleton = R"({"id": "sk", "type": "SkeletonAnimation"}, {"type": "MeshRenderer"})";
        Add("Effects/alpha.template", R"({"objects": [{"name": "Ghost", "components": [)" + skeleton +
                                          R"(, {"type": "SkeletonAlpha", "fields": {"skeleton": {"ref": "sk"}}}]}]})");
        Add("Effects/alpha_preset.template", R"({"objects": [{"name": "Ghost", "components": [)" + skeleton +
                                                 R"(, {"type": "SkeletonAlpha", "fields": {"skeleton": {"ref": "sk"}, "alpha": 0.6}}]}]})");
    }
    // Entries come out joined by commas, so two zeros read 0,0 and an empty log reads as the empty
    // string.
    std::string Log() { return Eval("log.join()"); }
    // The global must hold a component, not a scene object.
    engine::Ref<engine::SceneObject> ObjectOf(const char* global) {
        return Global<engine::Component>(global)->GetSceneObject();
    }
};

// Pins down what scripts may reach. ParticleController, OnAnimComplete and alpha read as undefined
// although C++ or the content uses them, and a component constructed from script belongs to no
// scene object.
TEST_F(EffectAnimsTest, BindingsAndTheirErrors) {
    Instantiate("fx", "Effects/handler.template", "Host.Game.EffectAnimHandlerRecycle");
    Check({
        {"fx.poolId", "7"},
        {"(fx.poolId = 12, fx.poolId)", "12"},
        {"fx.Animation instanceof Host.Engine.LegacyAnimation", "true"},
        {"new Host.Game.EffectAnim(1, 2).sceneObject", "null"},
        {"new Host.Game.EffectAnimEndRecycle() instanceof Host.Engine.Component", "true"},
        {"new Host.Game.SpecialEffect() instanceof Host.Engine.Component", "true"},
        {"new Host.Game.SkeletonAlpha() instanceof Host.Engine.Component", "true"},
        {"new Host.Game.ParticleSystemStopped() instanceof Host.Engine.Component", "true"},
        {"new Host.Game.DestroyControl() instanceof Host.Engine.Component", "true"},
        {"typeof Host.Game.ParticleController", "undefined"},
        {"typeof fx.OnAnimComplete", "undefined"},
        {"typeof new Host.Game.SkeletonAlpha().alpha", "undefined"},
    });
    // Missing template references reach the script as errors.
    for (const char* call : {"new Host.Game.EffectAnim().Play()", "new Host.Game.EffectAnim().Stop()",
                             "new Host.Game.SpecialEffect().PlayAnimation('glow')", "new Host.Game.SkeletonAlpha().SetAlpha(1)",
                             "new Host.Game.SkeletonAlpha().SyncAlpha()", "new Host.Game.EffectAnimHandlerRecycle().Stop()"}) {
        SCOPED_TRACE(call);
        // Eval hands back a script error as text that begins with an exclamation mark. Searching
        // backwards from position 0 can match only at the very start, so a result of 0 means the
        // call failed.
        EXPECT_EQ(Eval(call).rfind("!", 0), 0u);
    }
}

// The number given to OnAnimEnd tells the endings apart: 0 for Stop and for the clip's own end, 1
// for a play cut short from outside. Pooling code relies on getting one report per play.
TEST_F(EffectAnimsTest, HandlerRecycleReportsHowEachPlayEnded) {
    Instantiate("fx", "Effects/handler.template", "Host.Game.EffectAnimHandlerRecycle");
    auto fx = Global<Game::EffectAnimHandlerRecycle>("fx");
    auto object = fx->GetSceneObject();
    auto pop = fx->Animation->FindState("pop");
    Run("fx.OnAnimEnd = r => log.push(r);");

    // Stop reports 0, playing or not, and never 1 although it switches the object off.
    Run("fx.Stop();");
    EXPECT_EQ(Log(), "0");
    EXPECT_FALSE(object->ActiveSelf());
    Run("fx.Play();");
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(pop->Playing());
    Frame(10);
    Run("fx.Stop();");
    EXPECT_EQ(Log(), "0,0");
    EXPECT_FALSE(pop->Playing());

    // The usual round: the clip's end reports 0, the object stays active; putting it back reports nothing.
    Run("log.length = 0; fx.Play();");
    // The two waits of 0.4 s add up to 0.8 s, past the clip's 0.5 s. An empty log after the second
    // one therefore proves that the restart also moved the end; another 0.15 s brings the second
    // play to 0.55 s.
    Seconds(0.4f);
    Run("fx.Play();");  // a second play restarts the clip and reports nothing
    EXPECT_EQ(pop->Time(), 0);
    Seconds(0.4f);
    EXPECT_EQ(Log(), "");
    Seconds(0.15f);
    EXPECT_EQ(Log(), "0");
    EXPECT_TRUE(object->ActiveSelf());
    // The play has already ended here, so switching off must not count as an interruption and the
    // single 0 stays alone.
    object->SetActive(false);
    EXPECT_EQ(Log(), "0");

    // Switched off while playing: 1 once, even through a parent; nothing more afterwards.
    auto parent = engine::SceneObject::Create("Pool");
    // Under a parent the object can go inactive while its own flag stays on, which is the case the
    // next steps need.
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    Run("log.length = 0; fx.Play();");
    parent->SetActive(false);
    parent->SetActive(true);
    object->SetActive(false);
    EXPECT_EQ(Log(), "1");
    engine::Object::DestroyImmediate(parent);
    EXPECT_EQ(Log(), "1");
}

// Runs three more ways to cut a play short, on a fresh object each time.
TEST_F(EffectAnimsTest, HandlerRecycleDestroyedOrSwitchedOffWhilePlaying) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one gets
        // the component while its clip plays.
        void (*end)(Game::EffectAnimHandlerRecycle&);
        const char* expected;
    };
    const Case cases[] = {
        {"destroyed", [](Game::EffectAnimHandlerRecycle& fx) { engine::Object::DestroyImmediate(fx.GetSceneObject()); }, "1"},
        {"component off", [](Game::EffectAnimHandlerRecycle& fx) { fx.SetEnabled(false); }, "1"},
        {"no handler", [](Game::EffectAnimHandlerRecycle& fx) { fx.OnAnimEnd = nullptr; fx.GetSceneObject()->SetActive(false); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Instantiate("fx", "Effects/handler.template", "Host.Game.EffectAnimHandlerRecycle");
        // The log outlives the loop round and the handler does not, so one is emptied and the
        // other set again before playing.
        Run("log.length = 0; fx.OnAnimEnd = r => log.push(r); fx.Play();");
        auto fx = Global<Game::EffectAnimHandlerRecycle>("fx");
        c.end(*fx);
        EXPECT_EQ(Log(), c.expected);
        // The first case destroys the component, so IsPlay may be asked only where the reference
        // is still alive.
        if (fx.Alive()) {
            EXPECT_FALSE(fx->IsPlay());
        }
    }
}

// This component reports the end without a number and leaves the object switched on afterwards.
TEST_F(EffectAnimsTest, EndRecycleActivatesAndHearsTheClipEnd) {
    Instantiate("fx", "Effects/end.template", "Host.Game.EffectAnimEndRecycle");
    auto object = ObjectOf("fx");
    EXPECT_FALSE(object->ActiveSelf());
    Run("fx.Play();");  // no handler yet: the end passes silently
    // Waits past the clip's 0.5 s end, so the second play starts from a finished one and the first
    // end has found no handler.
    Seconds(0.6f);
    Run("fx.OnAnimEnd = () => log.push('end'); fx.Play();");
    EXPECT_TRUE(object->ActiveSelf());
    Seconds(0.3f);
    EXPECT_EQ(Log(), "");
    // Brings the second play to 0.6 s; at 0.3 s it was still silent, so the report belongs to the
    // clip's end and not to the call.
    Seconds(0.3f);
    EXPECT_EQ(Log(), "end");
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(EffectAnimsTest, EffectAnimReplaysItsClipAndSpecialEffectPlaysByName) {
    Instantiate("fx", "Effects/anim.template", "Host.Game.EffectAnim");
    auto anim = Global<Game::EffectAnim>("fx")->Animation;
    Run("fx.Play();");
    Seconds(0.3f);
    // The clip loops over one second, so 0.3 s in its time is about 0.3. That makes the 0 after
    // the next Play a real restart and not a clip that had never moved.
    EXPECT_GT(anim->FindState("glow")->Time(), 0.25f);
    Run("fx.Play();");
    EXPECT_EQ(anim->FindState("glow")->Time(), 0);
    EXPECT_TRUE(anim->IsPlaying("glow"));
    Run("fx.Stop();");
    EXPECT_FALSE(anim->AnyPlaying());
    Run("fx.defaultAnim = 'missing'; fx.Play();");  // nothing to play, nothing reported
    EXPECT_FALSE(anim->AnyPlaying());
    EXPECT_EQ(Eval("fx.defaultAnim"), "missing");

    Instantiate("special", "Effects/special.template", "Host.Game.SpecialEffect");
    auto specialAnim = Global<Game::SpecialEffect>("special")->Animation;
    Run("special.PlayAnimation('glow');");
    EXPECT_TRUE(specialAnim->IsPlaying("glow"));
    Run("special.PlayAnimation('fade');");
    EXPECT_TRUE(specialAnim->IsPlaying("fade"));
    EXPECT_FALSE(specialAnim->IsPlaying("glow")) << "the layer's other clips stop";
    // The text undefined means the call returned normally, as an error would begin with an
    // exclamation mark. An unknown name also leaves the clip that is playing alone.
    EXPECT_EQ(Eval("special.PlayAnimation('missing')"), "undefined");
    EXPECT_TRUE(specialAnim->IsPlaying("fade"));
}

TEST_F(EffectAnimsTest, SkeletonAlphaHoldsItsValueOverEveryFrame) {
    // Loaded once up front and handed to each skeleton by hand, so the test decides the moment at
    // which a skeleton comes into being.
    auto data = Loaded("Hero/hero.skeleton-data.json", typeid(skeleton::SkeletonDataAsset));
    ASSERT_FALSE(data->Asset().IsNull());
    auto asset = data->Asset().As<skeleton::SkeletonDataAsset>();

    Instantiate("ghost", "Effects/alpha.template", "Host.Game.SkeletonAlpha");
    auto ghost = Global<Game::SkeletonAlpha>("ghost");
    // No skeleton yet: only stored.
    Check({{"ghost.SetAlpha(0.3)", "undefined"}, {"ghost.SyncAlpha()", "undefined"}});
    // The 0.3 was set before there was anything to tint; finding it on the new skeleton shows that
    // the stored value is applied later.
    ghost->skeleton->SetSkeletonDataAsset(asset);
    ghost->skeleton->Initialize(false);
    Frame();
    EXPECT_FLOAT_EQ(ghost->skeleton->GetSkeleton()->Color.a, 0.3f);
    ghost->skeleton->GetSkeleton()->Color.a = 1;  // as a fade or an animation would
    Frame();
    EXPECT_FLOAT_EQ(ghost->skeleton->GetSkeleton()->Color.a, 0.3f);
    // Checked with no frame in between: SetAlpha writes to an existing skeleton at once and does
    // not wait for the next update.
    Run("ghost.SetAlpha(0.8);");
    EXPECT_FLOAT_EQ(ghost->skeleton->GetSkeleton()->Color.a, 0.8f);

    // The template's alpha, 0 when it sets none, from the first frame.
    for (const auto& [address, alpha] : {std::pair{"Effects/alpha.template", 0.0f}, {"Effects/alpha_preset.template", 0.6f}}) {
        SCOPED_TRACE(address);
        Instantiate("other", address, "Host.Game.SkeletonAlpha");
        auto other = Global<Game::SkeletonAlpha>("other");
        other->skeleton->SetSkeletonDataAsset(asset);
        other->skeleton->Initialize(false);
        Frame();
        EXPECT_FLOAT_EQ(other->skeleton->GetSkeleton()->Color.a, alpha);
    }
}

TEST_F(EffectAnimsTest, ParticleControllerDestroysAfterItsTime) {
    struct Case {
        const char* time;
        // What destroyTime reads once the controller has started. With this particle system -1 and
        // -9 both turn into 3, while -9.5 stays as it is and nothing is scheduled.
        float used;  // negative: never
    };
    const Case cases[] = {{"-1", 3}, {"-9", 3}, {"-9.5", -9.5f}, {"0", 0}, {"1.5", 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        Instantiate("burst", std::string("Effects/controller") + c.time + ".template");
        auto object = Global<engine::SceneObject>("burst");
        auto controller = object->GetComponent<Game::ParticleController>();
        Frame();  // started; a time of 0 is due at once
        // The object is already gone in this case, so the loop moves on before the controller is
        // touched.
        if (c.used == 0) {
            EXPECT_FALSE(object.Alive());
            continue;
        }
        EXPECT_FLOAT_EQ(controller->destroyTime, c.used);
        const bool never = c.used < 0;
        EXPECT_EQ(engine::DelayedCalls::IsPending(*controller, "_destroy"), !never);
        if (c.used > 0) {
            // Stops 0.1 s short of the time and then steps 0.2 s across it: for 1.5 the object is
            // alive at 1.4 s and gone by 1.6 s.
            Seconds(c.used - 0.1f);
            EXPECT_TRUE(object.Alive());
        }
        // For the case that never fires, 10 s is well beyond the longest time in the table.
        Seconds(never ? 10 : 0.2f);
        EXPECT_EQ(object.Alive(), never);
        if (never) engine::Object::DestroyImmediate(object);
    }
    Instantiate("bare", "Effects/controller_none.template");
    auto bare = Global<engine::SceneObject>("bare");
    Frame();
    EXPECT_TRUE(engine::DelayedCalls::IsPending(*bare->GetComponent<Game::ParticleController>(), "_destroy"))
        << "a time of its own needs no particle system";
}

TEST_F(EffectAnimsTest, ParticleStoppedAndDestroyControlTellTheScripts) {
    Instantiate("burst", "Effects/stopped.template", "Host.Game.ParticleSystemStopped");
    Run("burst.OnStop = o => log.push('stopped:' + o.name);");
    // Emission ends here, but the last particles still live for up to 0.25 s, so the stop is not
    // reported yet. The next 0.4 s takes in the end at about 2.25 s.
    Seconds(2);
    EXPECT_EQ(Log(), "");
    Seconds(0.4f);
    EXPECT_EQ(Log(), "stopped:Burst");

    // Only the last action runs, once; a cleared one runs nothing.
    Instantiate("dish", "Effects/destroy.template", "Host.Game.DestroyControl");
    Run("log.length = 0; dish.SetComplete(() => log.push('a')); dish.SetComplete(() => log.push('b'));"
        "Host.Engine.Object.Destroy(dish.sceneObject);");
    // Gives Destroy, which unlike DestroyImmediate does not act on the spot, time to take effect
    // before the log is read.
    Frame(2);
    EXPECT_EQ(Log(), "b");
    Instantiate("dish", "Effects/destroy.template", "Host.Game.DestroyControl");
    // The log is not emptied first: the b still standing alone afterwards shows that the cleared
    // action added nothing.
    Run("dish.SetComplete(() => log.push('c')); dish.SetComplete(null); Host.Engine.Object.Destroy(dish.sceneObject);");
    Frame(2);
    EXPECT_EQ(Log(), "b");
}

}  // namespace

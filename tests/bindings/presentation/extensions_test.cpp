/*
 * Checks the members that the bindings add to engine objects, text assets, textures, entity assets
 * and the two kinds of animation. Tests build objects in C++, hand them to scripts with Set, and
 * read the outcome through expression tables and through their own C++ references. That double
 * view shows whether a value crosses as the same object or as a copy, and how a destroyed or wrong
 * receiver is answered. The animation tests extend the same fixture with ready-made clips and step
 * the player to move time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/entity_asset.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/animator.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/player.h"
#include "runtime/engine/texture.h"
#include "tests/bindings/services/services_script_fixture.h"
#include "tests/runtime/engine/animation_fixture.h"

namespace {

using engine::Object;
using engine::Player;
using engine::Ref;
using svctest::EvalCase;

class ExtensionsBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        Player::Reset();
    }
    // Scripts must not keep engine objects past the test, so each global name the tests use for
    // one is cleared here. A test that stores an object under a new name should add it to this
    // line.
    void TearDown() override {
        Run("globalThis.o = globalThis.t = globalThis.e = globalThis.x = globalThis.a = globalThis.m = null;");
        Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    template <class T>
    void Set(const char* name, const Ref<T>& value) {
        script::SetGlobal(*env, name, value);
    }
    void Check(const std::vector<EvalCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(Eval(c.expression), c.expected);
        }
    }
};

TEST_F(ExtensionsBindingTest, EngineObjectsAnswerIsValidEvenOnceDestroyed) {
    auto object = engine::SceneObject::Create("o");
    auto texture = Object::Make<engine::Texture2D>(2, 2);
    Set("o", object);
    Set("x", texture);
    // The rows call methods on borrowed receivers as well: through call, IsValid gets a plain
    // object and answers false instead of raising an error.
    Check({
        {"o.IsValid()", "true"},
        {"x.IsValid(1, 'extra')", "true"},  // reached through the engine object's binding
        {"o.IsValid.call({})", "false"},    // not an engine object: seen as null
        {"(o.DestroySelf(), o.IsValid())", "true"},  // deferred to the end of the frame
    });
    // The step ends the frame and carries out the pending destruction. The script's o stays a
    // non-null value afterwards, so scripts have to ask IsValid; comparing with null does not
    // reveal it.
    Player::Step(0.1f);
    EXPECT_FALSE(object.Alive());
    Check({{"o.IsValid()", "false"}, {"o === null", "false"}});
    // IsValid tolerates a destroyed receiver, DestroySelf does not.
    EXPECT_TRUE(StartsWith(Eval("o.DestroySelf()"), "!c# exception:"));
}

TEST_F(ExtensionsBindingTest, TextAssetsTurnIntoArrayBuffers) {
    // The zero byte at the end guards against the content being treated as text that stops at
    // zero: all three bytes must arrive.
    Set("t", Object::Make<content::TextAsset>("t", std::vector<std::uint8_t>{104, 105, 0}));
    Set("e", Object::Make<content::TextAsset>("e", std::vector<std::uint8_t>{}));
    Set("x", Object::Make<engine::Texture2D>(1, 1));
    Check({
        {"(() => { const b = t.ToArrayBuffer(1); return b instanceof ArrayBuffer && Array.from(new Uint8Array(b)).join(); })()",
         "104,105,0"},
        {"t.ToArrayBuffer() !== t.ToArrayBuffer()", "true"},  // a new buffer each time
        {"e.ToArrayBuffer().byteLength", "0"},
        {"t.ToArrayBuffer.call(x)", "null"},  // not a text asset
    });
    // A destroyed asset is answered like a wrong receiver, with null and no error.
    Run("Host.Engine.Object.DestroyImmediate(t);");
    Check({{"t.ToArrayBuffer()", "null"}});
}

TEST_F(ExtensionsBindingTest, TextureHelperAndTheTexturesNativeHandle) {
    // CreateEmpty takes no notice of its arguments and makes a new 1x1 texture on each call, so x
    // and t differ in identity and in native handle.
    Run("globalThis.x = Host.Tovik.TextureHelper.CreateEmpty('ignored', 3);"
        "globalThis.t = Host.Tovik.TextureHelper.CreateEmpty();");
    auto texture = script::GetGlobal<Ref<engine::Texture2D>>(*env, "x");
    ASSERT_TRUE(texture);
    Check({
        {"[x.name, x.width, x.height].join()", "White Texture,1,1"},
        {"x !== t", "true"},
        {"typeof x.GetNativeTexturePtrID(1)", "number"},
        {"x.GetNativeTexturePtrID() === t.GetNativeTexturePtrID()", "false"},
        {"new Host.Tovik.TextureHelper()", "!invalid arguments to Tovik.TextureHelper constructor"},
    });
    // Scripts get the low 32 bits of the handle as a signed number. A handle of 0x80000000 would
    // read as -2147483648, so the expected text is built with the same two casts.
    EXPECT_EQ(Eval("x.GetNativeTexturePtrID()"),
              std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(texture->NativeHandle()))));
    Set("o", engine::SceneObject::Create("o"));
    // A receiver that is not a texture is an error here, where ToArrayBuffer answers null.
    EXPECT_TRUE(StartsWith(Eval("x.GetNativeTexturePtrID.call(o)"), "!c# exception:"));
}

TEST_F(ExtensionsBindingTest, EntityAssetsFromScriptsAndFromContent) {
    Tovik::EntityAsset::RegisterAuthoredTypes();
    auto texture = Object::Make<engine::Texture2D>(1, 1);
    auto loaded = Object::Make<Tovik::EntityMergeAsset>();
    // The C++ side keeps its own pointer to this data, so it can still be examined after a script
    // has replaced it in the Configs array.
    auto data = std::make_shared<Tovik::EntityAssetData>();
    data->Refs = std::make_shared<Tovik::ObjectArray>(std::vector<Ref<Object>>{texture, nullptr});
    data->Config = "cfg";
    loaded->Configs = std::make_shared<Tovik::EntityAssetDataArray>(std::vector<std::shared_ptr<Tovik::EntityAssetData>>{data});
    Set("m", loaded);
    Set("x", texture);
    // The order of the rows counts. Setting a.Refs hands over the array itself, so writing index 1
    // through a also fills the null slot seen through m. The last row puts d into the array first
    // and changes its Config afterwards; reading "new" back shows that the array holds d itself.
    Check({
        {"new Host.Tovik.EntityMergeAsset().Configs", "null"},
        {"(() => { const a = new Host.Tovik.EntityAsset(1, 'any'); return [a.Refs, a.Config].join('|'); })()", "|"},
        {"new Host.Tovik.EntityAsset().Config === null && new Host.Tovik.EntityAssetData().Refs === null", "true"},
        {"m.Configs.Length", "1"},
        {"m.Configs.get(0).Config", "cfg"},
        {"m.Configs.get(0).Refs.get(0) === x && m.Configs.get(0).Refs.get(1) === null", "true"},
        {"(() => { const a = new Host.Tovik.EntityAsset(); a.Refs = m.Configs.get(0).Refs; a.Config = 'c';"
         " a.Refs.set(1, x); return [a.Refs.Length, a.Config, m.Configs.get(0).Refs.get(1) === x].join(); })()",
         "2,c,true"},  // arrays are shared, not copied
        {"(() => { const d = new Host.Tovik.EntityAssetData(); m.Configs.set(0, d); d.Config = 'new';"
         " return m.Configs.get(0).Config; })()", "new"},
    });
    EXPECT_EQ(loaded->Configs->Get(0)->Config, "new");
    // The replaced data still owns the shared array, which now has the texture in the slot that
    // began as null.
    EXPECT_EQ(data->Refs->Get(1), texture);
}

// Adds a legacy animation, a, whose clip moves "tip" along x, and an animator, m, with "Idle" on
// layer 0 and "Open" on layer 1. With the states on different layers, calls that give no layer
// have to find the right one themselves.
class AnimationBindingTest : public ExtensionsBindingTest {
protected:
    void SetUp() override {
        ExtensionsBindingTest::SetUp();
        object = engine::SceneObject::Create("tip");
        auto animation = object->AddComponent<engine::LegacyAnimation>();
        animation->AddState(enginetest::SlideClip("pop", 4, engine::ClipWrap::Loop));
        auto controller = Object::Make<engine::AnimatorController>();
        controller->AddLayer("Base");
        controller->AddState(0, "Idle", enginetest::SlideClip("idle"));
        controller->AddLayer("Top");
        controller->AddState(1, "Open", enginetest::SlideClip("open", 2));
        auto animator = engine::SceneObject::Create("door")->AddComponent<engine::Animator>();
        animator->SetController(controller);
        Set("a", animation);
        Set("m", animator);
    }
    float X() { return enginetest::X(object); }
    Ref<engine::SceneObject> object;
};

TEST_F(AnimationBindingTest, LegacyAnimationReplayAndStopReset) {
    // The clip moves 10 units a second, so two steps of one second reach 20. Replay from the start
    // shows 0 without another step: the pose is applied inside the call.
    Run("a.Replay('pop', false);");
    Player::Step(1);
    Player::Step(1);
    ASSERT_FLOAT_EQ(X(), 20);
    Run("a.Replay('pop', false);");
    EXPECT_FLOAT_EQ(X(), 0);
    Check({{"a.IsPlaying('pop') && a.isPlaying", "true"}});
    Player::Step(1);
    Run("a.Replay('pop', true);");  // the engine's running time: 3 s
    // Three steps of one second have passed in total, so the position is 3 * 10 = 30, though the
    // clip itself had run for one second since the last replay.
    EXPECT_FLOAT_EQ(X(), 30);
    // StopReset also puts the object back at the clip's start, so x reads 0 with no step.
    Run("a.StopReset('pop');");
    EXPECT_FLOAT_EQ(X(), 0);
    Check({
        {"a.IsPlaying('pop')", "false"},
        {"(a.Play('pop'), a.Stop(), a.isPlaying)", "false"},
        {"(a.Play('pop'), a.Stop('pop'), a.isPlaying)", "false"},
        {"a.Stop(1, 2)", "!invalid arguments to Stop"},
    });
}

TEST_F(AnimationBindingTest, AnimatorReplayAndPlay) {
    // Starting "Open" half way in makes the later rewind visible: Replay must bring the time from
    // 0.5 to 0.
    Run("m.Play('Open', 1, 0.5);");
    Check({
        {"m.IsInState(1, 'Open')", "true"},
        {"(m.Replay('Open'), m.IsInState(1, 'Open'))", "true"},
        {"(m.Play(Host.Engine.Animator.NameHash('Idle')), m.IsInState(0, 'Idle'))", "true"},
        {"m.Play(1, 2, 3, 4)", "!invalid arguments to Play"},
        {"m.Play(true)", "!invalid arguments to Play"},
    });
    auto animator = script::GetGlobal<Ref<engine::Animator>>(*env, "m");
    // Playing "Idle" on layer 0 in between leaves layer 1 as it was, so this zero comes from
    // Replay.
    EXPECT_FLOAT_EQ(animator->CurrentState(1).NormalizedTime, 0);
    // Time has to move on first, otherwise the replay by hash would be checked against a time that
    // was already 0.
    Player::Step(1);
    Run("m.ReplayWithHash(Host.Engine.Animator.NameHash('Open'));");
    EXPECT_FLOAT_EQ(animator->CurrentState(1).NormalizedTime, 0);
}

}  // namespace

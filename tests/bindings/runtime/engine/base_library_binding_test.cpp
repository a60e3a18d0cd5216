/*
 * Runs small scripts against the bound engine and checks the outcome twice over, through script
 * expressions and through the host's own C++ objects. SetUp resets the player and gives scripts
 * the shorthand `E` and an empty `log`; tests then leave their objects in script globals so that
 * later Run, Eval and Check calls can build on them. The rows of a Check are therefore
 * order-dependent wherever one of them changes such an object.
 */
#include <gtest/gtest.h>

#include "runtime/engine/audio_listener.h"
#include "runtime/engine/player.h"
#include "runtime/engine/texture_3d.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

// Scripts use the base library's collector and delegate, and the engine's 3D texture, audio listener
// and the lists of 3D textures, audio clips and fonts.
class BaseLibraryBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Player::Reset();
        Run("globalThis.E = Host.Engine; globalThis.log = [];");
    }
    void TearDown() override {
        // Clearing by enumeration reaches whatever global names a test chose, so no list has to be
        // kept in step with the tests. It must come before the base TearDown, while scripts can
        // still run.
        Run("for (const name of Object.keys(globalThis)) globalThis[name] = null;");
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
};

TEST_F(BaseLibraryBindingTest, CollectingGivesBackTheHostObjectsScriptsDropped) {
    const std::size_t before = env->ObjectCount();
    Run("globalThis.kept = new E.Delegate();"
        "for (let i = 0; i < 200; i++) new E.Delegate();");
    // One kept delegate plus 200 dropped ones must still be counted, so a collection during the
    // loop would fail here.
    EXPECT_GE(env->ObjectCount(), before + 201);
    const std::string count = Eval("E.GarbageCollector.CollectionCount");
    Run("E.GarbageCollector.Collect();");
    // The count is read only after a tick, which leaves room for collected objects to be released
    // there and not inside Collect.
    env->Tick();
    EXPECT_EQ(env->ObjectCount(), before + 1);  // only the one still held
    EXPECT_EQ(Eval("E.GarbageCollector.CollectionCount > " + count), "true");
    Check({{"typeof E.GarbageCollector.GetTotalMemory()", "bigint"},
           {"E.GarbageCollector.GetTotalMemory(true) > 0n", "true"},
           {"new E.GarbageCollector()", "!invalid arguments to Engine.GarbageCollector constructor"}});
}

TEST_F(BaseLibraryBindingTest, DelegatesCallWhatWasCombinedInOrder) {
    Run("globalThis.a = () => log.push('a'); globalThis.b = () => log.push('b');"
        "globalThis.d = new E.Delegate(); d.Add(a); d.Add(b); d.Add(a); d.Add(null); d.Invoke();");
    // Count is 3 because adding null added no entry. Combining with null likewise keeps just the
    // two functions left after the removal.
    Check({{"log.join()", "a,b,a"},
           {"[d.Count, d.Contains(b), d.Remove(a), d.Count].join()", "3,true,true,2"},
           {"(log.length = 0, d.Invoke(), log.join())", "a,b"},  // the last a went
           {"[d.Remove(() => 0), d.Count].join()", "false,2"},
           {"(c => (log.length = 0, c.Invoke(), [c.Count, log.join()].join()))(E.Delegate.Combine(d, null))", "2,a,b"},
           {"(d.Clear(), d.Count)", "0"}});
    // A function that changes the delegate while it runs changes the next call, not this one.
    Run("log.length = 0; d.Add(() => { log.push('x'); d.Add(b); }); d.Add(() => log.push('y')); d.Invoke();");
    EXPECT_EQ(Eval("[log.join(), d.Count].join('|')"), "x,y|3");
    // The list is now the x function, y, b, the thrower and a. Calls made before the throw keep
    // their effect, and the last a is not reached.
    Run("d.Add(() => { throw new Error('burnt'); }); d.Add(a);");
    EXPECT_EQ(Eval("(log.length = 0, d.Invoke())").rfind("!c# exception:", 0), 0u);
    EXPECT_EQ(Eval("log.join()"), "x,y,b");  // stopped at the error
}

TEST_F(BaseLibraryBindingTest, AVolumeTextureFromAScript) {
    Run("globalThis.t = new E.Texture3D(4, 2, 3); t.SetPixel(3, 1, 2, new E.Color(1, 0, 0, 1));");
    // For a size of 4, 2, 3 the last valid pixel is (3, 1, 2); a pixel nobody wrote reads back
    // with alpha 0.
    Check({{"[t.width, t.height, t.depth, t instanceof E.Texture].join()", "4,2,3,true"},
           {"(c => [c.r, c.g, c.a].join())(t.GetPixel(3, 1, 2))", "1,0,1"},
           {"(c => c.a)(t.GetPixel(0, 0, 0))", "0"},
           {"(t.Fill(new E.Color(0, 0, 1, 1)), t.GetPixel(2, 0, 1).b)", "1"}});
    EXPECT_TRUE(StartsWith(Eval("new E.Texture3D(0, 1, 1)"), "!c# exception:Invalid 3D texture width 0,stack:"));
    auto texture = script::GetGlobal<engine::Ref<engine::Texture3D>>(*env, "t");
    EXPECT_EQ(texture->GetPixel(3, 1, 2), (engine::Color8{0, 0, 255, 255}));
    // The typed lists hold what their kind is.
    Check({{"(l => (l.Add(t), [l.Count, l.get(0) === t].join()))(new E.Texture3DList())", "1,true"},
           {"[typeof E.AudioClipList, typeof E.FontList, new E.FontList().Count].join()", "function,function,0"}});
}

TEST_F(BaseLibraryBindingTest, TheListenerAScriptAddsHearsAndPausesTheListening) {
    Run("globalThis.o = new E.SceneObject('camera'); globalThis.l = o.AddComponent(E.AudioListener);"
        "E.AudioListener.volume = 0.4; E.AudioListener.pause = true;");
    Check({{"[E.AudioListener.active === l, l instanceof E.Behaviour].join()", "true,true"},
           {"[E.AudioListener.volume.toFixed(2), E.AudioListener.pause].join()", "0.40,true"}});
    EXPECT_TRUE(engine::AudioListener::Pause());
    Run("o.SetActive(false); E.AudioListener.pause = false;");
    // With its object inactive there is no current listener, and join turns that missing value
    // into the empty text before the comma.
    Check({{"[E.AudioListener.active, E.AudioListener.pause].join()", ",false"}});
    EXPECT_EQ(Eval("E.AudioListener.volume = NaN").rfind("!c# exception:", 0), 0u);
}

}  // namespace

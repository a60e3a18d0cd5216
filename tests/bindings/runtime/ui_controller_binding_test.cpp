/*
 * Checks page controllers, transitions and object tweens as scripts see them. C++ builds the
 * component, its box, the controller and the transition, and hands the last two to scripts as the
 * globals `c` and `t`. Scripts change pages or start playback, Frames moves the player's time on,
 * and the results are read from the script's `log`, from evaluated expressions or from the C++ box
 * itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bindings/runtime/ui/ui_controller_wraps.h"
#include "runtime/engine/player.h"
#include "runtime/ui/component.h"
#include "runtime/ui/graph.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

// A component with a box, a controller "c" (pages a, b, c) and a transition "t" that moves the box.
class UiControllerBindingTest : public svctest::ServicesScriptTest {
protected:
    std::shared_ptr<ui::Component> owner;
    std::shared_ptr<ui::Graph> box;
    // The box is named and added before the transition that targets it by name. That transition
    // moves x from 0 to 10 over 0.5 s and passes the label `half` at 0.25 s.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        owner = std::make_shared<ui::Component>();
        box = std::make_shared<ui::Graph>();
        box->SetName("box");
        owner->AddChild(box);
        auto c = ui::Controller::Make("c", {"a", "b", "c"});
        owner->AddController(c);
        auto t = std::make_shared<ui::Transition>();
        t->SetupBeforeAdd(nlohmann::json::parse(R"({"name": "t", "items": [
            {"time": 0, "target": "box", "type": "xy", "duration": 0.5, "ease": "linear", "start": [0, 0], "end": [10, 0]},
            {"time": 0.25, "label": "half"}]})"));
        owner->AddTransition(t);
        script::SetGlobal(*env, "c", c);
        script::SetGlobal(*env, "t", t);
        Run("globalThis.log = [];");
    }
    // Scripts let go of their objects before the owner is disposed, and the base TearDown comes
    // last because Run still needs the script environment.
    void TearDown() override {
        Run("globalThis.c = null; globalThis.t = null; globalThis.a = null;");
        owner->Dispose();
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    // Steps of 1/60 s, so 30 frames make 0.5 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(1.0f / 60);
    }
};

TEST_F(UiControllerBindingTest, ScriptsSelectPagesAndReadThem) {
    // The entries share one controller and depend on their order. Index 9 is outside the three
    // pages and leaves index 2 selected, and the name of the missing page 5 joins as an empty
    // field.
    Check({
        {"[c.name, c.pageCount, c.selectedIndex, c.selectedPage, c.previousIndex].join()", "c,3,0,a,-1"},
        {"(c.selectedPage = 'c', [c.selectedIndex, c.previousPage].join())", "2,a"},
        {"(c.selectedIndex = 9, c.selectedIndex)", "2"},
        {"(c.selectedPageId = c.GetPageId(1), c.selectedPage)", "b"},
        {"[c.HasPage('a'), c.HasPage('z'), c.GetPageName(5), c.GetPageIndexById(c.GetPageIdByName('c'))].join()",
         "true,false,,2"},
        {"(c.AddPage('d'), c.pageCount)", "4"},
    });
}

TEST_F(UiControllerBindingTest, ActionsMadeByScriptsPlayTransitionsWithHooksAndCompletion) {
    // The action is tied to the id of page b, so selecting index 1 starts the transition at once:
    // t.playing is already true before any frame has passed.
    Run("globalThis.a = new Host.UI.PlayTransitionAction(); a.transitionName = 't'; a.AddToPage(c.GetPageId(1));"
        "c.AddAction(a);"
        "t.SetHook('half', () => log.push('half'));"
        "c.selectedIndex = 1;"
        "log.push(t.playing, c.GetActionCount(), c.GetActionAt(0) instanceof Host.UI.ControllerAction);");
    EXPECT_EQ(Eval("log.join()"), "true,1,true");
    // 30 frames cover the 0.5 s, passing the label halfway and leaving the box at its end value of
    // 10.
    Frames(30);
    EXPECT_EQ(Eval("log.join()"), "true,1,true,half");
    EXPECT_FLOAT_EQ(box->X(), 10);
    EXPECT_EQ(Eval("t.playing"), "false");

    // Play with a completion, then stop at the end with it.
    Run("t.Play(() => log.push('done'));");
    Frames(31);
    EXPECT_EQ(Eval("log.slice(-2).join()"), "half,done");
    // Stop(true, true) runs the completion on the spot, with no frame in between.
    Run("t.Play(2, 0.5, () => log.push('twice')); t.Stop(true, true);");
    EXPECT_EQ(Eval("[log[log.length - 1], t.playing, t.totalDuration].join()"), "twice,false,0.5");
    Run("t.Play(); t.Stop(false);");
    EXPECT_EQ(Eval("log[log.length - 1]"), "twice");
}

TEST_F(UiControllerBindingTest, ScriptsHearPageChangesAndTweenObjects) {
    // The silent change from c back to a logs nothing, but it does move the page, so the next
    // change reads a>b. The two handlers run in the order in which they were added.
    Run("c.onChanged.Add(e => log.push(c.previousPage + '>' + c.selectedPage));"
        "c.AddEventListener('onChanged', () => log.push('again'));"
        "c.selectedPage = 'c'; c.SetSelectedIndexSilently(0); c.selectedIndex = 1;");
    EXPECT_EQ(Eval("log.join()"), "a>c,again,a>b,again");

    // A UI object's own tweens, with the object as target: disposing it stops them.
    Run("globalThis.g = new Host.UI.Graph(); g.x = 10;"
        "globalThis.tw = g.TweenMoveX(30, 0.5).SetEase(1).OnComplete(() => log.push('moved'));"
        "g.TweenFade(0, 0.5);"
        "log.push(Host.UI.Tween.IsTweening(g), g.TweenColor(new Host.Engine.Color(0, 0, 1, 1), 1) instanceof Host.UI.Tweener,"
        " new Host.UI.Component().TweenColor(new Host.Engine.Color(0, 0, 1, 1), 1));");
    // 15 frames are half of the 0.5 s move, so x is halfway from 10 to 30. A plain component gives
    // no colour tween, and that empty result is the trailing comma.
    Frames(15);
    EXPECT_EQ(Eval("[Math.round(g.x), log.slice(-3).join()].join()"), "20,true,true,");
    Run("g.Dispose();");
    // These 0.5 s exceed the 0.25 s that the move had left, so x staying at 20 with no `moved`
    // entry shows that the disposal ended it.
    Frames(30);
    EXPECT_EQ(Eval("[Math.round(g.x), tw.IsActive(), log.includes('moved'), Host.UI.Tween.IsTweening(g)].join()"),
              "20,false,false,false");
    Run("globalThis.g = new Host.UI.Graph(); g.TweenScale(new Host.Engine.Vector2(2, 3), 0.25);"
        "g.TweenValue(0, 1, 0.25).OnUpdate(t => log.push('v' + t.value.x));");
    Frames(15);
    EXPECT_EQ(Eval("[g.scaleX, g.scaleY, log[log.length - 1]].join()"), "2,3,v1");
    // TearDown does not clear these two globals, so the test does it here.
    Run("globalThis.g = null; globalThis.tw = null;");
}

}  // namespace

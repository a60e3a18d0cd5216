/*
 * Starts tweens from script strings, then checks which argument lists the helpers accept, where
 * the tweened values end and in what order the callbacks report. SetUp puts the component `o`, the
 * image `img` and the graph `g` under the UI root, and MakePane adds a scrolling list for the
 * tests that need one. Scripts start the tweens, Frames moves time on, and Check reads values and
 * the shared `log` back as text. A refused call shows up as its error message after a `!`.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/ui/component.h"
#include "runtime/ui/scroll_pane.h"
#include "tests/bindings/game/scene/ui_ex_script_fixture.h"

namespace {

using svctest::EvalCase;

// Scripts tween UI objects, graphs, images and a scroll pane through the game's extension members;
// the tweening package's auto-play default is off (UI tweens run regardless).
class UiTweenExBindingTest : public uiextest::UiExScriptTest {
protected:
    // The AddChild order matters: `o`, `img` and `g` become children 0, 1 and 2 of the root, and
    // MakePane fetches its list as child 3.
    void SetUp() override {
        uiextest::UiExScriptTest::SetUp();
        Run("globalThis.o = new U.Component(); o.SetSize(100, 50); root.AddChild(o);"
            "globalThis.img = new U.Image(); img.SetSize(10, 10); root.AddChild(img);"
            "globalThis.g = new U.Graph(); g.SetSize(10, 10); root.AddChild(g);");
    }
    // A 200 x 100 list of five 100-high boxes, scrolling vertically: sp is its pane (overlap 400).
    void MakePane() {
        // With no gap between lines, five boxes make 5 x 100 = 500 of content in a view 100 high,
        // so posY can run from 0 to 500 - 100 = 400.
        Run("globalThis.l = new U.List(); l.SetSize(200, 100); root.AddChild(l); l.lineGap = 0;"
            "for (let i = 0; i < 5; i++) { const b = new U.Graph(); b.SetSize(200, 100); l.AddChild(b); }");
        auto list = std::static_pointer_cast<ui::Component>(ui::Root::Instance()->GetChildAt(3));
        ASSERT_TRUE(ui::ScrollPane::Setup(*list, ui::ScrollType::Vertical));
        Run("globalThis.sp = l.scrollPane;");
    }
};

// No frame runs in this test, so the table judges what a call returns or throws, not where a tween
// ends.
TEST_F(UiTweenExBindingTest, FormsByCountAndKindsOnAnObject) {
    // TweenResizeEx takes three to five arguments and returns nothing, while the other helpers
    // hand back the tweener. In the forms told apart by count, kinds matter too: null passes in a
    // callback's place, but the 4 in TweenResizeEx(1, 2, 0.1, 4) or the text 'cb' is refused.
    const EvalCase cases[] = {
        {"o.TweenWidth(300, 0.1) instanceof U.Tweener", "true"},
        {"o.TweenResizeEx(1, 2, 0.1)", "undefined"},
        {"o.TweenResizeEx(1, 2, 0.1, null)", "undefined"},
        {"o.TweenResizeEx(1, 2, 0.1, null, null)", "undefined"},
        {"o.TweenResizeEx(1, 2)", "!invalid arguments to TweenResizeEx"},
        {"o.TweenResizeEx(1, 2, 0.1, 4)", "!invalid arguments to TweenResizeEx"},
        {"o.TweenResizeEx(1, 2, 0.1, null, null, null)", "!invalid arguments to TweenResizeEx"},
        {"o.TweenDelayEx(0.1) instanceof U.Tweener", "true"},
        {"o.TweenDelayEx(0.1, null) instanceof U.Tweener", "true"},
        {"o.TweenDelayEx()", "!invalid arguments to TweenDelayEx"},
        {"o.TweenDelayEx('soon')", "!invalid arguments to TweenDelayEx"},
        {"o.TweenMoveEx(1, 2, 0.1) instanceof U.Tweener", "true"},
        {"o.TweenMoveEx(1, 2, 0.1, null) instanceof U.Tweener", "true"},
        {"o.TweenMoveEx(1, 2)", "!invalid arguments to TweenMoveEx"},
        {"o.TweenMoveEx(1, 2, 0.1, null, null)", "!invalid arguments to TweenMoveEx"},
        {"o.TweenScaleEx(1, 1, 0.1) instanceof U.Tweener", "true"},
        {"o.TweenScaleEx(1, 1, 0.1, null) instanceof U.Tweener", "true"},
        {"o.TweenScaleEx(1)", "!invalid arguments to TweenScaleEx"},
        {"o.TweenValueEx(0, 1, 0.1, null) instanceof U.Tweener", "true"},
        {"o.TweenValueEx(0, 1, 0.1, null, null) instanceof U.Tweener", "true"},
        {"o.TweenValueEx(0, 1, 0.1)", "!invalid arguments to TweenValueEx"},
        {"o.TweenValueEx(0, 1, 0.1, 'cb')", "!invalid arguments to TweenValueEx"},
        // One form each: the count is not checked, a missing callback reads as none.
        {"o.TweenMoveXEx(1, 0.1) instanceof U.Tweener", "true"},
        {"o.TweenMoveYEx(2, 0.1) instanceof U.Tweener", "true"},
        {"o.TweenScaleXEx(1, 0.1, null) instanceof U.Tweener", "true"},
        {"o.TweenScaleYEx(1, 0.1) instanceof U.Tweener", "true"},
        {"o.TweenFadeEx(1, 0.1) instanceof U.Tweener", "true"},
        {"o.TweenWidth(300, 0.1, 'extra') instanceof U.Tweener", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // What a UI tween is: the toolkit's, out-quad, tied to its object.
    Check({{"(b => [b.TweenMoveXEx(1, 0.1).ease, U.Tween.IsTweening(b)].join())(new U.Graph())", "6,true"}});
}

// The tweens last 0.1 s and the delay 0.2 s, which gives three places to look: part way after 3
// frames, short tweens done after 8, delay done after 14.
TEST_F(UiTweenExBindingTest, EachFormReachesItsEndAndReports) {
    Run("o.TweenMoveEx(40, 60, 0.1, () => log.push('move'));"
        "o.TweenScaleEx(2, 3, 0.1, () => log.push('scale'));"
        "o.TweenFadeEx(0.25, 0.1, () => log.push('fade'));"
        "o.TweenResizeEx(200, 80, 0.1, () => log.push('size'), (w, h) => log.push('p:' + w + ',' + h));"
        "o.TweenDelayEx(0.2, () => log.push('delay:' + o.x));"
        "o.TweenValueEx(3, 9, 0.1, () => log.push('value'), v => log.push('v:' + v));"
        "img.TweenMoveXEx(7, 0.1, () => log.push('x')); img.TweenMoveYEx(8, 0.1, null);"
        "img.TweenScaleXEx(0.5, 0.1, null); img.TweenScaleYEx(4, 0.1, null);"
        "g.TweenWidth(30, 0.1);");
    Check({{"o.x", "0"}});  // nothing moves inside the call
    Frames(3);
    Check({{"o.x > 0 && o.x < 40", "true"}, {"log.some(e => e.startsWith('p:'))", "true"}});
    Frames(5);
    Check({{"[o.x, o.y, o.scaleX, o.scaleY, o.alpha, o.width, o.height].join()", "40,60,2,3,0.25,200,80"},
           {"[img.x, img.y, img.scaleX, img.scaleY, g.width].join()", "7,8,0.5,4,30"},
           // The last progress report is the end, and comes before the completion.
           {"log.filter(e => e.startsWith('p:')).pop()", "p:200,80"},
           {"log.indexOf('size') === log.lastIndexOf('p:200,80') + 1", "true"},
           {"log.filter(e => e.startsWith('v:')).pop()", "v:9"},
           {"log.indexOf('value') > log.lastIndexOf('v:9')", "true"},
           {"['move', 'scale', 'fade', 'x'].every(e => log.includes(e))", "true"},
           {"log.some(e => e.startsWith('delay'))", "false"}});
    Frames(6);
    // The callback reads o.x when it runs, so the entry shows 40, the end of the move, and not the
    // 0 that x had when the delay was started.
    Check({{"log.filter(e => e.startsWith('delay')).join()", "delay:40"}});
}

TEST_F(UiTweenExBindingTest, ColoursOfImagesAndGraphs) {
    Run("img.color = new E.Color(0, 1, 0, 0.5);"
        "globalThis.tw = img.TweenColorEx(255, 0, 0, 0.1, () => log.push('red'));"
        "g.color = new E.Color(1, 1, 1, 1); g.TweenColorEx(new E.Color(0, 0, 1, 0.5), 0.1);");
    // The last row is accepted and starts a second tween on the same image. It heads for the same
    // red and has no callback, so the end colour holds and `log` gets a single 'red'.
    Check({{"tw instanceof U.Tweener", "true"},
           {"img.TweenColorEx(255, 0, 0)", "!invalid arguments to TweenColorEx"},
           {"img.TweenColorEx(255, 0, 0, 0.1, null, 1)", "!invalid arguments to TweenColorEx"},
           {"img.TweenColorEx(255, 0, 0, 0.1, null) instanceof U.Tweener", "true"}});
    Frames(8);
    Check({{"(c => [c.r, c.g, c.b, c.a].join())(img.color)", "1,0,0,1"},  // opaque, though it was half
           {"(c => [c.r, c.g, c.b, c.a].join())(g.color)", "0,0,1,0.5"},
           {"log.join()", "red"}});
    // Components given as integers pass through unclamped.
    Run("img.TweenColorEx(510, 0, 0, 0.05);");
    // 510 / 255 = 2, so red ends above 1.
    Frames(5);
    Check({{"img.color.r", "2"}});
}

TEST_F(UiTweenExBindingTest, ScrollPaneFollowsTheTweenAndReportsWhatItHolds) {
    MakePane();
    Run("globalThis.tw = sp.TweenPosYEx(300, 0.1, () => log.push('done'), y => log.push(y));");
    Frames(3);
    Check({{"tw instanceof U.Tweener", "true"},
           {"sp.posY > 0 && sp.posY < 300", "true"},
           {"log[log.length - 1] == sp.posY", "true"},
           // The content moved with it: the second box (at 100 in the content) is posY higher.
           {"Math.round(l.GetChildAt(1).LocalToRoot(new E.Vector2(0, 0)).y + sp.posY)", "100"}});
    Frames(5);
    Check({{"sp.posY", "300"}, {"log.slice(-2).join()", "300,done"}});
    // Past the end: the pane keeps its own limit and reports it.
    Run("log.length = 0; sp.TweenPosYEx(1000, 0.05, null, y => log.push(y));");
    Frames(5);
    // The target 1000 is beyond the 400 the pane can scroll, so the position stops at 400. The
    // report gives that held value; the raw tween value would read 1000.
    Check({{"[sp.posY, log[log.length - 1]].join()", "400,400"}});
}

// Disposing a receiver stops its tweens before they write again: no writes, no reports, no completion.
TEST_F(UiTweenExBindingTest, DisposedReceiversTakeNoMoreWrites) {
    MakePane();
    Run("img.color = new E.Color(1, 1, 1, 1);"
        "o.TweenMoveEx(100, 0, 0.2, () => log.push('move'));"
        "o.TweenWidth(400, 0.2);"
        "o.TweenResizeEx(300, 300, 0.2, () => log.push('size'), () => log.push('p'));"
        "o.TweenValueEx(0, 1, 0.2, () => log.push('value'), () => log.push('v'));"
        "o.TweenDelayEx(0.2, () => log.push('delay'));"
        "img.TweenColorEx(0, 0, 0, 0.2, () => log.push('img'));"
        "g.TweenColorEx(new E.Color(0, 0, 0, 1), 0.2);"
        "sp.TweenPosYEx(300, 0.2, () => log.push('pane'), () => log.push('y'));");
    // Three frames are well short of 0.2 s, so the disposal below meets tweens that are still
    // running.
    Frames(3);
    // Disposing, clearing the log and noting the values happen in one script with no frame between
    // them, so a later entry or change could only come from a tween that outlived its receiver.
    // The pane goes through its list: `l` is disposed, not `sp`.
    Run("o.Dispose(); img.Dispose(); g.Dispose(); l.Dispose(); log.length = 0;"
        "globalThis.seen = [o.x, o.width, o.height, img.color.r, g.color.r, sp.posY].join();");
    Frames(20);
    Check({{"log.join()", ""}, {"[o.x, o.width, o.height, img.color.r, g.color.r, sp.posY].join() === seen", "true"}});
    // New tweens on disposed receivers do nothing either.
    Run("o.TweenMoveEx(5, 5, 0.05, () => log.push('late')); sp.TweenPosYEx(0, 0.05, () => log.push('late'), null);");
    Frames(10);
    // `seen` is joined text with o.x as its first item, so that item is turned back into a number
    // for the strict comparison.
    Check({{"log.join()", ""}, {"o.x === Number(seen.split(',')[0])", "true"}});
}

}  // namespace

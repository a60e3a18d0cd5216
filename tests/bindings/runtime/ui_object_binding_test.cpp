/*
 * Checks the object tree, coordinates, events, groups, injected touches and painting mode through
 * scripts. The content scale of 1.5 separates root coordinates, in design pixels, from stage
 * coordinates, so a mix-up of the two shows in the numbers. Clicks are injected in C++ or by the
 * script itself and taken by the next frame; handlers write to `log`, whose order shows how an
 * event travelled.
 */
#include <gtest/gtest.h>

#include "bindings/runtime/ui/ui_object_wraps.h"
#include "tests/bindings/runtime/ui_script_fixture.h"

namespace {

// Scripts build and drive UI objects on a 900 x 1600 screen at a content scale of 1.5.
class UiObjectBindingTest : public uiscripttest::UiScriptTest {
protected:
    void SetUp() override {
        StartUi(900, 1600);
        // Matching by width gives 900 / 600 = 1.5; the height ratio of 1600 / 1000 = 1.6 plays no
        // part. Click has this 1.5 written into it, so the two must change together.
        ui::Root::SetContentScale(600, 1000, ui::ScreenMatchMode::MatchWidth);
    }
    // Clicks at a root point (design pixels) and lets the frame take it.
    void Click(float x, float y) {
        // Root point (10, 20) becomes stage point (15, 30), which is what the touch handlers log.
        ui::Stage::Instance().Click(ui::Stage::StageToScreen({x * 1.5f, y * 1.5f}));
        Frames(1);
    }
};

TEST_F(UiObjectBindingTest, ObjectsTreeAndCoordinates) {
    Run("globalThis.a = new U.Component(); a.name = 'panel'; a.SetXY(100, 50); a.SetSize(300, 200);"
        "root.AddChild(a);"
        "globalThis.b = new U.Image(); b.name = 'icon'; b.x = 10; b.y = 20; b.width = 30; b.height = 40;"
        "a.AddChild(b); b.data = { tag: 7 };");
    // b at (10, 20) inside a at (100, 50) puts its origin at (110, 70) on the root and at 1.5
    // times that, (165, 105), on the stage. The point (5, 5) in b is (15, 25) in a. With null as
    // the target, TransformRect gives root coordinates.
    Check({{"[a.numChildren, a.GetChild('icon') === b, a.GetChildAt(0).name, b.parent.name].join()", "1,true,icon,panel"},
           {"[b instanceof U.Object, b instanceof U.EventDispatcher, a instanceof U.Component].join()", "true,true,true"},
           {"(p => [p.x, p.y].join())(b.LocalToRoot(new E.Vector2(0, 0)))", "110,70"},
           {"(p => [p.x, p.y].join())(b.LocalToGlobal(new E.Vector2(0, 0)))", "165,105"},
           {"(p => [p.x, p.y].join())(b.TransformPoint(new E.Vector2(5, 5), a))", "15,25"},
           {"(r => [r.x, r.y, r.width, r.height].join())(b.TransformRect(new E.Rect(0, 0, 30, 40), null))",
            "110,70,30,40"},
           {"[b.data.tag, b.onStage, root.width, U.Root.contentScaleFactor].join()", "7,true,600,1.5"},
           {"b.displayObject.sceneObject.layer", "5"},
           {"(t => [t.text = '金币', t.fontSize = 30, t.text, t.fontSize].join())(new U.TextField())", "金币,30,金币,30"},
           {"(g => { g.DrawEllipse(10, 20, 1, E.Color.black ?? new E.Color(0, 0, 0, 1), new E.Color(0, 1, 0, 1));"
            " return [g.shapeType, g.width, g.color.g].join(); })(new U.Graph())",
            "2,10,1"}});
    Run("b.sortingOrder = 3; b.visible = false; b.alpha = 4; a.SetChildIndex(b, 0); a.RemoveChild(b);");
    // Taken out of the tree, b keeps its sorting order and visibility, and the alpha of 4 was
    // limited to 1. Adding root to its own child a is refused with null, as it would close a loop.
    Check({{"[b.parent, b.onStage, b.sortingOrder, b.visible, b.alpha].join()", ",false,3,false,1"},
           {"a.AddChild(root) === null", "true"}});
    // Disposing takes a off the root, and the later write to x is ignored, so x still reads 100.
    Run("a.Dispose(); a.x = 5;");
    Check({{"[a.isDisposed, a.x, root.numChildren].join()", "true,100,0"}});
}

TEST_F(UiObjectBindingTest, ScriptHandlersBubbleStopAndComeOff) {
    // The same function f sits on both the button and the panel, and logs who handles the event
    // (sender) against where it started (initiator).
    Run("globalThis.a = new U.Component(); a.name = 'panel'; a.SetSize(300, 300); root.AddChild(a);"
        "globalThis.b = new U.Graph(); b.name = 'button'; b.SetSize(100, 100); a.AddChild(b);"
        "globalThis.f = c => log.push(c.sender.name + ':' + c.type + ':' + c.initiator.name);"
        "b.onClick.Add(f); a.onClick.Add(f);"
        "a.onClick.AddCapture(c => log.push('capture'));"
        "b.onTouchBegin.Add(c => log.push('begin ' + c.inputEvent.x + ',' + c.inputEvent.y + ' #' + c.inputEvent.touchId));");
    // The panel's capture listener runs before the button's handler although it belongs to the
    // parent; the event then bubbles from button to panel.
    Click(10, 20);
    EXPECT_EQ(Eval("log.join('|')"), "begin 15,30 #0|capture|button:onClick:button|panel:onClick:button");
    // This handler is added after f on the button, so f still logs there; what is cut off is the
    // bubbling to the panel.
    Run("log.length = 0; b.onClick.Add(c => c.StopPropagation());");
    Click(10, 20);
    EXPECT_EQ(Eval("log.join('|')"), "begin 15,30 #0|capture|button:onClick:button");
    Run("log.length = 0; b.onClick.Clear(); a.onClick.Remove(f);");
    Click(10, 20);
    EXPECT_EQ(Eval("log.join('|')"), "begin 15,30 #0|capture");
    // Clear emptied the button's listeners, but Remove(f) left the panel's capture listener, so
    // the panel's event is not empty.
    EXPECT_EQ(Eval("[b.onClick.isEmpty, a.onClick.isEmpty].join()"), "true,false");
    // Dispatcher-level listeners by type, and the stage's own events.
    Run("log.length = 0; U.Stage.inst.onClick.Add(c => log.push('stage ' + (c.sender === U.Stage.inst)));"
        "b.AddEventListener('onClick', f); root.touchable = false;");
    // With root not touchable, the first click reaches nothing but the stage's own listener. The
    // second passes through the tree again and ends at the stage.
    Click(10, 20);
    Run("root.touchable = true;");
    Click(10, 20);
    EXPECT_EQ(Eval("log.join('|')"), "stage true|begin 15,30 #0|capture|button:onClick:button|stage true");
    // The result is the number of listeners removed.
    EXPECT_EQ(Eval("b.RemoveEventListener('onClick', f)"), "1");
}

// A script puts a graph in a group: the group hides, moves and shields it; leaving shows it again.
TEST_F(UiObjectBindingTest, AGroupActsOnTheMembersAScriptGivesIt) {
    // The helper f hit-tests b at its own point (10, 10), converted anew on each call, so it
    // follows b when the group moves.
    Run("globalThis.a = new U.Component(); a.SetSize(300, 300); root.AddChild(a);"
        "globalThis.b = new U.Graph(); b.SetSize(100, 100); a.AddChild(b);"
        "globalThis.c = new U.Group(); a.AddChild(c); b.group = c;"
        "globalThis.f = () => U.Stage.inst.HitTest(b.LocalToGlobal(new E.Vector2(10, 10))) === b;");
    Check({{"[b.group === c, f()].join()", "true,true"}});
    // Hiding the group switches off b's scene object but leaves b.visible true: the group's state
    // is kept apart from the member's own flags.
    Run("c.visible = false;");
    Check({{"[b.visible, b.displayObject.sceneObject.activeSelf, f()].join()", "true,false,false"}});
    // Moving the group by (20, 10) carries b along, while b keeps its own touchable and alpha
    // values even though it can no longer be hit.
    Run("c.visible = true; c.touchable = false; c.SetXY(20, 10); c.alpha = 0.5;");
    Check({{"[b.touchable, f(), b.x, b.y, b.alpha].join()", "true,false,20,10,1"}});
    Run("b.group = null; c.visible = false;");
    Check({{"[b.group, b.displayObject.sceneObject.activeSelf, f()].join()", ",true,true"}});
}

TEST_F(UiObjectBindingTest, StageInjectionHitTestAndPainting) {
    // Graph a covers 150 to 225 on the stage, so the press at 180 hits it. The move to 600 is far
    // outside and still reaches a, because its begin handler captured the touch. The injected
    // steps queue up and are delivered in the next frame.
    Run("globalThis.a = new U.Graph(); a.SetXY(100, 100); a.SetSize(50, 50); root.AddChild(a);"
        "a.onTouchBegin.Add(c => c.CaptureTouch());"
        "a.onTouchMove.Add(c => log.push('move ' + c.inputEvent.x));"
        "a.onTouchEnd.Add(c => log.push('end'));"
        "const s = U.Stage.inst; const p = U.Stage.StageToScreen(new E.Vector2(180, 180));"
        "s.BeginTouch(1, p); log.push(String(s.HitTest(new E.Vector2(180, 180)) === a));"
        "s.MoveTouch(1, new E.Vector2(600, 600)); s.EndTouch(1);");
    Frames(1);
    EXPECT_EQ(Eval("log.join('|')"), "true|move 600|end");
    Run("log.length = 0; const d = a.displayObject; d.onPaint.Add(() => log.push('paint'));"
        "d.EnterPaintingMode(2048, 10, 10, 10, 10);");
    // One paint is raised per frame while the mode is on, so two frames log two.
    Frames(2);
    EXPECT_EQ(Eval("[log.join('|'), a.displayObject.paintingMode].join()"), "paint|paint,true");
    // Leaving takes the same number, 2048, that the mode was entered with. The following frame
    // adds no paint.
    Run("a.displayObject.LeavePaintingMode(2048);");
    Frames(1);
    EXPECT_EQ(Eval("[log.length, a.displayObject.paintingMode].join()"), "2,false");
}

}  // namespace

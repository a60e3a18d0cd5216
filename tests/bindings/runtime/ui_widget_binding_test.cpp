/*
 * Checks buttons, progress bars, lists and scroll panes by building them in script, touching them
 * from C++ and reading back their properties and the events they logged. Positions are chosen from
 * the sizes the scripts set, with y counted down from the top of the screen, and At turns them
 * into stage points. Movement needs frames: tweens, animated scrolling and the bounce after a drag
 * are given enough of them to come to rest before a result is read.
 */
#include <gtest/gtest.h>

#include "bindings/runtime/ui/ui_widget_wraps.h"
#include "tests/bindings/runtime/ui_script_fixture.h"

namespace {

// Scripts build buttons, bars, lists and scroll panes on a 1000 x 1000 screen at content scale 1 and
// drive them by injected touches and frames.
class UiWidgetBindingTest : public uiscripttest::UiScriptTest {
protected:
    void SetUp() override {
        StartUi(1000, 1000);
        // The callback kinds the engine owner declares for lists.
        env->UsingAction<int, ui::Object*>();
        env->UsingFunc<std::string, int>();
        // `box` makes a white rectangle that gives the widgets an area of known size; a missing
        // name becomes an empty one.
        Run("globalThis.box = (w, h, name) => { const g = new U.Graph(); g.name = name ?? '';"
            "  g.DrawRect(w, h, 0, new Host.Engine.Color(1, 1, 1, 1), new Host.Engine.Color(1, 1, 1, 1)); return g; };");
    }
    // A drag from (x, y0) to (x, y1) in `steps` frames, released at the end.
    static void Drag(float x, float y0, float y1, int steps) {
        // A frame follows each touch event, so the stage sees a path and not a jump. Drag(100, 20,
        // 90, 5) moves 14 a frame, through 34, 48, 62 and 76 to 90.
        auto& stage = ui::Stage::Instance();
        stage.BeginTouch(0, At(x, y0));
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            stage.MoveTouch(0, At(x, y0 + (y1 - y0) * i / steps));
            Frames(1);
        }
        stage.EndTouch(0);
        Frames(1);
    }
};

TEST_F(UiWidgetBindingTest, ButtonsClickAndToggleUnderTouches) {
    // The 'title' child is added before Attach, and b.title then reads and writes the text of that
    // child. It takes no touches itself.
    Run("globalThis.b = new U.Button(); b.SetXY(100, 100); b.SetSize(200, 60); b.AddChild(box(200, 60));"
        "const t = new U.TextField(); t.name = 'title'; t.touchable = false; b.AddChild(t); b.Attach();"
        "root.AddChild(b); b.title = '开始'; b.mode = 1;"
        "b.onClick.Add(c => log.push('click:' + c.sender.name + ':' + b.selected));"
        "b.onChanged.Add(() => log.push('changed')); b.name = 'start';");
    Tap(150, 120);
    Tap(500, 500);  // elsewhere
    // Mode 1 toggles: the selection flips and onChanged runs before onClick, which therefore sees
    // `selected` as true. An unknown mode such as 7 is ignored and the old one stays.
    Check({{"log.join()", "changed,click:start:true"},
           {"[b.title, b.GetChild('title').text, b.selected, b.mode].join()", "开始,开始,true,1"},
           {"(b.mode = 7, b.mode)", "1"},
           {"b instanceof U.Component", "true"}});
    // FireClick goes the same way as a touch, so it toggles the button off and raises both events
    // again.
    Run("b.FireClick(); b.mode = 0;");
    Check({{"log.join()", "changed,click:start:true,changed,click:start:false"}, {"b.selected", "false"}});
}

TEST_F(UiWidgetBindingTest, ProgressBarsShowValuesAndTween) {
    Run("globalThis.p = new U.ProgressBar(); p.SetSize(200, 20); const bar = box(200, 20, 'bar'); p.AddChild(bar);"
        "const t = new U.TextField(); t.name = 'title'; p.AddChild(t); p.Attach(); root.AddChild(p);"
        "p.max = 200; p.value = 50; p.titleType = 1;");
    // The bar's full width of 200 is scaled by 50 / 200, which gives 50; title type 1 shows the
    // value and the maximum.
    Check({{"[p.value, p.max, p.min, p.GetChild('bar').width, p.GetChild('title').text].join()", "50,200,0,50,50/200"}});
    Run("p.TweenValue(200, 0.5).OnComplete(() => log.push('full'));");
    // 40 frames are 0.67 s, more than the 0.5 s the tween takes.
    Frames(40);
    Check({{"[p.value, p.GetChild('bar').width, log.join()].join()", "200,200,full"}});
}

TEST_F(UiWidgetBindingTest, ListsRenderItemsAndReportClickedItems) {
    Run("globalThis.l = new U.List(); l.SetSize(200, 100); root.AddChild(l); l.lineGap = 10;"
        "for (let i = 0; i < 3; i++) { const it = new U.Button(); it.SetSize(200, 40); it.AddChild(box(200, 40));"
        "  it.mode = 2; l.AddChild(it); }"
        "l.itemRenderer = (i, o) => { o.name = 'row' + i; log.push(i); };"
        "l.onClickItem.Add(c => log.push('item:' + c.data.name + ':' + (c.sender === l)));");
    // The count already is 3, but setting it still runs the renderer for each item, which gives
    // the rows the names the click reports.
    Run("l.numItems = 3;");
    // Rows of 40 with a gap of 10 start at y 0, 50 and 100, so y = 60 hits row 1.
    Tap(100, 60);
    Check({{"log.join()", "0,1,2,item:row1:true"},
           {"[l.numItems, l.selectedIndex, l.GetChildAt(2).y].join()", "3,1,100"},
           {"(s => [s.Count, s.get(0)].join())(l.GetSelection())", "1,1"},
           {"(l.selectionMode = 3, l.selectedIndex = -1, l.selectedIndex)", "-1"}});
    // Two rows and one gap make a height of 40 + 10 + 40 = 90. Once row 0 goes to the pool, the
    // rows left move up and the first starts at 0 again.
    Run("l.ResizeToFit(2); l.RemoveChildToPoolAt(0);");
    Check({{"[l.height, l.numItems, l.GetChildAt(0).y].join()", "90,2,0"}});
}

TEST_F(UiWidgetBindingTest, ScrollPanesMoveByScriptsAndDrags) {
    Run("globalThis.l = new U.List(); l.SetSize(200, 100); root.AddChild(l); l.lineGap = 0;"
        "for (let i = 0; i < 5; i++) l.AddChild(box(200, 100));");
    // A list made to scroll the way a package description makes it.
    ASSERT_TRUE(ui::ScrollPane::Setup(*std::static_pointer_cast<ui::Component>(ui::Root::Instance()->GetChildAt(0)),
                                      ui::ScrollType::Vertical));
    // The pane is fetched after Setup, which is what gives the list one.
    Run("globalThis.sp = l.scrollPane;"
        "sp.onScrollEnd.Add(() => log.push('end:' + Math.round(sp.posY)));"
        "sp.onPullDownRelease.Add(() => log.push('pull'));");
    // Five boxes of 100 in a view of 100 leave 500 - 100 = 400 to scroll, so 1000 is clamped to
    // 400 and half way is 200.
    Check({{"[sp.viewHeight, sp.contentHeight, sp.owner === l, sp.isBottomMost].join()", "100,500,true,false"},
           {"(sp.posY = 1000, sp.posY)", "400"},
           {"(sp.percY = 0.5, sp.posY)", "200"},
           {"(sp.SetPosY(0), sp.isDragged)", "false"}});
    Run("sp.SetPosY(300, true);");
    // The animated scroll has to finish before the drag starts, or "end:300" would not be the
    // first entry.
    Frames(40);
    Drag(100, 20, 90, 5);  // the content follows the finger down, then runs on
    Frames(40);
    Check({{"log[0]", "end:300"}, {"sp.posY < 300", "true"}});
    Run("sp.posY = 0; log.length = 0;");
    // At position 0 the same drag pulls the content past its top; on release the pane reports the
    // pull, then returns to 0 and reports the end.
    Drag(100, 20, 90, 5);  // a pull beyond the top
    Frames(40);
    Check({{"log.join()", "pull,end:0"}, {"sp.posY", "0"}});
    // Child 3 starts at 3 x 100 = 300. The scroll is not animated, so the position can be read
    // without a frame.
    Run("sp.ScrollToView(l.GetChildAt(3), false, true); sp.bouncebackEffect = false;");
    Check({{"sp.posY", "300"}, {"sp.IsChildInView(l.GetChildAt(0))", "false"}, {"sp.bouncebackEffect", "false"}});
}

}  // namespace

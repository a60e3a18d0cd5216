/*
 * Runs scripts against sliders, scroll bars, movie clips, relations and frame-spread builds, and
 * checks what they report. C++ injects touches and steps frames, while script handlers append to
 * the shared `log` array, which is then read back as joined text by Check. Objects kept on
 * globalThis carry over from one Run to the next inside a test, so later snippets depend on the
 * state that earlier ones left behind. Panes and clips come from a package registered anew for
 * each test.
 */
#include <gtest/gtest.h>

#include "runtime/ui/async_creation_helper.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "tests/bindings/runtime/ui_script_fixture.h"
#include "tests/runtime/ui/bar_clip_fixture.h"
#include "tests/runtime/ui/package_fixture.h"

namespace {

// Scripts drive sliders, scroll bars, movie clips, relations and builds over frames on a 1000 x 1000
// screen at content scale 1, by injected touches and frames.
class UiBarClipBindingTest : public uiscripttest::UiScriptTest {
protected:
    // The package list and the factory are emptied before the fixture package goes in, so nothing
    // registered by an earlier test can be found. The global `box` is defined last; it draws a
    // filled rectangle, adds it to the given parent and returns it.
    void SetUp() override {
        StartUi(1000, 1000);
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        atlas = ui::testing::BarClipAtlas();
        ui::Package::AddPackage(ui::testing::BytesOf(ui::testing::BarClipDescription()), "", ui::testing::BarClipLoader(atlas));
        Run("globalThis.box = (parent, x, y, w, h, name) => { const g = new U.Graph(); g.name = name; g.SetXY(x, y);"
            "  g.DrawRect(w, h, 0, new Host.Engine.Color(1, 1, 1, 1), new Host.Engine.Color(1, 1, 1, 1));"
            "  parent.AddChild(g); return g; };");
    }
    // Queued builds are cancelled before the packages they would build from are removed.
    void ResetKinds() override {
        ui::AsyncCreationHelper::CancelAll();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
    }
    // Press, move and release each get a frame of their own, so the handlers see three separate
    // steps. Touch id 0 is used throughout.
    static void Drag(float x0, float y0, float x1, float y1) {
        auto& stage = ui::Stage::Instance();
        stage.BeginTouch(0, At(x0, y0));
        Frames(1);
        stage.MoveTouch(0, At(x1, y1));
        Frames(1);
        stage.EndTouch(0);
        Frames(1);
    }
    // Created in SetUp and passed to the package loader; the fixture holds its own reference for
    // the length of the test.
    engine::Ref<engine::Texture2D> atlas;
};

TEST_F(UiBarClipBindingTest, SlidersAreDraggedAndReportChanges) {
    Run("globalThis.s = new U.Slider(); s.SetXY(100, 100); s.SetSize(200, 20);"
        "box(s, 0, 0, 200, 20, 'bar').SetSize(200, 20); box(s, 190, -5, 20, 30, 'grip').SetSize(20, 30);"
        "s.Attach(); root.AddChild(s); s.max = 10; s.value = 5; s.wholeNumbers = true;"
        "s.onChanged.Add(() => log.push('v' + s.value)); s.onGripTouchEnd.Add(() => log.push('end'));");
    // At value 5 of 10 the grip sits at 190 - 100 = 90 inside the slider, 190 to 210 on screen, so
    // a press at 200 lands on it. Moving 60 of the bar's 200 pixels adds 0.3 to 0.5, giving 0.8
    // and so value 8, with the grip at 190 - 40 = 150.
    Drag(200, 110, 260, 110);
    // Setting NaN leaves the old value of 8 in place.
    Check({{"log.join()", "v8,end"},
           {"[s.value, s.percent, s.GetChild('grip').x, s.isDragging].join()", "8,0.8,150,false"},
           {"(s.value = Number.NaN, s.value)", "8"},
           {"s instanceof U.Component", "true"}});
    // With changeOnClick off, a click on the bar away from the grip changes no value and logs
    // nothing, so the log keeps its two entries.
    Run("s.changeOnClick = false; s.reverse = true;");
    ui::Stage::Instance().Click(At(150, 110));
    Frames(1);
    Check({{"[s.value, s.reverse, log.length].join()", "8,true,2"}});
}

TEST_F(UiBarClipBindingTest, ScrollBarsAndMarginsOfPanesBuiltFromPackages) {
    auto panel = ui::ObjectFactory::CreateObjectFromURL("ui://BC/Panel");
    ui::Root::Instance()->AddChild(panel);
    Run("const rows = root.GetChildAt(0).GetChild('rows'); globalThis.b = rows.scrollPane.vtScrollBar;"
        "globalThis.c = rows.scrollPane;");
    Frames(1);  // the rows measured
    // The entries run in order: percY = 1 moves the pane, and the bar's scrollPerc is read back to
    // show that it followed.
    Check({{"[b.vertical, b.displayPerc, b.scrollPerc, b.GetChild('grip').height].join()", "true,0.5,0,100"},
           {"(m => [m.left, m.top, m.right, m.bottom].join())(c.margin)", "10,10,10,10"},
           {"(c.percY = 1, b.scrollPerc)", "1"},
           {"b.scrollPane === c", "true"}});
    Run("const m = new U.Margin(); m.left = 4; globalThis.a = m;");
    Check({{"[a.left, a.top].join()", "4,0"}});
    // Scripts may give a pane a bar of their own; the old one goes.
    Run("const old = b; const nb = new U.ScrollBar(); nb.SetSize(10, 50); c.vtScrollBar = nb;"
        "log.push(old.isDisposed, c.vtScrollBar === nb);");
    Check({{"log.join()", "true,true"}});
}

TEST_F(UiBarClipBindingTest, MovieClipsPlayRangesAndReportTheirEnd) {
    auto clip = ui::ObjectFactory::CreateObjectFromURL("ui://BC/coin");
    ui::Root::Instance()->AddChild(clip);
    // Plays frames 0 to 1 once, so the end handler finds the clip resting on frame 1.
    Run("globalThis.c = root.GetChildAt(0); c.onPlayEnd.Add(() => log.push('end:' + c.frame));"
        "c.PlayRange(0, 1, 1);");
    Check({{"[c instanceof U.MovieClip, c.frameCount, c.frame, c.playing].join()", "true,4,0,true"},
           {"[c.clip.interval, c.clip.repeatDelay, c.clip.swing].join()", "0.125,0.25,false"}});
    Frames(24);  // 0.4 s: frames of 0.125 and 0.25
    Check({{"log.join()", "end:1"}, {"c.playing", "false"}});
    // PlayRange without arguments starts again over the clip. Advance(0.5) uses 0.125 s for frame
    // 0, 0.25 s for frame 1 and 0.125 s for frame 2, which lands on frame 3. A negative time scale
    // reads back as 0.
    Run("c.clip.swing = true; c.PlayRange(); c.Advance(0.5); log.push(c.frame);"
        "c.timeScale = -1; log.push(c.timeScale); c.Dispose(); c.frame = 3; log.push(c.frame);");
    Check({{"log.join()", "end:1,3,0,3"}});
}

TEST_F(UiBarClipBindingTest, RelationsFromScriptsAndBuildsOverFrames) {
    // Widening p by 100 takes b from 100 to 200, and moving a by 20 takes it to 220. Once the
    // relation to a is removed, a.x = 0 leaves b at 220. The relation to root is refused, as root
    // is neither b's parent nor its sibling, and the one to p keeps the set non-empty until
    // ClearAll.
    Run("globalThis.p = new U.Component(); p.SetSize(300, 200); root.AddChild(p);"
        "globalThis.a = box(p, 10, 10, 50, 50, 'a'); a.SetSize(50, 50);"
        "globalThis.b = box(p, 100, 10, 50, 50, 'b'); b.SetSize(50, 50);"
        "log.push(b.AddRelation(p, 6), b.AddRelation(a, 0), b.AddRelation(root, 0));"
        "p.width = 400; a.x = 30; log.push(b.x, b.relations.Contains(a));"
        "b.RemoveRelation(a, 0); a.x = 0; log.push(b.x, b.relations.isEmpty); b.relations.ClearAll();"
        "log.push(b.relations.isEmpty);");
    Check({{"log.join()", "true,true,false,220,true,220,false,true"}});

    // With a budget of 0 the panel cannot be finished in a single frame, which is why the log
    // still holds just the pending count of 2 after the first one.
    ui::AsyncCreationHelper::SetFrameBudget(0);
    Run("log.length = 0; U.AsyncCreationHelper.frameBudget = 0;"
        "U.AsyncCreationHelper.CreateObject('ui://BC/Panel', o => { globalThis.built = o; log.push('built'); });"
        "U.AsyncCreationHelper.CreateObject('ui://BC/None', o => log.push('none:' + o));"
        "log.push(U.AsyncCreationHelper.pending);");
    Frames(1);
    Check({{"log.join()", "2"}});
    // The callbacks come in the order of the requests, and the unknown URL still gets its
    // callback, with null.
    Frames(30);
    Check({{"log.join()", "2,built,none:null"}, {"built.GetChild('coin').frame", "2"}});
    // The budget is static and neither SetUp nor ResetKinds in this class restores it, so the test
    // puts it back for those that follow.
    ui::AsyncCreationHelper::SetFrameBudget(0.002f);
}

}  // namespace

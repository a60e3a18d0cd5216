/*
 * Checks drawing, mesh builders, filters, blend modes, hit areas and gestures from scripts. Shapes
 * and builders are judged by their vertex counts and by hit tests rather than by rendered pixels.
 * Within one Check the entries often change the same object, so their order matters. Gestures are
 * driven by touches injected from C++ with frames in between, and the order of their events is
 * read from `log`.
 */
#include <gtest/gtest.h>

#include "bindings/runtime/ui/ui_render_wraps.h"
#include "runtime/ui/render/blend_mode.h"
#include "runtime/ui/render/material_manager.h"
#include "runtime/ui/statistics.h"
#include "tests/bindings/runtime/ui_script_fixture.h"

namespace {

// Scripts draw shapes, filter and blend objects, build meshes, give hit areas and recognise gestures
// on a 1000 x 1000 screen at content scale 1.
class UiRenderBindingTest : public uiscripttest::UiScriptTest {
protected:
    void SetUp() override {
        StartUi(1000, 1000);
        ui::Statistics::Reset();
        ui::MaterialManager::Reset();
        // The global `list` builds a float list from its arguments: the first one creates it and
        // the rest are appended, so it needs at least one value.
        Run("globalThis.list = (...v) => { const l = Host.Tovik.ListHelper.CreateFloat(v[0]); v.slice(1).forEach(x => l.Add(x)); return l; };"
            "globalThis.white = new E.Color(1, 1, 1, 1); globalThis.black = new E.Color(0, 0, 0, 1);");
    }
    // Blend mode overrides are static, and one test here sets one, so they are undone between
    // tests.
    void ResetKinds() override { ui::BlendModeUtils::Reset(); }
};

TEST_F(UiRenderBindingTest, GraphsDrawEveryShapeKindAndTestHitsOnIt) {
    // A right triangle with its long side from (100, 0) to (0, 100). The point (10, 10) is inside
    // it, while (90, 90) lies in the bounding square but beyond that side.
    Run("globalThis.g = new U.Graph(); root.AddChild(g);"
        "g.DrawPolygon(100, 100, list(0, 0, 100, 0, 0, 100), white);");
    // The entries redraw one graph in turn, so each shape replaces the one before it. The regular
    // polygon with distances passes four of them for its four sides. Arguments of the wrong kind
    // come back as an error text.
    Check({{"g.shapeType", "3"},
           {"g.displayObject instanceof U.ShapeDisplay", "true"},
           {"g.displayObject.kind", "3"},
           {"g.HitTestShape(new E.Vector2(10, 10))", "true"},
           {"g.HitTestShape(new E.Vector2(90, 90))", "false"},
           {"(g.DrawRoundRect(50, 20, 1, black, white, 5, 5, 5, 5), [g.shapeType, g.width, g.height].join())", "5,50,20"},
           {"(g.DrawRegularPolygon(60, 60, 2, black, white, 5), g.shapeType)", "4"},
           {"(g.DrawRegularPolygon(60, 60, 2, black, white, 4, 45, list(1, 0.5, 1, 0.5)), g.displayObject.graphics.vertexCount > 0)", "true"},
           {"(g.Clear(), g.displayObject.isEmpty)", "true"},
           {"g.DrawPolygon(1, 2, 3)", "!invalid arguments to DrawPolygon"}});
    // The shape display object draws lines too.
    Run("g.displayObject.DrawLine(list(0, 0, 50, 50, 100, 0), 4, black);");
    // Two vertices for each of the line's three points.
    Check({{"g.displayObject.kind", "6"}, {"g.displayObject.graphics.vertexCount", "6"}});
}

TEST_F(UiRenderBindingTest, MeshBuildersFillVertexBuffersAndGraphicsDrawThem) {
    // With a line width of 0 the builder emits just the fill: one quad of 4 vertices and 2
    // triangles, sized by the buffer's contentRect.
    Run("globalThis.vb = new U.VertexBuffer(); vb.contentRect = new E.Rect(0, 0, 100, 50);"
        "globalThis.m = new U.RectMesh(); m.lineWidth = 0; m.fillColor = new E.Color(1, 0, 0, 1); m.OnPopulateMesh(vb);");
    Check({{"[vb.vertexCount, vb.triangleCount].join()", "4,2"},
           {"vb.GetColor(0).r", "1"},
           {"m.HitTest(new E.Rect(0, 0, 10, 10), new E.Vector2(5, 5))", "true"},
           {"(m.fillColor = null, m.fillColor)", "null"}});
    // Adding the composite to itself is refused, so it holds two elements. A 2 x 2 plane alone has
    // 9 vertices; more than that shows that the ellipse was built too. Points are x, y pairs, so
    // three points make six floats, and a width curve from (0, 1) to (1, 0) gives 0.5 at the
    // middle. The buffer is cleared before each further build so that its counts belong to that
    // build.
    Run("const c = new U.CompositeMesh(); const e = new U.EllipseMesh(); e.endDegreee = 180; c.AddElement(e);"
        "const p = new U.PlaneMesh(); p.gridX = 2; p.gridY = 2; c.AddElement(p); c.AddElement(c);"
        "vb.Clear(); vb.contentRect = new E.Rect(0, 0, 100, 50); c.OnPopulateMesh(vb);"
        "globalThis.count = [c.elementCount, vb.vertexCount > 9].join();"
        "const line = new U.LineMesh(); line.points = list(0, 0, 10, 0, 20, 0); line.lineWidthCurve = list(0, 1, 1, 0);"
        "globalThis.widths = [line.points.Count, line.WidthAt(0.5)].join();"
        "const path = new Host.UI.Path(); path.Create(new Host.UI.PathPoint(new E.Vector3(0, 0, 0)),"
        " new Host.UI.PathPoint(new E.Vector3(90, 0, 0))); const traced = new U.LineMesh();"
        "traced.SetPath(path); traced.pointDensity = 4; vb.Clear(); traced.OnPopulateMesh(vb);"
        "globalThis.tracedCount = vb.vertexCount; traced.SetPath(null); vb.Clear(); traced.OnPopulateMesh(vb);"
        "globalThis.untraced = vb.vertexCount;"
        "const poly = new U.RegularPolygonMesh(); poly.sides = 5; poly.distances = list(1, 1, 0.5);"
        "globalThis.dist = poly.distances.Count;");
    // The traced line has 8 vertices, two for each of four points along the path. Without a path
    // it builds nothing.
    Check({{"count", "2,true"}, {"widths", "6,0.5"}, {"dist", "3"}, {"[tracedCount, untraced].join()", "8,0"}});

    // A graphics takes a builder as its mesh factory and rebuilds when told.
    Run("globalThis.g = new U.Graph(); g.SetSize(40, 40); root.AddChild(g); const gr = g.displayObject.graphics;"
        "const fill = new U.FillAmountMesh(); fill.method = 1; fill.amount = 0.5; gr.meshFactory = fill;"
        "globalThis.before = gr.vertexCount; fill.amount = 1; globalThis.stale = gr.meshDirty; gr.SetMeshDirty();"
        "globalThis.dirty = gr.meshDirty; globalThis.after = gr.vertexCount;");
    // Changing the builder's amount does not mark the graphics dirty, so `stale` is false; the
    // owner has to call SetMeshDirty. The vertex count is 4 for both amounts because each fill is
    // a single quad.
    Check({{"[before, stale, dirty, after].join()", "4,false,true,4"},
           {"g.displayObject.graphics.meshFactory instanceof U.FillAmountMesh", "true"}});
}

TEST_F(UiRenderBindingTest, FiltersBlendModesAndMaterialsReachTheirObjects) {
    Run("globalThis.g = new U.Graph(); g.DrawRect(10, 10, 0, black, white); root.AddChild(g);"
        "globalThis.f = new U.ColorFilter(); f.AdjustBrightness(0.5); f.Invert(); g.filter = f;");
    // A list of 2 values is not the 20 a matrix needs, so the assignment is ignored and -1 stays.
    // Giving g another filter detaches f, whose target is null at the end, and painting mode lasts
    // for as long as a filter is set.
    Check({{"g.filter === f", "true"},
           {"f.target === g", "true"},
           {"f.matrix.Count", "20"},
           {"f.matrix.get(0)", "-1"},
           {"(f.matrix = list(1, 2), f.matrix.get(0))", "-1"},
           {"(f.Reset(), f.matrix.get(0))", "1"},
           {"(g.filter = new U.BlurFilter(), g.filter.blurSize)", "1"},
           {"g.displayObject.paintingMode", "true"},
           {"(g.filter = null, [f.target, g.displayObject.paintingMode].join())", ",false"}});
    Run("g.displayObject.graphics.blendMode = 2;");
    // Mode 10 accepts an override and mode 0 refuses it. Reading the factors of mode 10 afterwards
    // shows the value just set.
    Check({{"U.BlendModeUtils.Factors(3).get(0)", "6"},
           {"U.BlendModeUtils.Override(10, 1, 1)", "true"},
           {"U.BlendModeUtils.Override(0, 1, 1)", "false"},
           {"U.BlendModeUtils.Factors(10).get(1)", "1"},
           {"g.displayObject.graphics.blendMode", "2"},
           {"U.MaterialManager.GetFor(null).GetMaterial(1).shader.name", "UI/Image"},
           {"U.ShaderSettings.grayedKeyword", "GRAYED"},
           {"U.RenderSupport.supportsRenderTextures", "true"},
           {"U.RenderSupport.maxTextureSize", "4096"}});
}

TEST_F(UiRenderBindingTest, HitAreasAndStageFactsAreScriptVisible) {
    // The hit area replaces the drawn 100 x 100 rectangle for touches: just its lower right
    // quarter, from 50 to 100 both ways, responds.
    Run("globalThis.g = new U.Graph(); g.DrawRect(100, 100, 0, black, white); root.AddChild(g);"
        "g.hitArea = new U.RectHitTest(new E.Rect(50, 50, 50, 50));"
        "g.onClick.Add(() => log.push('click'));");
    // This point is inside the drawing but outside the hit area, so it must log nothing. The click
    // at (70, 70) is the one that counts.
    ui::Stage::Instance().Click(At(20, 20));
    Frames(1);
    ui::Stage::Instance().Click(At(70, 70));
    // Together with the frame above this makes three, which the frameCount check below relies on.
    Frames(2);
    Check({{"log.join()", "click"},
           {"g.hitArea instanceof U.RectHitTest", "true"},
           {"U.Statistics.touchTarget === g", "true"},
           {"U.Statistics.objectCount >= 2", "true"},
           {"U.StageEngine.inst.frameCount >= 3", "true"},
           {"U.UpdateContext.current.rendererCount", "1"},
           {"[U.StageCamera.layer, U.StageCamera.main instanceof E.Camera].join()", "5,true"},
           {"U.CaptureCamera.inst instanceof E.Camera", "true"},
           {"U.HitTestContext.screenPoint.x", "70"},
           {"(g.hitArea = null, g.hitArea)", "null"},
           {"new U.PixelHitTest(null, 0, 0, 8, 4).sourceHeight", "4"},
           {"U.Painter.Paint(g, 0, 1).width", "100"}});
}

TEST_F(UiRenderBindingTest, GesturesRaiseTheirEventsOnTheGestureItself) {
    // Two gestures share one graph, so a single touch feeds both the long press and the swipe.
    Run("globalThis.g = new U.Graph(); g.DrawRect(500, 500, 0, black, white); root.AddChild(g);"
        "globalThis.sw = new U.SwipeGesture(g); sw.actionDistance = 100;"
        "sw.onBegin.Add(c => log.push('begin:' + (c.sender === sw)));"
        "sw.onMove.Add(() => log.push('move:' + sw.delta.x));"
        "sw.onAction.Add(() => log.push('action:' + sw.position.x));"
        "sw.onEnd.Add(() => log.push('end'));"
        "globalThis.lp = new U.LongPressGesture(g); lp.trigger = 0.2; lp.once = true;"
        "lp.onBegin.Add(() => log.push('hold'));");
    auto& stage = ui::Stage::Instance();
    stage.BeginTouch(0, At(100, 100));
    // 20 frames are 0.33 s without movement, past the long press trigger of 0.2 s, so `hold` is
    // logged before the swipe begins.
    Frames(20);
    stage.MoveTouch(0, At(150, 100));
    Frames(1);
    // delta is counted from the previous move: 150 - 100 = 50 for the first and 250 - 150 = 100
    // for this one.
    stage.MoveTouch(0, At(250, 100));
    Frames(1);
    // The travel from 100 to 250 is 150, above the action distance of 100, so the release raises
    // the action, and does so after the end event. The logged position.x is that travel, not the
    // stage coordinate.
    stage.EndTouch(0);
    Frames(1);
    // A gesture may be made with a null host, and its host then reads back as null.
    Check({{"log.join()", "hold,begin:true,move:50,move:100,end,action:150"},
           {"[sw.host === g, sw.enabled, sw.active].join()", "true,true,false"},
           {"(sw.enabled = false, sw.enabled)", "false"},
           {"new U.PinchGesture(null).host", "null"},
           {"new U.RotationGesture(root).host === root", "true"}});
}

}  // namespace

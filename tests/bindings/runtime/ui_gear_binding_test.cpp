/*
 * Exercises packages, gears, the object factory, settings, content scaling, translations, timers,
 * eases and paths from scripts. Package bytes reach scripts through the global `bytes`, and a test
 * that needs the package registers it itself before building from it. Selecting a controller page
 * drives the gears, and stepped frames drive tweens and timers. Errors thrown by the runtime come
 * back from Eval as text, which the tests compare by its beginning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/content_scaler.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/root.h"
#include "runtime/ui/settings.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/timers.h"
#include "runtime/ui/translation_helper.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

// A package "S" with a panel: a controller "c" (a, b), a box with an xy gear and a display gear, and
// a text.
constexpr const char* Description = R"({"name": "S", "id": "s01", "items": [
  {"id": "p", "name": "Panel", "type": 1, "size": [300, 300],
   "controllers": [{"name": "c", "pages": ["a", "b"]}],
   "children": [
     {"kind": "graph", "name": "box", "width": 10, "height": 10,
      "gears": [{"kind": "xy", "controller": "c", "pages": [1], "values": [[50, 60]], "tween": true, "duration": 0.5},
                {"kind": "display", "controller": "c", "pages": [0]}]},
     {"kind": "text", "name": "hi", "text": "hello"}]}]})";

// The fixture has no fields of its own: what the tests change lives in the script environment and
// in the runtime's static state, so SetUp and TearDown both have to reset that state.
class UiGearBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::Screen::SetSize(1000, 2000);
        ui::Root::Reset();
        ui::Stage::Reset();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        // Going through a string leaves out the literal's closing zero, so the byte array holds
        // the JSON text and nothing after it.
        const std::string text = Description;
        script::SetGlobal(*env, "bytes", std::vector<std::uint8_t>(text.begin(), text.end()));
        Run("globalThis.log = [];");
    }
    // Script references are dropped first, while the environment still exists to run the snippet,
    // and the base TearDown goes last. Settings, the scaler, translations and timers are reset
    // because tests here change them and they would otherwise carry over.
    void TearDown() override {
        Run("globalThis.log = null; globalThis.p = null; globalThis.g = null; globalThis.f = null;");
        ui::Timers::Reset();
        ui::TranslationHelper::Clear();
        ui::Settings::Reset();
        ui::ContentScaler::Reset();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        ui::Root::Reset();
        ui::Stage::Reset();
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
    // Steps of 1/60 s, so 30 frames make 0.5 s and 15 make 0.25 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(1.0f / 60);
    }
};

TEST_F(UiGearBindingTest, ScriptsRegisterPackagesBuildObjectsAndDriveTheirGears) {
    // The first entry registers the package and keeps it as `pkg`, which the later ones need.
    // Asking for item 5 of a package with one item gives null, seen as an empty field in the
    // joined text.
    Check({
        {"(globalThis.pkg = Host.UI.Package.AddPackage(bytes)).name + '/' + pkg.id + '/' + pkg.GetItemCount()", "S/s01/1"},
        {"Host.UI.Package.GetByName('S') === Host.UI.Package.GetById('s01')", "true"},
        {"[pkg.GetItemAt(0).url, pkg.GetItem('p').name, pkg.GetItemByName('Panel').type, pkg.GetItemAt(0).width,"
         " pkg.GetItemAt(5), Host.UI.Package.GetItemURL('S', 'Panel'), Host.UI.Package.GetPackageCount()].join()",
         "ui://S/Panel,Panel,1,300,,ui://S/Panel,1"},
    });
    // Three zero bytes are not JSON, so AddPackage throws.
    EXPECT_TRUE(StartsWith(Eval("Host.UI.Package.AddPackage(new ArrayBuffer(3))"), "!c# exception:UI package description is not valid JSON"));
    // The error goes on past its first words; the registry is unchanged.
    EXPECT_EQ(Eval("Host.UI.Package.GetPackageCount()"), "1");

    // Keeps the built panel, its box, its controller and the position gear as globals for the
    // snippets that follow. Gear 0 of the box is the display gear and gear 1 the position gear.
    Run("globalThis.p = pkg.CreateObject('Panel'); Host.UI.Root.inst.AddChild(p);"
        "globalThis.box = p.GetChild('box'); globalThis.c = p.GetController('c');"
        "globalThis.g = box.GetGear(1);");
    // The description sets the tween and its 0.5 s but no ease, so easeType 6 is the default. Page
    // b has the stored x of 50, while the gear's default is the x of 0 that the box was built
    // with.
    Check({
        {"[g instanceof Host.UI.PositionGear, g instanceof Host.UI.Gear, g.index, g.canTween, g.controller === c].join()",
         "true,true,1,true,true"},
        {"[g.tweenConfig.tween, g.tweenConfig.duration, g.tweenConfig.easeType].join()", "true,0.5,6"},
        {"[box.GetGear(0) instanceof Host.UI.DisplayGear, box.GetGear(0).connected, box.GetGear(0).pageCount].join()",
         "true,true,1"},
        {"[g.GetValue(c.GetPageId(1)).x, g.GetDefault().x].join()", "50,0"},
    });
    // An index out of range throws, unlike an out-of-range package item, which gives null.
    EXPECT_TRUE(StartsWith(Eval("box.GetGear(10)"), "!c# exception:gear index 10 is not 0 to 9"));
    Run("c.selectedIndex = 1;");
    // The display gear lists just the first page, so it is disconnected on page b. The box's own
    // visible flag still reads true: the gear keeps its result in `connected` and does not write
    // to the flag.
    EXPECT_EQ(Eval("[box.visible, box.GetGear(0).connected].join()"), "true,false");
    // One frame more than the 30 that fill the 0.5 s tween, so the box has arrived at the stored
    // 50, 60.
    Frames(31);
    EXPECT_EQ(Eval("[box.x, box.y].join()"), "50,60");
    // A value a script sets for a page, and a tween turned off.
    Run("g.tweenConfig.tween = false; g.SetValue(c.GetPageId(0), new Host.Engine.Vector2(7, 8)); c.selectedIndex = 0;");
    // No frame is stepped here: with the tween off, the gear places the box as soon as the page
    // changes.
    EXPECT_EQ(Eval("[box.x, box.y].join()"), "7,8");
    // Text, look and the second display gear made by scripts on an object without them.
    Run("const hi = p.GetChild('hi'); const t = hi.GetGear(6); t.controller = c; t.SetValue(c.GetPageId(1), 'bye');"
        "const look = hi.GetGear(3); look.controller = c; look.SetValue(c.GetPageId(1), 0.25, 90, true, false);"
        "const d2 = hi.GetGear(8); d2.controller = c; d2.AddPage(c.GetPageId(0)); d2.condition = 1;"
        "c.selectedIndex = 1;"
        "log.push(hi.text, hi.alpha, hi.rotation, hi.grayed, hi.touchable, look.GetAlpha(c.GetPageId(0)), d2 instanceof Host.UI.DisplayGear);");
    // The values were set for page b, so they show once it is selected. The alpha of 1 read for
    // page a is the one the text had before, not the 0.25 given to page b.
    EXPECT_EQ(Eval("log.join()"), "bye,0.25,90,true,false,1,true");

    // Removing the package: its objects stay, new ones cannot be made.
    Check({
        {"[Host.UI.Package.RemovePackage('S'), pkg.removed, pkg.CreateObject('Panel'), Host.UI.Package.CreateObjectFromURL('ui://S/Panel')].join()",
         "true,true,,"},
        {"p.GetChild('box') === box", "true"},
    });
    // A gear of a disposed object is no gear; its setters do nothing.
    Run("box.Dispose(); g.controller = null;");
    EXPECT_EQ(Eval("box.GetGear(1)"), "null");
}

// Later entries depend on what earlier ones set. In the scaling part, the 1000 x 2000 screen
// against a 500 x 500 design gives 1000 / 500 = 2 in match mode 0 and 2000 / 500 = 4 in mode 2; a
// new setting is put into effect by ApplyChange.
TEST_F(UiGearBindingTest, FactoryExtensionsSettingsScalerAndTranslations) {
    Run("Host.UI.Package.AddPackage(bytes);"
        "Host.UI.ObjectFactory.SetPackageItemExtension('ui://S/Panel', () => { log.push('made'); const c = new Host.UI.Component(); c.name = 'mine'; return c; });"
        "globalThis.p = Host.UI.ObjectFactory.CreateObjectFromURL('ui://S/Panel');"
        "log.push(p.name, p.numChildren, Host.UI.ObjectFactory.NewObject('graph') instanceof Host.UI.Graph,"
        "  Host.UI.ObjectFactory.NewObject('nothing'));"
        // A creator that makes no component is refused: the item's own kind is built.
        "Host.UI.ObjectFactory.SetPackageItemExtension('ui://S/Panel', () => new Host.UI.Graph());"
        "log.push(Host.UI.ObjectFactory.CreateObject('S', 'Panel') instanceof Host.UI.Component);"
        "Host.UI.ObjectFactory.SetPackageItemExtension('ui://S/Panel', null);"
        "const own = Host.UI.ObjectFactory.CreateObject('S', 'Panel'); log.push(own.name + ':' + own.numChildren);");
    // The creator's component keeps its name `mine` and still receives the panel's two children.
    // NewObject gives null for an unknown kind, seen as the empty field. After the extension is
    // set to null the panel is built without a creator: no second `made`, no name, two children.
    EXPECT_EQ(Eval("log.join()"), "made,mine,2,true,,true,:2");

    Check({
        {"(Host.UI.Settings.buttonSound = 'ui://S/click', Host.UI.Settings.buttonSound)", "ui://S/click"},
        {"(Host.UI.Settings.modalLayerColor = new Host.Engine.Color(0, 0, 0, 0.75), Host.UI.Settings.modalLayerColor.a)", "0.75"},
        {"[Host.UI.Settings.clickDragSensitivity, Host.UI.Settings.bringWindowToFrontOnClick, Host.UI.Settings.comboBoxVisibleItemCount].join()",
         "2,true,10"},
        {"(Host.UI.Settings.defaultFont = 'main', Host.UI.Settings.defaultFont)", "main"},
        {"(Host.UI.Settings.loaderErrorSign = 'ui://S/x', Host.UI.Settings.loaderErrorSign)", "ui://S/x"},
    });
    // Read from C++ to show that the script's assignment reached the runtime's own static setting.
    EXPECT_EQ(ui::Settings::ButtonSound, "ui://S/click");

    // Screen 1000 x 2000: scaled to a 500 x 500 design by width or height, then a constant 3.
    Check({
        {"(Host.UI.ContentScaler.designResolutionX = 500, Host.UI.ContentScaler.designResolutionY = 500,"
         " Host.UI.ContentScaler.screenMatchMode = 0, Host.UI.ContentScaler.ApplyChange(), Host.UI.ContentScaler.scaleFactor)", "2"},
        {"(Host.UI.ContentScaler.screenMatchMode = 2, Host.UI.ContentScaler.ApplyChange(), Host.UI.Root.contentScaleFactor)", "4"},
        {"(Host.UI.ContentScaler.scaleMode = 0, Host.UI.ContentScaler.constantScaleFactor = 3, Host.UI.ContentScaler.ApplyChange(),"
         " Host.UI.ContentScaler.scaleFactor)", "3"},
    });
    // A constant scale of 0 is refused with an exception when it is applied.
    EXPECT_TRUE(StartsWith(Eval("(Host.UI.ContentScaler.constantScaleFactor = 0, Host.UI.ContentScaler.ApplyChange())"),
                           "!c# exception:a constant content scale must be a number above 0, got 0.000000"));
    // The refused change leaves the factor last applied, 3, in force.
    EXPECT_EQ(Eval("Host.UI.ContentScaler.scaleFactor"), "3");

    // The table is loaded before the panel is built, and the new text object comes out translated.
    // The key p/hi joins the item's id and the child's name. A key that is not in the table gives
    // an empty field.
    Check({
        {"(Host.UI.TranslationHelper.LoadFromXML('<translation><package name=\"S\"><text key=\"p/hi\">你好</text></package></translation>'),"
         " Host.UI.TranslationHelper.count)", "1"},
        {"Host.UI.ObjectFactory.CreateObject('S', 'Panel').GetChild('hi').text", "你好"},
        {"[Host.UI.TranslationHelper.Get('S', 'p/hi'), Host.UI.TranslationHelper.Get('S', 'nope')].join()", "你好,"},
    });
    EXPECT_TRUE(StartsWith(Eval("Host.UI.TranslationHelper.LoadFromXML('<oops')"),
                           "!c# exception:translation table: line 1: <oops> where <translation> belongs"));
}

TEST_F(UiGearBindingTest, TimersEasesAndPaths) {
    // Three timers are pending: f twice at 0.1 s with 7 as its argument, one deferred call, and u
    // on each update. Exists goes by the function itself, so a new arrow function is not found. On
    // its second call u removes itself from inside its own callback, which the timers must allow
    // for.
    Run("globalThis.f = (p) => log.push('f' + p);"
        "Host.UI.Timers.Add(0.1, 2, f, 7);"
        "Host.UI.Timers.CallLater(() => log.push('later'));"
        "let n = 0; globalThis.u = () => { log.push('u'); if (++n === 2) Host.UI.Timers.Remove(u); };"
        "Host.UI.Timers.AddUpdate(u);"
        "log.push(Host.UI.Timers.Exists(f), Host.UI.Timers.Exists(() => 0), Host.UI.Timers.count);");
    EXPECT_EQ(Eval("log.join()"), "true,false,3");
    // One frame is enough for the deferred call and the first update, but far short of f's 0.1 s.
    Frames(1);
    EXPECT_EQ(Eval("log.slice(3).join()"), "later,u");
    // That makes 21 frames, or 0.35 s: past both calls of f at about 0.1 and 0.2 s, and past u's
    // second call. Nothing is left pending afterwards.
    Frames(20);
    EXPECT_EQ(Eval("log.slice(3).join()"), "later,u,u,f7,f7");
    EXPECT_EQ(Eval("[Host.UI.Timers.Exists(f), Host.UI.Timers.count].join()"), "false,0");
    // Adding the same function again restarts it; removing it stops it.
    Run("Host.UI.Timers.Add(0.05, 0, f, 'x');");
    EXPECT_EQ(Eval("Host.UI.Timers.count"), "1");
    // Four frames are about 0.067 s, so a 0.05 s timer fires once and is not yet due again.
    Frames(4);
    Run("Host.UI.Timers.Remove(f);");
    // A timer still running would fire again within these 0.167 s; the count of one shows that it
    // was removed. Its repeat count of 0 sets no end.
    Frames(10);
    EXPECT_EQ(Eval("[log.filter(x => x === 'fx').length, Host.UI.Timers.Exists(f)].join()"), "1,false");

    // The entries reuse one path. Two points in the same place give length 0. From (0, 0) to (30,
    // 40) the length is 50 with its middle at (15, 20), and going on to (30, 90) adds another 50.
    // An ease without a curve returns its input, here 0.3 widened from float to double. The last
    // curve climbs from (0, 0) to (0.5, 1), so at 0.25 it stands at 0.5.
    Check({
        {"(globalThis.path = new Host.UI.Path(), path.Create(new Host.UI.PathPoint(new Host.Engine.Vector3(0, 0, 0)),"
         " Host.UI.PathPoint.Of(new Host.Engine.Vector3(0, 0, 0), 3)), path.length)", "0"},
        {"(path.Create(Host.UI.PathPoint.Of(new Host.Engine.Vector3(0, 0, 0), 3), new Host.UI.PathPoint(new Host.Engine.Vector3(30, 40, 0))),"
         " [path.length, path.segmentCount, path.GetPointAt(0.5).x, path.GetPointAt(0.5).y].join())", "50,1,15,20"},
        {"(path.AddPoint(new Host.UI.PathPoint(new Host.Engine.Vector3(30, 90, 0))), [Math.round(path.length), path.pointCount].join())",
         "100,3"},
        {"(globalThis.ease = new Host.UI.CustomEase(), ease.Evaluate(0.3))", "0.30000001192092896"},
        {"(path.Create(Host.UI.PathPoint.Of(new Host.Engine.Vector3(0, 0, 0), 3), Host.UI.PathPoint.Of(new Host.Engine.Vector3(0.5, 1, 0), 3),"
         " Host.UI.PathPoint.Of(new Host.Engine.Vector3(1, 1, 0), 3)), ease.Create(path), Math.round(ease.Evaluate(0.25) * 100))", "50"},
    });
    // The path has three points, so the refused one would have had index 3, counted from 0.
    EXPECT_TRUE(StartsWith(Eval("path.AddPoint(new Host.UI.PathPoint(new Host.Engine.Vector3(NaN, 0, 0)))"),
                           "!c# exception:path point 3 has a coordinate that is not a finite number up to 1e7"));
    // A tween eased by the curve: at a quarter of its time it has gone half the way.
    Run("globalThis.tw = ease.ApplyTo(Host.UI.Tween.To(0, 100, 1));");
    // 15 frames are a quarter of the 1 s tween, which the curve maps to half, so the value is near
    // 50. Dividing by 10 before rounding accepts anything from 45 up to just under 55.
    Frames(15);
    EXPECT_EQ(Eval("Math.round(tw.value.x / 10)"), "5");
}

}  // namespace

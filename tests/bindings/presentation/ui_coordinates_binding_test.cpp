/*
 * Checks, from script, the arithmetic that carries a point between world space, the screen, the UI
 * root and the UI-game space, together with the argument checking of the bound members. SetUp
 * fixes the screen, content scale and camera, so each expected number can be worked out by hand.
 * The tests evaluate expressions against the globals made there and compare the results as text.
 * Screen, root, stage and main camera are shared static state, so TearDown puts them back for the
 * next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scene/ui_game.h"
#include "host/js_engine.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

// Scripts convert between the scene and the UI through the transform's, the UI object's, the 3D
// vector's and the input event's bindings, on a 900 x 1600 screen at content scale 1.5. The game
// camera (the script engine's main camera) is orthographic, 100 screen pixels a world unit, at the
// world origin; a 200 x 100 box sits at the root's top-left corner and a UIGame bridge exists.
class UiCoordinatesBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::Screen::SetSize(900, 1600);
        ui::Root::Reset();
        ui::Stage::Reset();
        Game::UIGame::Reset();
        // The scale is screen width over design width, 900 / 600 = 1.5. Matching the height would
        // give 1600 / 1000 = 1.6 and change the UI coordinates expected below.
        ui::Root::SetContentScale(600, 1000, ui::ScreenMatchMode::MatchWidth);
        auto camera = engine::SceneObject::Create("Main Camera");
        camera->GetTransform()->SetPosition({0, 0, -10});
        Tovik::JsEngine::MainCamera = camera->AddComponent<engine::Camera>();
        Tovik::JsEngine::MainCamera->SetOrthographic(true);
        // The size is half the view height, so 16 units span the 1600-pixel screen. That gives 100
        // pixels a unit and a view 9 units wide.
        Tovik::JsEngine::MainCamera->SetOrthographicSize(8);
        engine::SceneObject::Create("bridge")->AddComponent<Game::UIGame>();
        // The formatting helpers round to three decimals before joining with commas, so float
        // noise from the conversions does not upset the exact text comparisons: 683.33331 reads as
        // 683.333.
        Run("globalThis.U = Host.UI; globalThis.E = Host.Engine; globalThis.G = Host.Game;"
            "globalThis.root = U.Root.inst;"
            "globalThis.box = new U.Graph(); box.SetSize(200, 100); root.AddChild(box);"
            "globalThis.t = new E.SceneObject('thing').transform;"
            "globalThis.xy = p => [p.x, p.y].map(v => Math.round(v * 1000) / 1000).join();"
            "globalThis.xyz = p => [p.x, p.y, p.z].map(v => Math.round(v * 1000) / 1000).join();"
            "globalThis.rect = r => [r.x, r.y, r.width, r.height].map(v => Math.round(v * 1000) / 1000).join();");
    }
    void TearDown() override {
        // Some of these globals are set by a single test; assigning null to the others is
        // harmless, so one line serves the whole fixture.
        Run("globalThis.root = globalThis.box = globalThis.t = globalThis.h = globalThis.star = globalThis.seen = null;");
        Tovik::JsEngine::MainCamera = {};
        Game::UIGame::Reset();
        ui::Root::Reset();
        ui::Stage::Reset();
        engine::Player::Reset();
        svctest::ServicesScriptTest::TearDown();
    }
};

TEST_F(UiCoordinatesBindingTest, TransformOperationsAreMethodsOfTheTransform) {
    Run("t.localPosition = new E.Vector3(1, 2, 3);");
    // The rows run in order on the same transform, and each starts from what the last one left.
    // SetLocalXY keeps z at 3, SetLocalZ then keeps 7 and 8, and SetLocalScaleXY keeps the z scale
    // of 2 set by the row before it. LookCamera with distance 2 moves the transform in front of a
    // camera at z -5, to -3.
    Check({{"(t.SetLocalXY(7, 8), xyz(t.localPosition))", "7,8,3"},
           {"(t.SetLocalZ(-1), xyz(t.localPosition))", "7,8,-1"},
           {"(t.SetLocalPosition(1, 2, 3), xyz(t.localPosition))", "1,2,3"},
           {"(t.SetLocalXYZ(4, 5, 6), xyz(t.localPosition))", "4,5,6"},
           {"(t.SetPosition(1, 1, 1), t.SetGlobalZ(9), xyz(t.position))", "1,1,9"},
           {"(t.SetLocalScale(2), xyz(t.localScale))", "2,2,2"},
           {"(t.SetLocalScaleXY(3, 4), xyz(t.localScale))", "3,4,2"},
           {"(t.SetLocalEulerAngle(0, 0, 30), t.SetLocalEulerAngleZ(60), xyz(t.localEulerAngles))", "0,0,60"},
           {"(t.SetLocalRotation(0, 0, 0, 1), t.RotateXYZ(0, 0, 90), xyz(t.localEulerAngles))", "0,0,90"},
           {"(t.SetRotation(0, 0, 0, 1), xyz(t.eulerAngles))", "0,0,0"},
           {"(c => (c.SetPosition(0, 0, -5), t.LookCamera(c, 2), xyz(t.position)))(new E.SceneObject('c').transform)",
            "0,0,-3"},
           // Single forms are called unchecked, as every single-signature member is.
           {"t.SetLocalXY(1, 2, 3, 4)", "undefined"}});
}

TEST_F(UiCoordinatesBindingTest, SceneToUiFromTransformsAndPoints) {
    // World (1.5, -2.25) is screen (600, 575): root (400, 683.333), UI-game (4, -6.833).
    Run("t.SetPosition(1.5, -2.25, 0);");
    // Screen y counts up from the bottom: 800 - 225 = 575. UI y counts down from the top: (1600 -
    // 575) / 1.5 = 683.333, and x is 600 / 1.5 = 400. UI-game coordinates are the root's divided
    // by 100 with y negated, and the centred form adds the centre (3, -5.333). A world size of 3 x
    // 1.5 is 300 x 150 pixels or 200 x 100 UI units, laid around the point, so its corner is (300,
    // 633.333).
    Check({{"xy(t.ToUIRoot())", "400,683.333"},
           {"xy(t.ToUILocal(box))", "400,683.333"},
           {"rect(t.ToUIRectLocal(new E.Vector2(0, 0), 0, 0, box))", "400,683.333,0,0"},
           {"rect(t.ToUIRectLocal(new E.Vector2(0, 0), 3, 1.5, box))", "300,633.333,200,100"},
           {"xy(box.ToUILocal(new E.Vector3(1.5, -2.25, 0)))", "400,683.333"},
           {"xy(t.ToUIGame())", "4,-6.833"},
           {"xy(t.ToUIGameCenter())", "7,-12.167"},
           {"xy(new E.Vector3(1.5, -2.25, 0).ToUIGame())", "4,-6.833"},
           {"xy(G.UIGameEx.WorldToUIGame(new E.Vector3(1.5, -2.25, 0)))", "4,-6.833"}});
}

// Covers the overloads and the way back to the world. Without arguments the box's centre is
// converted, and arguments are offsets from it in UI units with y down: 100 units are 150 pixels
// or 1.5 world units, so (100, 100) moves (-3, 7.25) to (-1.5, 5.75). The rectangle is given by
// its lower left corner, half of 3 x 1.5 away from the centre. ToUIGame with two numbers converts
// them alone, and a further `true` adds the centre: 0.1 + 1 = 1.1 and -0.2 - 0.5 = -0.7.
TEST_F(UiCoordinatesBindingTest, UiToSceneWithTheFormsOfEachMember) {
    // The box's centre (100, 50) is screen (150, 1525): world (-3, 7.25).
    Check({{"xy(box.ToGameGlobal())", "-3,7.25"},
           {"xy(box.ToGameGlobal(0, 0))", "-3,7.25"},
           {"xy(box.ToGameGlobal(100, 100))", "-1.5,5.75"},
           {"box.ToGameGlobal(1)", "!invalid arguments to ToGameGlobal"},
           {"box.ToGameGlobal(1, 2, 3)", "!invalid arguments to ToGameGlobal"},
           {"box.ToGameGlobal('a', 'b')", "!invalid arguments to ToGameGlobal"},
           {"rect(box.ToGameGlobalRect())", "-4.5,6.5,3,1.5"},
           {"(t.SetPosition(-4, 7, 0), xy(box.ToGameLocal(t)))", "1,0.25"},
           {"xy(box.ToUIRoot())", "100,50"},
           {"xy(box.ToUIGame())", "1,-0.5"},
           {"xy(box.ToUIGame(10, 20))", "0.1,-0.2"},
           {"xy(box.ToUIGame(10, 20, true))", "1.1,-0.7"},
           {"box.ToUIGame(10)", "!invalid arguments to ToUIGame"},
           {"box.ToUIGame(10, 20, 'yes')", "!invalid arguments to ToUIGame"},
           {"box.ToUIGame(1, 2, true, 4)", "!invalid arguments to ToUIGame"},
           {"xy(box.CenterLocalToGlobal())", "150,75"}});
}

TEST_F(UiCoordinatesBindingTest, InputEventsConvertWhereTheTouchWas) {
    Run("box.onClick.Add(c => { globalThis.seen = xy(c.inputEvent.ToUIGame()); });");
    // Stage (150, 75) is root (100, 50) at scale 1.5, the middle of the box, so the handler should
    // see (1, -0.5).
    ui::Stage::Instance().Click(ui::Stage::StageToScreen({150, 75}));
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(Eval("seen"), "1,-0.5");
}

TEST_F(UiCoordinatesBindingTest, TheBridgeForScripts) {
    const std::string json = R"({"objects": [{"name": "Star", "transform": {"position": [0.5, -1, 7]}}]})";
    auto star = engine::AuthoredData::LoadTemplate({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()},
                                                   "star.template");
    script::SetGlobal(*env, "star", star);
    // The centre is half the root's size over 100: 600 / 2 / 100 = 3 and 1066.667 / 2 / 100 =
    // 5.333, with y negated. The optional number replaces the local z with its negative: the
    // template's 7 becomes -2 for an argument of 2, while x and y stay. The SetParentToUIGame(4)
    // row relies on the (1, 2, 3) set by the row before it.
    Check({{"G.UIGame.Root === G.UIGame.Root && G.UIGame.Root.sceneObject.name", "UIGame"},
           {"xyz(G.UIGame.Center)", "3,-5.333,0"},
           {"new G.UIGame().sceneObject", "null"},
           {"new G.UIGameEx()", "!invalid arguments to Game.UIGameEx constructor"},
           {"(c => [c.name, c.transform.parent === G.UIGame.Root, xyz(c.transform.localPosition)].join())"
            "(G.UIGameEx.InstantiateUIGame(star))",
            "Star,true,0.5,-1,7"},
           {"xyz(G.UIGameEx.InstantiateUIGame(star, 2).transform.localPosition)", "0.5,-1,-2"},
           {"G.UIGameEx.InstantiateUIGame(1, 2)", "!invalid arguments to InstantiateUIGame"},
           {"G.UIGameEx.InstantiateUIGame()", "!invalid arguments to InstantiateUIGame"},
           {"G.UIGameEx.InstantiateUIGame(star, 1, 2)", "!invalid arguments to InstantiateUIGame"},
           {"(t.localPosition = new E.Vector3(1, 2, 3), t.SetParentToUIGame(),"
            " [t.parent === G.UIGame.Root, xyz(t.localPosition)].join())",
            "true,1,2,3"},
           {"(t.SetParentToUIGame(4), xyz(t.localPosition))", "1,2,-4"},
           {"t.SetParentToUIGame('x')", "!invalid arguments to SetParentToUIGame"},
           {"t.SetParentToUIGame(1, 2)", "!invalid arguments to SetParentToUIGame"}});
    // The address form is tried for text; the object form takes undefined and fails in the engine.
    EXPECT_TRUE(StartsWith(Eval("G.UIGameEx.InstantiateUIGame('a', 1)"), "!c# exception:")) << Eval("G.UIGameEx.InstantiateUIGame('a', 1)");
    EXPECT_TRUE(StartsWith(Eval("G.UIGameEx.InstantiateUIGame(undefined, 1)"), "!c# exception:"));
}

// The highlight puts its node into painting mode. Once the node leaves its parent, the highlight
// is disposed and the painting mode ends, so the order inside the last row matters.
TEST_F(UiCoordinatesBindingTest, AHighlightIsAnImageMadeFromItsNode) {
    Check({{"(globalThis.h = new Host.Tovik.HighlightNode(box), h instanceof U.Image)", "true"},
           {"box.displayObject.paintingMode", "true"},
           {"(root.AddChild(h), box.RemoveFromParent(), [h.isDisposed, box.displayObject.paintingMode].join())",
            "true,false"}});
}

TEST_F(UiCoordinatesBindingTest, MissingGameCameraReachesTheScriptAsAnError) {
    // Clearing the shared camera after SetUp leaves the rest of the scene intact, so the missing
    // camera alone explains the error in both directions of conversion.
    Tovik::JsEngine::MainCamera = {};
    EXPECT_TRUE(StartsWith(Eval("t.ToUIRoot()"), "!c# exception:there is no game camera"));
    EXPECT_TRUE(StartsWith(Eval("box.ToGameGlobal()"), "!c# exception:there is no game camera"));
}

}  // namespace

/*
 * Checks the bridge between the UI and the game world: adding a UIGame component makes a root
 * under the UI root, and UIGameEx converts UI objects, input events and world points into that
 * root's local units or hangs scene objects under it. The main fixture sets a fixed screen,
 * content scale and game camera so that expected values can be worked out by hand. One test reads
 * pixels back from a rendered picture. Further tests cover how Camera2D picks its orthographic
 * size and how a template is instantiated by its address.
 */
#include "game/scene/ui_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/camera_2d.h"
#include "game/scene/ui_game_ex.h"
#include "host/core/tovik_exception.h"
#include "presentation/extensions/scene_ui_cameras.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/stage_camera.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace {

using Game::UIGame;
using Game::UIGameEx;
using uitest::Near;

// The game's design of 750 x 1500 on a 900 x 1800 screen: content scale 1.2, a root of 750 x 1500.
// The game camera is orthographic, 100 screen pixels a world unit, at (1, -2).
class UIGameTest : public ::testing::Test {
protected:
    static constexpr float Scale = 1.2f;

    // The screen size comes before the content scale, because the scale is derived from it:
    // matching the width gives 900 / 750 = 1.2. The statics are reset first, so that nothing from
    // an earlier test leaks into this one.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::Screen::SetSize(900, 1800);
        ui::Root::Reset();
        ui::Stage::Reset();
        UIGame::Reset();
        ui::Root::SetContentScale(750, 1500, ui::ScreenMatchMode::MatchWidth);
        root = ui::Root::Instance();
        auto object = engine::SceneObject::Create("Main Camera");
        object->GetTransform()->SetPosition({1, -2, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // This is half the height of the view, so 18 world units span the 1800 pixels, which makes
        // 100 pixels a unit.
        camera->SetOrthographicSize(9);
        // The slot gets the address of the fixture's member, so TearDown has to clear it before
        // the fixture goes away.
        Tovik::SceneUiCameras::SetGameCameraSlot(&camera);
        logToken = engine::Log::AddMessageHandler(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be removed before the fixture is
        // destroyed.
        engine::Log::RemoveHandler(logToken);
        Tovik::SceneUiCameras::SetGameCameraSlot(nullptr);
        camera = {};
        root.reset();
        UIGame::Reset();
        ui::Root::Reset();
        ui::Stage::Reset();
        engine::Player::Reset();
    }
    // Adding the component makes UIGame::Root at once, with no frame in between. Tests that ignore
    // the returned reference rely on that effect.
    engine::Ref<UIGame> makeUIGame() { return engine::SceneObject::Create("bridge")->AddComponent<UIGame>(); }
    // The screen pixel a point under UIGame.Root shows at through the stage camera.
    static engine::Vector2 screenOfRootLocal(engine::Vector2 local) {
        const auto world = UIGame::Root()->TransformPoint({local.x, local.y, 0});
        const auto s = ui::StageCamera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    std::shared_ptr<ui::Root> root;
    engine::Ref<engine::Camera> camera;
    std::vector<std::string> logs;
    int logToken = 0;
};

TEST_F(UIGameTest, MakesItsRootUnderTheUiRootAndFollowsTheRootsSize) {
    EXPECT_TRUE(UIGame::Root().IsNull());
    makeUIGame();
    const auto& r = UIGame::Root();
    ASSERT_TRUE(r.Alive());
    EXPECT_EQ(r->GetSceneObject()->Name(), "UIGame");
    EXPECT_EQ(r->GetSceneObject()->Layer(), ui::StageCamera::UILayer());
    EXPECT_EQ(r->Parent(), root->Display().GetTransform());
    // One unit under this root spans 100 UI units, which is why the conversions below divide by
    // 100.
    EXPECT_EQ(r->LocalScale(), (engine::Vector3{100, 100, 100}));
    EXPECT_EQ(r->LocalPosition(), (engine::Vector3{0, 0, 0}));
    // Half of 750 x 1500, divided by 100. The y is negative because the UI counts downwards and
    // the scene upwards.
    EXPECT_EQ(UIGame::Center(), (engine::Vector3{3.75f, -7.5f, 0}));

    engine::Screen::SetSize(1000, 1500);
    // Matching the height gives a scale of 1500 / 1500 = 1, so the root becomes 1000 wide and its
    // centre moves to 1000 / 2 / 100 = 5.
    ui::Root::SetContentScale(750, 1500, ui::ScreenMatchMode::MatchHeight);  // 1000 x 1500 now
    EXPECT_EQ(UIGame::Center(), (engine::Vector3{5, -7.5f, 0}));
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "adapt x:1000");
}

TEST_F(UIGameTest, ADestroyedBridgeNoLongerHearsTheRoot) {
    auto bridge = makeUIGame();
    engine::Object::DestroyImmediate(bridge->GetSceneObject());
    // Dropped here so that the check below sees just the messages logged after the bridge was
    // destroyed.
    logs.clear();
    engine::Screen::SetSize(1000, 1500);
    ui::Root::SetContentScale(750, 1500, ui::ScreenMatchMode::MatchHeight);
    engine::Player::Step(1.0f / 60);
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(UIGame::Center(), (engine::Vector3{3.75f, -7.5f, 0}));  // kept as it was
    // The root hangs under the UI root's display and not under the bridge, so it outlives the
    // bridge.
    EXPECT_TRUE(UIGame::Root().Alive());
}

TEST_F(UIGameTest, UiObjectsAndEventsInLocalUnits) {
    makeUIGame();
    auto box = std::make_shared<ui::Graph>();
    box->SetSize(200, 100);
    root->AddChild(box);
    struct Case {
        float offsetX, offsetY;
        bool containSize;
        engine::Vector2 expected;
    };
    // With no offsets given the result is the box's centre: (100, 50) in UI units becomes (1,
    // -0.5).
    EXPECT_TRUE(Near(UIGameEx::ToUIGame(*box), {1, -0.5f}));
    // Without containSize the offset alone is converted from the box's corner: (10, 20) gives
    // (0.1, -0.2). With it half the size is added first: (110, 70) gives (1.1, -0.7).
    for (const Case& c : {Case{10, 20, false, {0.1f, -0.2f}}, Case{10, 20, true, {1.1f, -0.7f}},
                          Case{-50, 0, true, {0.5f, -0.5f}}}) {
        SCOPED_TRACE(testing::Message() << c.offsetX << "," << c.offsetY << "," << c.containSize);
        EXPECT_TRUE(Near(UIGameEx::ToUIGame(*box, c.offsetX, c.offsetY, c.containSize), c.expected));
    }
    box->SetXY(100, 300);
    EXPECT_TRUE(Near(UIGameEx::ToUIGame(*box), {2, -3.5f}));
    EXPECT_TRUE(Near(UIGameEx::CenterLocalToGlobal(*box), {200 * Scale, 350 * Scale}));
    // An event at a stage point (screen pixels, y down) is where that point shows.
    const ui::InputEvent event{240, 420, 0, 1};
    // Dividing by the content scale gives 240 / 1.2 = 200 and 420 / 1.2 = 350, the centre of the
    // box, hence the same result as for the box itself.
    EXPECT_TRUE(Near(UIGameEx::ToUIGame(event), {2, -3.5f}));
}

TEST_F(UIGameTest, WorldPointsLandUnderTheSamePixelInTheUi) {
    makeUIGame();
    auto t = engine::SceneObject::Create("coin")->GetTransform();
    // The first point is the centre of the game camera's view. The last one has a depth of its
    // own, which must not shift it under an orthographic camera.
    const engine::Vector3 points[] = {{1, -2, 0}, {-2.5f, 4, 0}, {3, 1, 5}};
    for (auto p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        t->SetPosition(p);
        const auto local = UIGameEx::ToUIGame(p);
        const auto seen = camera->WorldToScreenPoint(p);
        // Each side goes through a different camera: the converted point through the stage camera,
        // the world point through the game camera. Agreement in pixels is what makes the two
        // overlap on screen.
        EXPECT_TRUE(Near(screenOfRootLocal(local), {seen.x, seen.y}, 2e-3f));
        EXPECT_TRUE(Near(UIGameEx::WorldToUIGame(p), local));
        EXPECT_TRUE(Near(UIGameEx::ToUIGame(*t), local));
        // This form adds the root's centre, (3.75, -7.5), to the plain result.
        EXPECT_TRUE(Near(UIGameEx::ToUIGameCenter(*t), {local.x + 3.75f, local.y - 7.5f}));
    }
}

TEST_F(UIGameTest, ASceneObjectAuthoredWithTheBridgeMakesItsRoot) {
    // Registered before the template is loaded, because the JSON names the component by its type
    // string.
    UIGame::RegisterAuthoredType();
    const std::string json = R"({"objects": [{"name": "Scene UI", "components": [{"type": "UIGame"}]}]})";
    auto authored = engine::AuthoredData::LoadTemplate(
        {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}, "scene_ui.template");
    EXPECT_TRUE(UIGame::Root().IsNull());  // a template runs no lifecycle
    engine::AuthoredData::Instantiate(authored);
    ASSERT_TRUE(UIGame::Root().Alive());
    EXPECT_EQ(UIGame::Root()->Parent(), root->Display().GetTransform());
}

TEST_F(UIGameTest, ReparentingKeepsLocalValuesAndTurnsZOver) {
    makeUIGame();
    auto t = engine::SceneObject::Create("fx")->GetTransform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({2, 2, 2});
    UIGameEx::SetParentToUIGame(*t);
    EXPECT_EQ(t->Parent(), UIGame::Root());
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(t->LocalScale(), (engine::Vector3{2, 2, 2}));
    // The given depth replaces the old z with its sign turned: 4 becomes -4, whatever the 3 was,
    // while x and y stay.
    UIGameEx::SetParentToUIGame(*t, 4);
    EXPECT_EQ(t->LocalPosition(), (engine::Vector3{1, 2, -4}));
}

TEST_F(UIGameTest, InstantiatesTemplatesUnderTheRoot) {
    makeUIGame();
    const std::string json = R"({"objects": [{"name": "Star", "transform": {"position": [0.5, -1, 7]}}]})";
    auto star = engine::AuthoredData::LoadTemplate({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()},
                                                   "star.template");
    auto copy = UIGameEx::InstantiateUIGame(engine::Ref<engine::Object>(star.Get()));
    EXPECT_EQ(copy->GetTransform()->Parent(), UIGame::Root());
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), star->GetTransform()->LocalPosition());
    // The depth wins over the template's own z of 7, and the other coordinates still come from the
    // template.
    auto deep = UIGameEx::InstantiateUIGame(engine::Ref<engine::Object>(star.Get()), 2);
    EXPECT_EQ(deep->GetTransform()->LocalPosition().z, -2);
    EXPECT_EQ(deep->GetTransform()->LocalPosition().x, star->GetTransform()->LocalPosition().x);
    // Only templates are copied; nothing is no object at all.
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    EXPECT_THROW(UIGameEx::InstantiateUIGame(engine::Ref<engine::Object>(texture.Get())), engine::Exception);
    EXPECT_THROW(UIGameEx::InstantiateUIGame(engine::Ref<engine::Object>()), engine::Exception);
}

TEST_F(UIGameTest, WithoutABridgeOrCamerasConversionsAreNullReferences) {
    auto box = std::make_shared<ui::Graph>();
    root->AddChild(box);
    auto t = engine::SceneObject::Create("x")->GetTransform();
    EXPECT_THROW(UIGameEx::ToUIGame(*box), engine::NullReferenceException);
    EXPECT_THROW(UIGameEx::ToUIGame(engine::Vector3{}), engine::NullReferenceException);
    EXPECT_THROW(UIGameEx::SetParentToUIGame(*t), engine::NullReferenceException);
    makeUIGame();
    // The bridge exists by now, so the null reference that follows comes from the missing game
    // camera alone.
    Tovik::SceneUiCameras::SetGameCameraSlot(nullptr);
    EXPECT_THROW(UIGameEx::ToUIGame(*t), engine::NullReferenceException);
    EXPECT_NO_THROW(UIGameEx::ToUIGame(*box));  // UI objects need no game camera
}

// A sprite put under the UI at a UI object's place draws there in the stage camera's picture. Scene
// objects under a component's display paint before its UI children, so the slot is an open frame.
TEST_F(UIGameTest, WorldObjectsUnderTheUiDrawWhereTheirUiObjectsAre) {
    makeUIGame();
    auto slot = std::make_shared<ui::Graph>();
    slot->SetXY(450, 900);
    slot->SetSize(150, 150);
    slot->DrawRect(150, 150, 8, {0.9f, 0.9f, 0.9f, 1}, engine::Color::Transparent());
    root->AddChild(slot);

    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, {255, 200, 0, 255});
    auto coin = engine::SceneObject::Create("coin");
    coin->SetLayer(ui::StageCamera::UILayer());
    // One pixel at one pixel a unit gives a sprite of 1 x 1 units, drawn around its centre because
    // of the (0.5, 0.5) pivot.
    coin->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1));
    UIGameEx::SetParentToUIGame(*coin->GetTransform());
    coin->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});  // 50 x 50 UI units
    // The slot's centre is (450 + 75, 900 + 75) = (525, 975), so the place is (5.25, -9.75) and
    // the coin covers 500 to 550 by 950 to 1000 in UI units.
    const auto place = UIGameEx::ToUIGame(*slot);
    coin->GetTransform()->SetLocalPosition({place.x, place.y, 0});
    engine::Player::Step(1.0f / 60);

    auto stageCamera = ui::StageCamera::Main();
    auto target = engine::RenderTexture::Create({.width = 900, .height = 1800});
    // The fill differs from both the coin and the frame, so a pixel that still has its blue of 60
    // was not painted. This needs Render to draw over the existing pixels without clearing them.
    target->SetPixels(std::vector<engine::Color8>(900 * 1800, engine::Color8{20, 30, 60, 255}));
    stageCamera->SetTargetTexture(target);
    stageCamera->Render();
    stageCamera->SetTargetTexture({});
    enginetest::KeepCapture("ui_game_world_objects", 900, 1800, target->Pixels());
    // Takes a point in UI units with y down and reads the picture, whose rows count from the
    // bottom: (525, 975) becomes column 630 and row 1800 - 1 - 1170 = 629.
    auto at = [&](engine::Vector2 rootPoint) {
        const int x = static_cast<int>(rootPoint.x * Scale), y = 1800 - 1 - static_cast<int>(rootPoint.y * Scale);
        return target->Pixels()[static_cast<std::size_t>(y) * 900 + static_cast<std::size_t>(x)];
    };
    // The centre of the coin, then two points 2 units inside opposite corners, which would miss it
    // if its size or place were off by more than that.
    for (auto p : {engine::Vector2{525, 975}, engine::Vector2{502, 952}, engine::Vector2{548, 998}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const auto c = at(p);
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 200);
        EXPECT_EQ(c.b, 0);
    }
    // These lie 10 units above and to the right of the coin, within the open middle of the slot,
    // whose frame is 8 wide.
    for (auto p : {engine::Vector2{525, 940}, engine::Vector2{560, 975}}) EXPECT_EQ(at(p).b, 60);  // beside it
    EXPECT_GT(at({453, 975}).b, 200);  // the slot's frame
    engine::RenderTexture::Reset();
}

// The expected sizes keep at least 7.5 units above the centre and 3.75 to each side. At 1080 x
// 2400 the aspect is 0.45, so the width decides: 3.75 / 0.45 is about 8.33. At 1080 x 1920 the
// width would need just 6.67, so 7.5 stays.
TEST(Camera2DTest, FitsTheDesignToTheScreensAspect) {
    struct Case {
        int width, height;
        float size;
    };
    for (const Case& c : {Case{1080, 1920, 7.5f}, Case{1080, 2400, 3.75f / 0.45f}, Case{1500, 1500, 7.5f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Player::Reset();
        engine::Screen::SetSize(c.width, c.height);
        auto object = engine::SceneObject::Create("camera");
        // On an active object the component would be created as it is added, before its Camera
        // field is filled in.
        object->SetActive(false);
        auto fit = object->AddComponent<Camera2D>();
        fit->Camera = object->AddComponent<engine::Camera>();
        object->SetActive(true);  // created now, with its camera set
        EXPECT_NEAR(fit->Camera->OrthographicSize(), c.size, 1e-4);
    }
    engine::Player::Reset();
}

// The address form over a loaded template; an address not loaded before is the asset manager's error.
class UIGameAddressTest : public assets_test::AssetTest {
protected:
    void AddContent() override {
        Add("Templates/star.template", R"({"objects": [{"name": "Star"}]})");
    }
};

TEST_F(UIGameAddressTest, InstantiatesByAddressAndKeepsTheTemplateLoaded) {
    ui::Root::Reset();
    ui::Stage::Reset();
    engine::SceneObject::Create("bridge")->AddComponent<UIGame>();
    // The bridge is already there, so this error is about the address, which has not been loaded
    // yet.
    EXPECT_THROW(UIGameEx::InstantiateUIGame("Templates/star.template", 1), Tovik::TovikException);
    auto request = Loaded("Templates/star.template", typeid(engine::SceneObject));
    ASSERT_TRUE(request->Succeed());
    // Read before the call, so that the check below measures the one reference the instantiation
    // adds to keep the template loaded.
    const int refs = request->RefCount();
    auto copy = UIGameEx::InstantiateUIGame("Templates/star.template", 1);
    EXPECT_EQ(copy->Name(), "Star");
    EXPECT_EQ(copy->GetTransform()->Parent(), UIGame::Root());
    EXPECT_EQ(copy->GetTransform()->LocalPosition().z, -1);
    EXPECT_EQ(request->RefCount(), refs + 1);
    // This fixture does not share UIGameTest's TearDown, so the test clears the statics itself,
    // the bridge's before the UI root's.
    UIGame::Reset();
    ui::Root::Reset();
    ui::Stage::Reset();
}

}  // namespace

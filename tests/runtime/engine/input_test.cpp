#include <gtest/gtest.h>

#include "runtime/engine/camera.h"
#include "runtime/engine/collider_2d.h"
#include "runtime/engine/input.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/transform.h"
#include "tests/runtime/engine/engine_fixture.h"

namespace {

using namespace engine;

constexpr float Frame = 1 / 60.0f;

class InputTest : public enginetest::EngineTest {};

TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrameAndDriveTheMouse) {
    Input::BeginTouch(0, {100, 200});
    EXPECT_EQ(Input::TouchCount(), 0);  // nothing shows before the next frame
    Player::Step(Frame);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 200);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    Input::MoveTouch(0, {110, 180});
    Input::MoveTouch(0, {130, 170});  // two moves between frames are one
    Input::BeginTouch(1, {5, 5});
    Player::Step(Frame);
    ASSERT_EQ(Input::TouchCount(), 2);
    const Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved.deltaPosition.x, 30);
    EXPECT_FLOAT_EQ(moved.deltaPosition.y, -30);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 130);

    Player::Step(Frame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::EndTouch(0);
    Input::EndTouch(7);  // not down: ignored
    Player::Step(Frame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Player::Step(Frame);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_THROW(Input::GetTouch(1), Exception);

    // A tap between two frames still shows as Began, then Ended.
    Input::BeginTouch(3, {1, 1});
    Input::EndTouch(3);
    Player::Step(Frame);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Player::Step(Frame);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Player::Step(Frame);
    EXPECT_EQ(Input::TouchCount(), 1);
}

// Reads the Back button in its frame update, as the exit helper does.
class BackReader : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void OnFrame() override {
        seen.push_back(std::string(Input::GetKeyDown(KeyCode::Escape) ? "down" : "") +
                       (Input::GetKey(KeyCode::Escape) ? "held" : "") + (Input::GetKeyUp(KeyCode::Escape) ? "up" : ""));
    }
};

TEST_F(InputTest, AKeyIsDownForTheOneFrameAfterItsPressEvenWhenReleasedBeforeIt) {
    auto reader = SceneObject::Create("Quit")->AddComponent<BackReader>();
    Player::Step(Frame);
    Input::PressKey(KeyCode::Escape);
    Player::Step(Frame);
    Player::Step(Frame);
    Input::ReleaseKey(KeyCode::Escape);
    Player::Step(Frame);
    Input::PressKey(KeyCode::Escape);
    Input::ReleaseKey(KeyCode::Escape);
    Player::Step(Frame);
    Player::Step(Frame);
    EXPECT_EQ(enginetest::Join(reader->seen), "downheld held up downheldup ");  // the first and last frames saw nothing
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// Moves its object with the finger that went down on it, in the object's plane.
class Dragger : public Behaviour, public PointerHandler {
public:
    std::vector<std::string> journal;
    bool throwOnDown = false;
    void OnPointerDown(const Event& e) override {
        journal.push_back("down");
        if (throwOnDown) throw Exception("broken handler");
        grab = e.worldPosition - GetTransform()->Position();
    }
    void OnPointerDrag(const Event& e) override {
        journal.push_back("drag");
        GetTransform()->SetPosition(e.worldPosition - grab);
    }
    void OnPointerUp(const Event&) override { journal.push_back("up"); }
    Vector3 grab;
};

class DragTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(200, 200);
        auto object = SceneObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
    }
    Ref<Dragger> item(const char* name, Vector3 position, Vector2 size = {2, 2}) {
        auto object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<BoxCollider2D>()->SetSize(size);
        return object->AddComponent<Dragger>();
    }
    Vector2 screenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Ref<Camera> camera;
};

TEST_F(DragTest, ADraggedItemFollowsTheFingerThatWentDownOnIt) {
    auto egg = item("Egg", {2, 1, 0});
    auto other = item("Other", {-3, 0, 0});
    Input::BeginTouch(0, screenOf({2.5f, 1.5f, 0}));
    Player::Step(Frame);
    Input::MoveTouch(0, screenOf({-0.5f, -2.5f, 0}));
    Player::Step(Frame);
    Player::Step(Frame);  // no move, no drag
    // Over the other item the drag stays with the first.
    Input::MoveTouch(0, screenOf({-2.5f, 0.5f, 0}));
    Player::Step(Frame);
    Input::EndTouch(0);
    Player::Step(Frame);
    EXPECT_EQ(enginetest::Join(egg->journal), "down drag drag up");
    EXPECT_TRUE(other->journal.empty());
    const Vector3 p = egg->GetTransform()->Position();
    EXPECT_NEAR(p.x, -3, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-4);

    // A touch on empty space reaches nothing; a tap between frames is a down and an up.
    Input::BeginTouch(1, screenOf({6, 6, 0}));
    Input::EndTouch(1);
    Player::Step(Frame);
    Input::BeginTouch(2, screenOf({-3, 0, 0}));
    Input::EndTouch(2);
    Player::Step(Frame);
    EXPECT_EQ(enginetest::Join(other->journal), "down up");
}

TEST_F(DragTest, TheNearestEnabledColliderTakesTheTouchAndAThrowingHandlerIsLogged) {
    auto back = item("Back", {0, 0, 2});
    auto front = item("Front", {0, 0, 1});
    auto off = item("Off", {0, 0, 0});
    off->GetComponent<BoxCollider2D>()->SetEnabled(false);
    front->throwOnDown = true;
    LogCapture log;
    Input::BeginTouch(0, screenOf({0, 0, 0}));
    Player::Step(Frame);
    EXPECT_EQ(enginetest::Join(front->journal), "down");
    EXPECT_TRUE(back->journal.empty());
    EXPECT_TRUE(off->journal.empty());
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
    // A pressed object destroyed mid-drag hears nothing more.
    Object::DestroyImmediate(front->GetSceneObject());
    Input::MoveTouch(0, screenOf({1, 1, 0}));
    Player::Step(Frame);
    Input::EndTouch(0);
    Player::Step(Frame);
    EXPECT_TRUE(back->journal.empty());
}

TEST_F(DragTest, ATouchGoesToTheCameraDrawnLastAmongThoseDrawingTheLayerItHits) {
    // An orthographic camera over the first, drawing only layer 5, at 1 unit a pixel.
    auto overlay = SceneObject::Create("Overlay");
    overlay->GetTransform()->SetPosition({100, -100, -10});
    auto flat = overlay->AddComponent<Camera>();
    flat->SetOrthographic(true);
    flat->SetOrthographicSize(100);
    flat->SetCullingMask(1 << 5);
    flat->SetDepth(1);
    auto egg = item("Egg", {0, 0, 0});
    auto decoy = item("Decoy", {100, -100, 0}, {20, 20});
    auto badge = item("Badge", {30, -170, 0}, {20, 20});
    badge->GetSceneObject()->SetLayer(5);
    // Under the overlay's ray lies the decoy, on layer 0: the overlay does not take the touch.
    Input::BeginTouch(0, screenOf({0, 0, 0}));
    Player::Step(Frame);
    EXPECT_EQ(enginetest::Join(egg->journal), "down");
    EXPECT_TRUE(decoy->journal.empty());
    Input::EndTouch(0);
    Player::Step(Frame);
    // The badge is under screen (30, 30) of the overlay, and its world point comes through the overlay.
    Input::BeginTouch(1, {35, 30});
    Player::Step(Frame);
    EXPECT_EQ(enginetest::Join(badge->journal), "down");
    EXPECT_NEAR(badge->grab.x, 5, 1e-3);
    EXPECT_NEAR(badge->grab.y, 0, 1e-3);
    EXPECT_EQ(enginetest::Join(egg->journal), "down up");
}

TEST_F(DragTest, RaysAndPointsFindTurnedScaledAndRoundColliders) {
    auto turned = SceneObject::Create("Turned");
    turned->GetTransform()->SetPosition({0, 0, 0});
    turned->GetTransform()->SetEulerAngles({0, 0, 45});
    turned->GetTransform()->SetLocalScale({2, 1, 1});
    auto box = turned->AddComponent<BoxCollider2D>();
    box->SetSize({2, 0.2f});
    box->SetOffset({0.5f, 0});
    // The box runs along the 45° diagonal from about -1 to 3 units (offset and scale included).
    EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), box);
    EXPECT_TRUE(Physics2D::OverlapPoint({2, -2}).IsNull());
    EXPECT_TRUE(Physics2D::OverlapPoint({2.3f, 2.3f}).IsNull());
    auto round = SceneObject::Create("Round");
    round->GetTransform()->SetPosition({5, 0, -1});
    auto circle = round->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);
    EXPECT_EQ(Physics2D::OverlapPoint({5.6f, 0.6f}), circle);
    EXPECT_TRUE(Physics2D::OverlapPoint({5.8f, 0.8f}).IsNull());
    // The camera's ray through the circle's screen point meets it at its distance.
    const Ray ray = camera->ScreenPointToRay({screenOf({5, 0, -1}).x, screenOf({5, 0, -1}).y, 0});
    EXPECT_EQ(Physics2D::GetRayIntersection(ray), circle);
    EXPECT_NEAR(circle->Intersect(ray), std::sqrt(25.0f + 81.0f), 1e-3);
    EXPECT_TRUE(Physics2D::GetRayIntersection(ray, 5).IsNull());
    // A ray along the plane meets nothing.
    EXPECT_TRUE(Physics2D::GetRayIntersection({{-10, 0, -1}, {1, 0, 0}}).IsNull());
}

}  // namespace

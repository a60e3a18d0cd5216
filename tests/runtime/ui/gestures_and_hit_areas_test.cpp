#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/engine/texture.h"
#include "runtime/ui/gestures.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/hit_tests.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

// Touches at root points on the 900 x 1600 screen of content scale 1.5, one frame each.
class GestureTest : public UiTest {
protected:
    static engine::Vector2 screen(engine::Vector2 rootPoint) { return {rootPoint.x * Scale, 1600 - rootPoint.y * Scale}; }
    void down(int id, engine::Vector2 p) {
        ui::Stage::Instance().BeginTouch(id, screen(p));
        step();
    }
    void move(int id, engine::Vector2 p) {
        ui::Stage::Instance().MoveTouch(id, screen(p));
        step();
    }
    void up(int id) {
        ui::Stage::Instance().EndTouch(id);
        step();
    }
    // Records the gesture's events by name.
    template <class G>
    std::shared_ptr<G> watch(const std::shared_ptr<G>& g) {
        for (const char* type : {ui::GestureEvent::Begin, ui::GestureEvent::Move, ui::GestureEvent::Action, ui::GestureEvent::End})
            g->Listener(type).Add([this, type](ui::EventContext&) { log.push_back(std::string(type).substr(9)); });
        return g;
    }
    std::string events() const {
        std::string s;
        for (auto& e : log) s += (s.empty() ? "" : ",") + e;
        return s;
    }
    std::vector<std::string> log;
};

TEST_F(GestureTest, ALongPressBeginsAfterItsTriggerRepeatsAndEnds) {
    auto host = add(root, 100, 100, 200, 200);
    auto g = watch(ui::Gesture::Make<ui::LongPressGesture>(host));
    g->Trigger = 0.5f;
    g->Interval = 0.25f;
    down(0, {150, 150});
    step(20);  // a third of a second
    EXPECT_EQ(events(), "");
    step(20);
    EXPECT_EQ(events(), "Begin");
    EXPECT_TRUE(g->Active());
    step(10);  // the first repeat a quarter of a second after the begin
    EXPECT_EQ(events(), "Begin,Action");
    move(0, {500, 150});  // 350 away, outside the host: the touch is still the host's
    EXPECT_EQ(events(), "Begin,Action,End") << "moving beyond the hold range ends it";
    up(0);
    EXPECT_EQ(events(), "Begin,Action,End");

    // Lifted before the trigger: nothing at all; a disabled gesture ignores touches.
    log.clear();
    down(1, {150, 150});
    step(5);
    up(1);
    step(60);
    g->SetEnabled(false);
    down(2, {150, 150});
    step(60);
    up(2);
    EXPECT_EQ(events(), "");
}

TEST_F(GestureTest, PinchAndRotationFollowTwoFingers) {
    auto host = add(root, 0, 0, 600, 1000);
    auto pinch = watch(ui::Gesture::Make<ui::PinchGesture>(host));
    auto turn = ui::Gesture::Make<ui::RotationGesture>(host);
    down(0, {200, 500});
    EXPECT_EQ(events(), "") << "one finger is no pinch";
    down(1, {300, 500});
    EXPECT_EQ(events(), "Begin");
    move(1, {400, 500});
    EXPECT_FLOAT_EQ(pinch->Scale(), 2);
    EXPECT_FLOAT_EQ(pinch->Delta(), 1);
    move(1, {200, 700});  // a quarter turn clockwise on screen, at the same distance
    EXPECT_NEAR(pinch->Scale(), 2, 1e-4);
    EXPECT_NEAR(turn->Rotation(), 90, 1e-3);
    move(1, {0, 500});
    EXPECT_NEAR(turn->Delta(), 90, 1e-3);
    EXPECT_NEAR(turn->Rotation(), 180, 1e-3);
    move(1, {200, 300});  // across the half turn: the short way, not -270
    EXPECT_NEAR(turn->Delta(), 90, 1e-3);
    up(0);
    EXPECT_EQ(events(), "Begin,Action,Action,Action,Action,End");
    EXPECT_FALSE(turn->Active());
}

TEST_F(GestureTest, ASwipeReportsItsMovesAndActsWhenItWentFarEnough) {
    auto host = add(root, 0, 0, 600, 1000);
    auto swipe = watch(ui::Gesture::Make<ui::SwipeGesture>(host));
    down(0, {100, 100});
    move(0, {101, 100});  // within the sensitivity
    EXPECT_EQ(events(), "");
    move(0, {130, 100});
    EXPECT_EQ(events(), "Begin,Move");
    // In stage pixels (1.5 a root pixel), from where it began: the small move set nothing.
    EXPECT_EQ(swipe->Delta(), (engine::Vector2{45, 0}));
    EXPECT_NEAR(swipe->Velocity().x, 45 * 60, 1);
    move(0, {200, 140});
    EXPECT_EQ(swipe->Position(), (engine::Vector2{150, 60}));
    up(0);
    EXPECT_EQ(events(), "Begin,Move,Move,End,Action");

    log.clear();
    down(0, {100, 100});
    move(0, {120, 100});
    swipe->Cancel();
    EXPECT_EQ(events(), "Begin,Move,End") << "cancel ends it, with no action";
    up(0);
    EXPECT_EQ(events(), "Begin,Move,End");
    swipe->Dispose();
    down(0, {100, 100});
    move(0, {400, 100});
    up(0);
    EXPECT_EQ(events(), "Begin,Move,End") << "a disposed gesture hears nothing";
}

TEST_F(GestureTest, AGestureOutlivesNoHostAndAHostKeepsItsGesture) {
    auto host = add(root, 0, 0, 100, 100);
    std::weak_ptr<ui::SwipeGesture> weak = ui::Gesture::Make<ui::SwipeGesture>(host);
    EXPECT_FALSE(weak.expired()) << "the host's handlers hold it";
    EXPECT_EQ(weak.lock()->Host(), host);
    host->Dispose();
    host.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(ui::Gesture::Make<ui::PinchGesture>(nullptr)->Host(), nullptr);
}

// Hit areas decide which points of an object take touches.
TEST_F(GestureTest, HitAreasTakeTouchesOnlyWhereTheySay) {
    auto rectArea = add<ui::Graph>(root, 0, 0, 100, 100);
    rectArea->SetHitArea(std::make_shared<ui::RectHitTest>(engine::Rect{50, 50, 50, 50}));

    // A picture whose left half is solid, tested at half the size.
    auto texture = engine::Object::Make<engine::Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(x < 4 ? 255 : 0)});
    auto data = ui::PixelHitTestData::FromTexture(*texture, std::nullopt, 128, 0.5f);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->PixelWidth, 4);
    auto pixelArea = add<ui::Graph>(root, 200, 0, 80, 80);  // the 8 pixels stretched to 80
    pixelArea->SetHitArea(std::make_shared<ui::PixelHitTest>(data, 0, 0, 8, 8));

    // A triangle drawn by another object is the hit area of a plain one.
    auto shape = add<ui::Graph>(root, 400, 0, 100, 100);
    shape->DrawRegularPolygon(100, 100, 0, engine::Color::Black(), engine::Color::White(), 3, 180, {});  // point down
    auto shaped = add(root, 400, 0, 100, 100);
    shaped->SetHitArea(std::make_shared<ui::ShapeHitTest>(shape));

    struct Case {
        const char* name;
        engine::Vector2 point;
        std::shared_ptr<ui::Object> expected;
    };
    const Case cases[] = {
        {"rect area", {75, 75}, rectArea},        {"beside the rect area", {25, 25}, nullptr},
        {"solid pixel", {210, 40}, pixelArea},    {"clear pixel", {270, 40}, nullptr},
        {"in the triangle", {450, 40}, shaped},   {"beside its point", {410, 90}, shape},
    };
    for (const auto& c : cases) {
        auto hit = ui::Stage::Instance().HitTest(ui::Stage::ScreenToStage(screen(c.point)));
        EXPECT_EQ(hit, c.expected) << c.name;
    }
    EXPECT_EQ(ui::HitTestContext::ScreenPoint(), screen({410, 90}));
    EXPECT_FLOAT_EQ(ui::HitTestContext::Ray().direction.z, 1);

    // Pixel data from bits that do not fit, or a region outside its texture, is refused.
    EXPECT_EQ(ui::PixelHitTestData::FromBits(8, 8, 1, std::vector<std::uint8_t>(7)), nullptr);
    EXPECT_EQ(ui::PixelHitTestData::FromBits(-1, 8, 1, {}), nullptr);
    EXPECT_EQ(ui::PixelHitTestData::FromTexture(*texture, engine::Rect{4, 4, 8, 8}), nullptr);
    EXPECT_EQ(ui::PixelHitTestData::FromTexture(*texture, std::nullopt, 1, 0), nullptr);
}

}  // namespace
}  // namespace uitest

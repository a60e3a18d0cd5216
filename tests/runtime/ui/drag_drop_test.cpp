/*
 * Runs drags through the manager singleton, from the touch that starts one to the drop that ends
 * it. Touching the source starts a drag carrying the text "apple"; lifting the finger sends a drop
 * event to the listener under it, and the bin logs its own name and the value. The tests then
 * cover what must not drop: a cancelled drag, an empty spot, and the end of a finger that isn't
 * dragging.
 */
#include <any>
#include <string>
#include <vector>

#include "runtime/ui/drag_drop_manager.h"
#include "runtime/ui/loader.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

class DragDropTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        source = OnRoot(0, 0, 100, 100);
        Box(*source, 0, 0, 100, 100);
        bin = OnRoot(500, 500, 200, 200);
        Box(*bin, 0, 0, 200, 200, "inner");
        bin->Listener(ui::DragDropManager::DropEvent).Add([this](ui::EventContext& c) {
            // The event's data points to a std::any, which has to hold a std::string here; a
            // missing or empty value is logged as "-".
            const auto* value = static_cast<const std::any*>(c.Data.get());
            drops.push_back(dynamic_cast<ui::Object*>(c.Initiator())->Name() + ":" +
                            (value && value->has_value() ? std::any_cast<std::string>(*value) : "-"));
        });
        bin->SetName("bin");
        // A drag begins where a touch on the source begins.
        source->OnTouchBegin().Add([](ui::EventContext&) {
            ui::DragDropManager::Instance().StartDrag(nullptr, "ui://Icons/apple", std::string("apple"));
        });
    }
    std::shared_ptr<ui::Component> source, bin;
    std::vector<std::string> drops;
};

TEST_F(DragDropTest, TheAgentFollowsTheFingerAndTheDropReachesTheListenerUnderIt) {
    auto& manager = ui::DragDropManager::Instance();
    Down(50, 50);
    ASSERT_TRUE(manager.IsDragging());
    auto agent = manager.DragAgent();
    EXPECT_EQ(agent->Parent(), ui::Root::Instance());
    EXPECT_EQ(agent->Url(), "ui://Icons/apple");
    EXPECT_EQ(agent->X(), 0);  // centred on the finger
    Move(300, 320);
    // The agent is 100 wide and high, so its corner is 50 before the finger: 300 - 50 = 250 and
    // 320 - 50 = 270.
    EXPECT_EQ(agent->X(), 250);
    EXPECT_EQ(agent->Y(), 270);
    EXPECT_EQ(ui::Stage::Instance().HitTest({300, 320}), nullptr);  // the agent takes no touches
    EXPECT_FALSE(manager.StartDrag(nullptr, "other", {}));  // one drag at a time
    Up(600, 620);  // over the bin's child: the bin listens
    EXPECT_FALSE(manager.IsDragging());
    EXPECT_FALSE(agent->Parent());
    EXPECT_EQ(drops, std::vector<std::string>{"bin:apple"});
}

TEST_F(DragDropTest, NoDropAfterCancelOrOverNothing) {
    auto& manager = ui::DragDropManager::Instance();
    Down(50, 50);
    manager.Cancel();
    EXPECT_FALSE(manager.IsDragging());
    // Lifting over the bin after the cancel must not drop.
    Up(600, 600);
    Down(50, 50);
    Up(900, 100);  // over no listener
    EXPECT_TRUE(drops.empty());
    // No finger down: refused.
    EXPECT_FALSE(manager.StartDrag(nullptr, "x", {}));
    EXPECT_FALSE(manager.StartDrag(nullptr, "x", {}, 3));
    // A drag of the second finger ignores the first one's end.
    Down(50, 50, 0);
    manager.Cancel();
    // (800, 800) is outside the source, so its listener starts no drag and the test can start one
    // for finger 1 itself.
    ui::Stage::Instance().BeginTouch(1, ScreenPoint(800, 800));
    Frames(1);
    ASSERT_TRUE(manager.StartDrag(nullptr, "x", std::string("two"), 1));
    Up(600, 600, 0);
    EXPECT_TRUE(manager.IsDragging());
    Up(650, 650, 1);
    EXPECT_EQ(drops, std::vector<std::string>{"bin:two"});
}

}  // namespace

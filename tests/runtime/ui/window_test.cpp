#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/player.h"
#include "runtime/ui/window.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

// Loads on the frame after it was asked to, as a download would.
class FrameSource : public ui::UISource, public std::enable_shared_from_this<FrameSource> {
public:
    bool Loaded() const override { return loaded; }
    void Load(std::function<void()> done) override {
        ++loads;
        // The load keeps its source: a window disposed meanwhile lets go of it first.
        token = engine::Player::AddFrameUpdate([held = shared_from_this(), done] {
            // Removing the update may destroy this lambda: work from copies.
            auto self = held;
            auto finish = done;
            engine::Player::RemoveFrameUpdate(self->token);
            self->loaded = true;
            finish();
        });
    }
    bool loaded = false;
    int loads = 0;
    int token = 0;
};

class WindowTest : public uitest::WidgetTest {
protected:
    // A 300 x 200 window whose frame has a close button at its top right and a drag bar at its top.
    std::shared_ptr<ui::Window> MakeWindow(const std::string& name) {
        auto w = std::make_shared<ui::Window>();
        w->SetName(name);
        auto pane = std::make_shared<ui::Component>();
        pane->SetSize(300, 200);
        auto frame = std::make_shared<ui::Component>();
        frame->SetName("frame");
        frame->SetSize(300, 200);
        Box(*frame, 0, 0, 300, 200, "back");
        Box(*frame, 0, 0, 260, 40, "dragArea");
        Box(*frame, 260, 0, 40, 40, "closeButton");
        pane->AddChild(frame);
        w->SetContentPane(pane);
        w->OnShownHook = [this, name] { log.push_back("shown:" + name); };
        w->OnHideHook = [this, name] { log.push_back("hide:" + name); };
        w->OnInitHook = [this, name] { log.push_back("init:" + name); };
        return w;
    }
    std::vector<std::string> log;
};

TEST_F(WindowTest, WindowsShowOnTopAndHideByTheirCloseButton) {
    auto root = ui::Root::Instance();
    auto a = MakeWindow("a");
    EXPECT_EQ(a->Width(), 300);
    EXPECT_TRUE(a->CloseButton());
    a->Show();
    a->Show();  // already showing: no second show
    auto b = MakeWindow("b");
    b->SetXY(100, 100);
    b->Show();
    EXPECT_EQ(log, (std::vector<std::string>{"init:a", "shown:a", "init:b", "shown:b"}));
    EXPECT_TRUE(b->IsTop());
    EXPECT_FALSE(a->IsTop());

    Tap(50, 50);  // on a, outside b: a comes to the top
    EXPECT_TRUE(a->IsTop());
    EXPECT_EQ(root->GetChildIndex(a.get()), root->NumChildren() - 1);
    Tap(280, 20);  // a's close button
    EXPECT_FALSE(a->IsShowing());
    EXPECT_TRUE(b->IsTop());
    a->Show();  // initialised once only
    a->ToggleStatus();
    EXPECT_EQ(log, (std::vector<std::string>{"init:a", "shown:a", "init:b", "shown:b", "hide:a", "shown:a", "hide:a"}));
    a->Center();
    EXPECT_EQ(a->X(), 350);
    EXPECT_EQ(a->Y(), 400);
    // A close button outside the window loses its handler when the window goes.
    auto outside = Box(*OnRoot(0, 900, 100, 100), 0, 0, 100, 100);
    a->SetCloseButton(outside);
    a->Dispose();
    Tap(50, 950);
    EXPECT_TRUE(b->IsShowing());
}

TEST_F(WindowTest, TheModalLayerLiesBelowTheTopmostModalWindow) {
    auto root = ui::Root::Instance();
    auto under = OnRoot(0, 0, 1000, 1000);
    Box(*under, 0, 0, 1000, 1000);
    int under_clicks = 0;
    under->OnClick().Add([&](ui::EventContext&) { ++under_clicks; });
    auto plain = MakeWindow("plain");
    auto modal = MakeWindow("modal");
    modal->SetModal(true);
    plain->Show();
    modal->Show();
    auto layerIndex = [&] {
        for (int i = 0; i < root->NumChildren(); ++i)
            if (root->GetChildAt(i)->Name() == "ModalLayer") return i;
        return -1;
    };
    ASSERT_GE(layerIndex(), 0);
    EXPECT_EQ(layerIndex(), root->GetChildIndex(modal.get()) - 1);
    EXPECT_EQ(root->GetChildAt(layerIndex())->Width(), 1000);
    Tap(900, 900);  // on the layer: nothing under it hears
    EXPECT_EQ(under_clicks, 0);
    plain->BringToFront();  // the layer stays below the modal one, so it covers the plain one
    EXPECT_LT(root->GetChildIndex(plain.get()), layerIndex());
    modal->Hide();
    EXPECT_EQ(layerIndex(), -1);
    Tap(900, 900);
    EXPECT_EQ(under_clicks, 1);
    modal->Show();
    modal->SetModal(false);
    EXPECT_EQ(layerIndex(), -1);
}

TEST_F(WindowTest, TheDragAreaMovesTheWindow) {
    auto w = MakeWindow("w");
    w->SetXY(100, 100);
    w->Show();
    Down(150, 120);
    Move(200, 160);
    Move(260, 300);
    EXPECT_EQ(w->X(), 210);
    EXPECT_EQ(w->Y(), 280);
    Up(260, 300);
    Down(300, 400);  // the back, not the drag area
    Move(400, 500);
    Up(400, 500);
    EXPECT_EQ(w->X(), 210);
}

TEST_F(WindowTest, SourcesLoadBeforeTheFirstShow) {
    auto w = MakeWindow("w");
    auto source = std::make_shared<FrameSource>();
    w->AddUISource(source);
    w->Show();
    EXPECT_TRUE(w->IsInitialising());
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"init:w", "shown:w"}));
    EXPECT_EQ(source->loads, 1);

    // Disposed while its source loads: the completion finds nothing to do.
    auto late = MakeWindow("late");
    auto lateSource = std::make_shared<FrameSource>();  // the window lets it go; its load runs on
    late->AddUISource(lateSource);
    late->Show();
    late->Dispose();
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    late->Show();
    late->SetModal(true);
    EXPECT_FALSE(late->IsShowing());
}

}  // namespace

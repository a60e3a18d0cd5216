#include "runtime/ui/scroll_bar.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/stage.h"
#include "tests/runtime/ui/ui_fixture.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using uitest::WidgetTest;

// A 200 x 200 pane at (100, 100) over five rows of 100 (content 500, overlap 300), and a vertical
// bar of 20 x 200: its track, a grip of 20 x 20 and two arrows of 20 x 20 at its ends.
class ScrollBarTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        owner = OnRoot(100, 100, 200, 200);
        for (int i = 0; i < 5; ++i) Box(*owner, 0, 100.0f * i, 200, 100, "row");
        pane = ui::ScrollPane::Setup(*owner, ui::ScrollType::Vertical);
        bar = std::make_shared<ui::ScrollBar>();
        bar->SetSize(20, 200);
        Box(*bar, 0, 20, 20, 160, "bar");
        Box(*bar, 0, 20, 20, 20, "grip");
        Box(*bar, 0, 0, 20, 20, "arrow1");
        Box(*bar, 0, 180, 20, 20, "arrow2");
        bar->Attach();
        pane->SetVerticalScrollBar(bar);
    }
    std::shared_ptr<ui::Object> Grip() { return bar->GetChild("grip"); }
    std::shared_ptr<ui::Component> owner;
    std::shared_ptr<ui::ScrollPane> pane;
    std::shared_ptr<ui::ScrollBar> bar;
};

TEST_F(ScrollBarTest, TheGripShowsTheShareInViewAndThePosition) {
    // The bar stands at the view's right edge over its height; its track keeps its ends for the arrows.
    EXPECT_TRUE(uitest::Near(bar->XY(), {180, 0}));
    EXPECT_FLOAT_EQ(bar->Height(), 200);
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->Height(), 160);
    EXPECT_FLOAT_EQ(bar->DisplayPerc(), 0.4f);
    EXPECT_FLOAT_EQ(Grip()->Height(), 64);
    EXPECT_FLOAT_EQ(Grip()->Y(), 20);

    pane->SetPosY(150);
    EXPECT_FLOAT_EQ(bar->ScrollPerc(), 0.5f);
    EXPECT_FLOAT_EQ(Grip()->Y(), 20 + 48);
    EXPECT_FLOAT_EQ(bar->Y(), 0) << "the bar does not scroll with the content";

    // More content: a shorter grip, measured by the next frame; never shorter than it was built.
    for (int i = 0; i < 45; ++i) Box(*owner, 0, 500.0f + 100 * i, 200, 100, "more");
    Frames(1);
    EXPECT_FLOAT_EQ(bar->DisplayPerc(), 0.04f);
    EXPECT_FLOAT_EQ(Grip()->Height(), 20);
    // A taller view (the owner resized) takes the bar along.
    owner->SetSize(200, 400);
    EXPECT_FLOAT_EQ(bar->Height(), 400);
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->Height(), 360);
}

TEST_F(ScrollBarTest, TouchesOnTheBarScrollThePaneAndNotTheContent) {
    // The bar lies over the content: a touch there reaches the grip, not a row.
    auto hit = ui::Stage::Instance().HitTest({290, 130});
    EXPECT_EQ(hit, Grip());

    // Dragging the grip down its free length (160 - 64) scrolls to the end.
    Down(290, 130);
    EXPECT_TRUE(bar->IsDragging());
    Move(290, 130 + 48);
    EXPECT_FLOAT_EQ(pane->PosY(), 150);
    Move(290, 130 + 500);
    Up(290, 130 + 500);
    EXPECT_FLOAT_EQ(pane->PosY(), 300);
    EXPECT_FALSE(pane->IsDragging()) << "the content itself was not dragged";
    EXPECT_FLOAT_EQ(Grip()->Y(), 20 + 96);

    // The track above the grip: a view back, animated.
    Tap(290, 100 + 60);
    Frames(40);
    EXPECT_FLOAT_EQ(pane->PosY(), 100);
    // The arrows: a scroll step each way.
    Tap(290, 100 + 190);
    EXPECT_FLOAT_EQ(pane->PosY(), 100 + pane->ScrollStep);
    Tap(290, 105);
    Tap(290, 105);
    EXPECT_FLOAT_EQ(pane->PosY(), 100 - pane->ScrollStep);
}

TEST_F(ScrollBarTest, ABarGoesWithItsPaneAndIsReplacedWhole) {
    auto other = std::make_shared<ui::ScrollBar>();
    other->SetSize(20, 100);
    pane->SetVerticalScrollBar(other);
    EXPECT_TRUE(bar->IsDisposed()) << "the bar it replaced";
    EXPECT_EQ(pane->VerticalScrollBar(), other);
    // A bar that belongs to a parent is not taken.
    auto parented = OnRoot<ui::ScrollBar>(0, 0, 20, 100);
    pane->SetHorizontalScrollBar(parented);
    EXPECT_FALSE(pane->HorizontalScrollBar());
    owner->Dispose();
    EXPECT_TRUE(other->IsDisposed());
    other->SetScrollPerc(0.5f);  // nothing to do, nothing to break
    EXPECT_FLOAT_EQ(other->ScrollPerc(), 0);
}

}  // namespace

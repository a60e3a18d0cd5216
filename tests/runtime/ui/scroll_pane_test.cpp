#include "runtime/ui/scroll_pane.h"

#include <limits>
#include <string>
#include <vector>

#include "runtime/engine/render_texture.h"
#include "runtime/ui/stage_camera.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using ui::ScrollPane;
using ui::ScrollType;

// A 100×100 view at (50, 50) on the root over a 100×400 column of four boxes.
class ScrollPaneTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        owner = OnRoot(50, 50, 100, 100);
        ScrollPane::Setup(*owner, ScrollType::Vertical);
        for (int i = 0; i < 4; ++i) boxes.push_back(Box(*owner, 0, i * 100.0f, 100, 100, ("b" + std::to_string(i)).c_str()));
        pane = owner->ScrollPane().get();
        ASSERT_NE(pane, nullptr);
        pane->OnScrollEnd().Add([this](ui::EventContext&) { log.push_back("end"); });
        pane->OnPullDownRelease().Add([this](ui::EventContext&) { log.push_back("pullDown"); });
        pane->OnPullUpRelease().Add([this](ui::EventContext&) { log.push_back("pullUp"); });
    }
    // Where box i shows on the root.
    float ShownY(int i) { return boxes[i]->LocalToRoot({0, 0}).y; }
    // A drag of the finger from y0 to y1 at x 100 in `steps` frames, then (optionally) the release.
    void Drag(float y0, float y1, int steps, bool release = true) {
        Down(100, y0);
        for (int i = 1; i <= steps; ++i) Move(100, y0 + (y1 - y0) * i / steps);
        if (release) Up(100, y1);
    }

    std::shared_ptr<ui::Component> owner;
    std::vector<std::shared_ptr<ui::Graph>> boxes;
    ScrollPane* pane = nullptr;
    std::vector<std::string> log;
};

TEST_F(ScrollPaneTest, PositionsClampToTheOverlapAndMoveTheContent) {
    EXPECT_FLOAT_EQ(pane->ViewHeight(), 100);
    EXPECT_FLOAT_EQ(pane->ContentHeight(), 400);
    EXPECT_FLOAT_EQ(pane->OverlapHeight(), 300);
    struct Case {
        float set, pos, perc;
    };
    for (Case c : {Case{150, 150, 0.5f}, Case{-20, 0, 0}, Case{1e6f, 300, 1}, Case{299.5f, 299.5f, 299.5f / 300}}) {
        pane->SetPosY(c.set);
        EXPECT_FLOAT_EQ(pane->PosY(), c.pos) << c.set;
        EXPECT_FLOAT_EQ(pane->PercY(), c.perc) << c.set;
        EXPECT_FLOAT_EQ(ShownY(1), 50 + 100 - c.pos) << c.set;
    }
    EXPECT_TRUE(pane->IsBottomMost() == false);
    pane->SetPercY(1);
    EXPECT_TRUE(pane->IsBottomMost());
    pane->SetPosX(40);  // a vertical pane does not scroll sideways
    EXPECT_FLOAT_EQ(pane->PosX(), 0);
    pane->SetPosY(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(pane->PosY(), 300);
    EXPECT_TRUE(log.empty()) << "moves at once raise no scroll end";
}

TEST_F(ScrollPaneTest, ScrollToViewMovesTheLeastUnlessAskedToPutItFirst) {
    pane->ScrollToView(*boxes[2]);  // below the view: its bottom comes to the view's bottom
    EXPECT_FLOAT_EQ(pane->PosY(), 200);
    pane->ScrollToView(*boxes[2]);  // already shown whole: nothing moves
    EXPECT_FLOAT_EQ(pane->PosY(), 200);
    pane->ScrollToView(*boxes[0]);  // above: its top to the view's top
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    pane->ScrollToView(engine::Rect{0, 130, 100, 20}, false, true);
    EXPECT_FLOAT_EQ(pane->PosY(), 130);
    EXPECT_TRUE(pane->IsChildInView(*boxes[1]));
    EXPECT_FALSE(pane->IsChildInView(*boxes[3]));
    auto stranger = OnRoot(0, 0, 10, 10);
    pane->ScrollToView(*stranger);
    EXPECT_FLOAT_EQ(pane->PosY(), 130);
}

TEST_F(ScrollPaneTest, AnimatedScrollsGlideByFramesAndEndOnce) {
    std::vector<float> seen;
    pane->OnScroll().Add([&](ui::EventContext&) { seen.push_back(pane->PosY()); });
    pane->SetPosY(300, true);
    EXPECT_FLOAT_EQ(pane->PosY(), 0) << "nothing moves inside the call";
    Frames(15);
    EXPECT_GT(pane->PosY(), 150) << "eases out: past half way at half time";
    EXPECT_LT(pane->PosY(), 300);
    Frames(20);
    EXPECT_FLOAT_EQ(pane->PosY(), 300);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    // A move at once in the middle of a glide stops it there.
    pane->SetPosY(0, true);
    Frames(5);
    pane->SetPosY(100);
    Frames(40);
    EXPECT_FLOAT_EQ(pane->PosY(), 100);
}

TEST_F(ScrollPaneTest, DraggingMovesTheContentWithTheFingerAfterTheTouchSensitivity) {
    Down(100, 140);
    Move(100, 135);  // within the sensitivity: still a tap
    EXPECT_FALSE(pane->IsDragging());
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    Move(100, 120);  // starts the drag here, without a jump
    EXPECT_TRUE(pane->IsDragging());
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    Move(100, 80);
    EXPECT_FLOAT_EQ(pane->PosY(), 40);
    EXPECT_FLOAT_EQ(ShownY(1), 50 + 100 - 40);
    // A finger that rests before letting go leaves the content where it is.
    Frames(20);
    Up(100, 80);
    EXPECT_FALSE(pane->IsDragging());
    Frames(30);
    EXPECT_FLOAT_EQ(pane->PosY(), 40);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
}

TEST_F(ScrollPaneTest, TapsOnContentStillClickAndDragsDoNot) {
    int clicks = 0;
    boxes[0]->OnClick().Add([&](ui::EventContext&) { ++clicks; });
    Tap(100, 100);
    EXPECT_EQ(clicks, 1);
    Drag(140, 60, 4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollPaneTest, APullBeyondTheTopSpringsBackAndReportsTheRelease) {
    Drag(60, 140, 4, false);
    EXPECT_LT(pane->PosY(), 0) << "the content follows beyond the edge, held back";
    EXPECT_GT(pane->PosY(), -80);
    Up(100, 140);
    EXPECT_EQ(log, std::vector<std::string>{"pullDown"});
    Frames(30);
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"pullDown", "end"}));

    pane->ScrollBottom();
    log.clear();
    Drag(140, 60, 4);
    EXPECT_EQ(log.front(), "pullUp");
    Frames(30);
    EXPECT_FLOAT_EQ(pane->PosY(), 300);
}

TEST_F(ScrollPaneTest, WithoutBounceTheContentStopsAtTheEdges) {
    pane->BouncebackEffect = false;
    Drag(60, 140, 4);
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    Frames(30);
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"end"}) << "no pull reports inside the bounds";
}

TEST_F(ScrollPaneTest, AFastReleaseCarriesOnByInertiaAndSlowsToRest) {
    Drag(140, 80, 3);  // 20 px a frame upwards
    const float released = pane->PosY();
    EXPECT_TRUE(pane->IsMoving());
    Frames(1);
    const float step1 = pane->PosY() - released;
    EXPECT_GT(step1, 5);
    Frames(1);
    const float step2 = pane->PosY() - released - step1;
    EXPECT_LT(step2, step1) << "slows down";
    Frames(600);
    EXPECT_FALSE(pane->IsMoving());
    EXPECT_GT(pane->PosY(), released + 20);
    EXPECT_LE(pane->PosY(), 300);
    EXPECT_EQ(log.back(), "end");

    // A throw past the end runs out beyond it and springs back to the edge.
    log.clear();
    pane->SetPosY(280);
    Drag(140, 60, 2);
    Frames(600);
    EXPECT_FLOAT_EQ(pane->PosY(), 300);
    EXPECT_EQ(log.back(), "end");

    pane->Inertia = false;
    pane->SetPosY(0);
    Drag(140, 80, 3);
    EXPECT_FALSE(pane->IsMoving());
    EXPECT_FLOAT_EQ(pane->PosY(), 40);
}

TEST_F(ScrollPaneTest, ATouchStopsInertiaWhereItIs) {
    Drag(140, 80, 3);
    Frames(2);
    Down(100, 100);
    const float held = pane->PosY();
    Frames(10);
    EXPECT_FLOAT_EQ(pane->PosY(), held);
    EXPECT_FALSE(pane->IsMoving());
}

TEST_F(ScrollPaneTest, ResizingTheViewOrContentKeepsThePositionInside) {
    pane->ScrollBottom();
    owner->SetSize(100, 250);
    EXPECT_FLOAT_EQ(pane->ViewHeight(), 250);
    EXPECT_FLOAT_EQ(pane->PosY(), 150);
    boxes[3]->Dispose();
    boxes[2]->Dispose();
    EXPECT_FLOAT_EQ(pane->ContentHeight(), 200);
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    EXPECT_FLOAT_EQ(pane->PercY(), 0);
}

TEST_F(ScrollPaneTest, DisposingTheOwnerEndsEverythingQuietly) {
    pane->SetPosY(300, true);
    std::shared_ptr<ScrollPane> held = pane->shared_from_this();
    owner->Dispose();
    Frames(40);
    EXPECT_EQ(held->Owner(), nullptr);
    EXPECT_TRUE(log.empty());
    held->SetPosY(10, true);  // does nothing
    held->ScrollToView(*boxes[1]);
    Frames(2);
}

// Drawn by the stage camera: the boxes (red, green, blue, white from the top) scrolled by 100, so the
// view shows the green box; the others, wholly outside, are not drawn (a box across an edge of the
// view would be drawn whole: nothing clips).
TEST_F(ScrollPaneTest, TheCameraDrawsTheScrolledContent) {
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i) boxes[i]->DrawRect(100, 100, 0, colours[i], colours[i]);
    pane->SetPosY(100);
    Frames(1);
    auto camera = ui::StageCamera::Main();
    ASSERT_FALSE(camera.IsNull());
    auto target = engine::RenderTexture::Create({.width = 1000, .height = 1000});
    target->SetPixels(std::vector<engine::Color8>(1000 * 1000, engine::Color8{20, 20, 30, 255}));
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture({});
    auto at = [&](int x, int y) { return target->Pixels()[static_cast<std::size_t>(999 - y) * 1000 + static_cast<std::size_t>(x)]; };
    EXPECT_EQ(at(100, 100), (engine::Color8{0, 255, 0, 255}));
    EXPECT_EQ(at(100, 20), (engine::Color8{20, 20, 30, 255})) << "the red box above the view";
    EXPECT_EQ(at(100, 300), (engine::Color8{20, 20, 30, 255})) << "the white box below it";
    enginetest::KeepCapture("ui_scroll_pane", 1000, 1000, target->Pixels());
    pane->SetPosY(300);
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture({});
    EXPECT_EQ(at(100, 100), (engine::Color8{255, 255, 255, 255})) << "scrolled to the end: the white box shows";
    enginetest::KeepCapture("ui_scroll_pane_end", 1000, 1000, target->Pixels());
}

}  // namespace

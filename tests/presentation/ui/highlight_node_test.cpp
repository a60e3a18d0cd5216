#include "presentation/ui/highlight_node.h"

#include <gtest/gtest.h>

#include "runtime/engine/exception.h"
#include "runtime/ui/graph.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace {

using Tovik::HighlightNode;
using uitest::Near;

// A node in one panel copied by a highlight in another, on a 900 x 1600 screen at content scale 1.5.
class HighlightNodeTest : public uitest::UiCaptureTest {
protected:
    void SetUp() override {
        UiCaptureTest::SetUp();
        panel = add(root, 50, 100, 400, 400);
        node = add<ui::Graph>(panel, 30, 40, 120, 60);
        node->DrawRect(120, 60, 0, engine::Color::Black(), {0.9f, 0.2f, 0.1f, 1});
        node->SetScale(1.5f, 1.5f);
        overlay = add(root, 10, 20, 500, 800);
        highlight = HighlightNode::Create(node);
    }
    void TearDown() override {
        highlight.reset();
        node.reset();
        panel.reset();
        overlay.reset();
        UiCaptureTest::TearDown();
    }
    std::shared_ptr<ui::Component> panel, overlay;
    std::shared_ptr<ui::Graph> node;
    std::shared_ptr<HighlightNode> highlight;
};

TEST_F(HighlightNodeTest, LiesOverTheNodeAtItsScaleAndTakesTheTextureOnce) {
    overlay->AddChild(highlight);
    EXPECT_TRUE(node->Display().PaintingMode());
    EXPECT_EQ(node->Display().PaintingFlag(), HighlightNode::PaintingRequestor);
    step();
    const auto texture = highlight->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, node->Display().PaintingTexture());
    EXPECT_EQ(highlight->Width(), 140);  // the node and a margin of 10 all round
    EXPECT_EQ(highlight->Height(), 80);
    // The node's origin in the overlay's space, less the margin at the node's scale.
    EXPECT_TRUE(Near(highlight->XY(), {50 + 30 - 10 - 15, 100 + 40 - 20 - 15}));
    EXPECT_EQ(highlight->ScaleX(), 1.5f);

    node->SetXY(60, 80);
    node->SetScale(2, 2);
    step();
    EXPECT_EQ(highlight->GetTexture(), texture);
    EXPECT_TRUE(Near(highlight->XY(), {50 + 60 - 10 - 20, 100 + 80 - 20 - 20}));
    EXPECT_EQ(highlight->ScaleY(), 2);
}

TEST_F(HighlightNodeTest, TheNodeLeavingTheStageDisposesTheHighlight) {
    overlay->AddChild(highlight);
    step();
    node->RemoveFromParent();
    EXPECT_TRUE(highlight->IsDisposed());
    EXPECT_FALSE(node->Display().PaintingMode());
    EXPECT_EQ(highlight->PaintingObject(), nullptr);
    panel->AddChild(node);  // back on the stage: nothing of the old link is left
    step();
    EXPECT_FALSE(node->Display().PaintingMode());
}

TEST_F(HighlightNodeTest, RemovedFirstItEndsTheLinkWithoutBeingDisposed) {
    overlay->AddChild(highlight);
    step();
    highlight->RemoveFromParent();
    EXPECT_FALSE(highlight->IsDisposed());
    EXPECT_FALSE(node->Display().PaintingMode());
    node->RemoveFromParent();
    EXPECT_FALSE(highlight->IsDisposed());
}

TEST_F(HighlightNodeTest, ItWaitsForAContainerBeforeTakingItsPlace) {
    step(2);  // painted while the highlight has no parent
    EXPECT_TRUE(highlight->GetTexture());
    EXPECT_TRUE(Near(highlight->XY(), {0, 0}));
    overlay->AddChild(highlight);
    step();
    EXPECT_TRUE(Near(highlight->XY(), {50 + 30 - 10 - 15, 100 + 40 - 20 - 15}));
}

TEST_F(HighlightNodeTest, ANodeDisposedOffTheStageStillLeavesPaintingMode) {
    // The highlight never joined the stage, so no removal of its own runs; the node's does.
    node->RemoveFromParent();
    EXPECT_TRUE(highlight->IsDisposed());
    EXPECT_FALSE(node->Display().PaintingMode());
    EXPECT_THROW(HighlightNode::Create(nullptr), engine::NullReferenceException);
}

TEST_F(HighlightNodeTest, TheCopyShowsInAnotherContainer) {
    overlay->AddChild(highlight);
    overlay->SetSortingOrder(1);
    step();
    // Moved with its container after the paint placed it, the copy shows beside the node.
    overlay->SetXY(overlay->X() + 300, overlay->Y());
    render();
    enginetest::KeepCapture("highlight_node", 900, 1600, target->Pixels());
    const engine::Vector2 nodeCentre{80 + 90, 140 + 45};
    for (auto p : {nodeCentre, nodeCentre + engine::Vector2{300, 0}}) {
        const auto c = at(p);
        EXPECT_GT(c.r, 200) << p.x << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_LT(c.g, 80);
    }
    EXPECT_LT(at(nodeCentre + engine::Vector2{150, 0}).r, 40);  // between the two
    // The copy's edges are the node's, moved: 180 x 90 from (380, 140).
    for (auto p : {engine::Vector2{382, 142}, engine::Vector2{558, 228}}) EXPECT_GT(at(p).r, 200) << p.x;
    for (auto p : {engine::Vector2{377, 185}, engine::Vector2{470, 137}, engine::Vector2{563, 185},
                   engine::Vector2{470, 233}})
        EXPECT_LT(at(p).r, 40) << p.x << "," << p.y;
}

}  // namespace

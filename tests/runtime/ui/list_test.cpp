/*
 * Exercises a list with radio buttons as its items: where layouts place them, how taps and calls
 * change the selection, how items are created and pooled, and how the list scrolls and resizes.
 * The helpers put a list on the root and fill it, while a click listener logs item names in order.
 * The tests then tap, drag or call the list and compare positions, selected indices and that log.
 */
#include "runtime/ui/list.h"

#include <string>
#include <vector>

#include "runtime/ui/button.h"
#include "runtime/ui/scroll_pane.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using ui::List;
using ui::ListLayoutType;
using ui::ListSelectionMode;

// A 200×100 list at (0, 0) on the root whose items are radio buttons of `w`×`h`.
class ListTest : public uitest::WidgetTest {
protected:
    std::shared_ptr<List> MakeList(float width = 200, float height = 100, bool scroll = false) {
        auto l = OnRoot<List>(0, 0, width, height);
        if (scroll) ui::ScrollPane::Setup(*l, ui::ScrollType::Vertical);
        // The event's data is the clicked item, and its initiator must be that same object, so a
        // handler can use either.
        l->OnClickItem().Add([this](ui::EventContext& c) {
            clicked.push_back(std::static_pointer_cast<ui::Object>(c.Data)->Name());
            EXPECT_EQ(c.Initiator(), c.Data.get() ? static_cast<ui::EventDispatcher*>(std::static_pointer_cast<ui::Object>(c.Data).get()) : nullptr);
        });
        return l;
    }
    static std::shared_ptr<ui::Button> Item(List& l, float w, float h, const std::string& name) {
        auto b = std::make_shared<ui::Button>();
        b->SetName(name);
        // The size is set before the item joins the list, so the list can place it on arrival.
        b->SetSize(w, h);
        b->SetMode(ui::ButtonMode::Radio);
        Box(*b, 0, 0, w, h);
        l.AddChild(b);
        return b;
    }
    static std::vector<engine::Vector2> Positions(List& l) {
        std::vector<engine::Vector2> out;
        for (int i = 0; i < l.NumChildren(); ++i) out.push_back({l.GetChildAt(i)->X(), l.GetChildAt(i)->Y()});
        return out;
    }
    std::vector<std::string> clicked;
};

TEST_F(ListTest, LayoutsPlaceTheItemsWithTheirGaps) {
    using V = std::vector<engine::Vector2>;
    // With a line item count of 0 the list's size decides the wrap: 3 x 60 + 2 x 10 = 200 just
    // fits the width and 3 x 30 + 2 x 5 = 100 just fits the height, so the fourth item starts a
    // new line. A count of 2 wraps earlier, after the second item.
    struct Case {
        ListLayoutType layout;
        int lineItemCount;
        V expected;
    };
    // Five 60×30 items, line gap 5, column gap 10, in a 200×100 list.
    const Case cases[] = {
        {ListLayoutType::SingleColumn, 0, V{{0, 0}, {0, 35}, {0, 70}, {0, 105}, {0, 140}}},
        {ListLayoutType::SingleRow, 0, V{{0, 0}, {70, 0}, {140, 0}, {210, 0}, {280, 0}}},
        {ListLayoutType::FlowHorizontal, 0, V{{0, 0}, {70, 0}, {140, 0}, {0, 35}, {70, 35}}},
        {ListLayoutType::FlowHorizontal, 2, V{{0, 0}, {70, 0}, {0, 35}, {70, 35}, {0, 70}}},
        {ListLayoutType::FlowVertical, 0, V{{0, 0}, {0, 35}, {0, 70}, {70, 0}, {70, 35}}},
        {ListLayoutType::FlowVertical, 2, V{{0, 0}, {0, 35}, {70, 0}, {70, 35}, {140, 0}}},
    };
    for (const Case& c : cases) {
        auto l = MakeList();
        l->SetLineGap(5);
        l->SetColumnGap(10);
        l->SetLineItemCount(c.lineItemCount);
        l->SetLayout(c.layout);
        for (int i = 0; i < 5; ++i) Item(*l, 60, 30, "i" + std::to_string(i));
        // Layout and count are packed into one number, so a failure tells which case it came from.
        SCOPED_TRACE(static_cast<int>(c.layout) * 10 + c.lineItemCount);
        EXPECT_EQ(Positions(*l), c.expected);
        // The next case's list goes to the same place on the root, so this one must leave first.
        l->Dispose();
    }
}

TEST_F(ListTest, ItemsReflowWhenOneChangesSizeOrGoes) {
    auto l = MakeList();
    auto a = Item(*l, 50, 20, "a");
    auto b = Item(*l, 50, 20, "b");
    auto c = Item(*l, 50, 20, "c");
    // Growing from 20 to 40 moves the later items without a refresh call: b starts at 40 and c at
    // 40 + 20 = 60.
    a->SetSize(50, 40);
    EXPECT_FLOAT_EQ(b->Y(), 40);
    EXPECT_FLOAT_EQ(c->Y(), 60);
    b->SetVisible(false);
    l->RefreshLayout();
    EXPECT_FLOAT_EQ(c->Y(), 40) << "hidden items take no room";
    // Removal reflows without a refresh call too; b is still hidden, so c moves to the top.
    l->RemoveChild(a);
    EXPECT_FLOAT_EQ(c->Y(), 0);
}

TEST_F(ListTest, ClickingItemsSelectsThemAsTheModeSays) {
    // At height 300 the three items are in view without scrolling, at y 0, 50 and 100, so taps at
    // 10 and 110 hit the first and third.
    auto l = MakeList(200, 300);
    for (int i = 0; i < 3; ++i) Item(*l, 200, 50, "i" + std::to_string(i));
    Tap(10, 10);
    Tap(10, 110);
    EXPECT_EQ(clicked, (std::vector<std::string>{"i0", "i2"}));
    EXPECT_EQ(l->SelectedIndex(), 2);
    EXPECT_EQ(l->GetSelection(), std::vector<int>{2});

    l->SetSelectionMode(ListSelectionMode::Multiple);
    // The earlier selection survives the change of mode, and a tap toggles: the first adds item 0,
    // the second takes it away.
    Tap(10, 10);
    EXPECT_EQ(l->GetSelection(), (std::vector<int>{0, 2}));
    Tap(10, 10);
    EXPECT_EQ(l->GetSelection(), std::vector<int>{2});
    l->SelectAll();
    EXPECT_EQ(l->GetSelection(), (std::vector<int>{0, 1, 2}));
    l->SelectReverse();
    EXPECT_TRUE(l->GetSelection().empty());

    l->SetSelectionMode(ListSelectionMode::None);
    l->ClearSelection();
    // y 60 falls in item 1, which spans 50 to 100.
    Tap(10, 60);
    EXPECT_EQ(l->SelectedIndex(), -1);
    EXPECT_EQ(clicked.back(), "i1") << "the click still reaches scripts";

    l->SetSelectionMode(ListSelectionMode::Single);
    l->SetSelectedIndex(1);
    // In single mode adding replaces the selection instead of extending it.
    l->AddSelection(0);
    EXPECT_EQ(l->GetSelection(), std::vector<int>{0});
    // An index past the last item clears the selection rather than keeping the old one.
    l->SetSelectedIndex(99);
    EXPECT_EQ(l->SelectedIndex(), -1);
}

TEST_F(ListTest, NumItemsRendersEveryItemAndReusesPooledOnes) {
    auto l = MakeList();
    l->SetDefaultItem("ui://test/item");
    int made = 0;
    l->SetItemCreator([&](const std::string& url) -> std::shared_ptr<ui::Object> {
        // Returning null tells the list that no item can be made for this address.
        if (url != "ui://test/item") return nullptr;
        ++made;
        auto b = std::make_shared<ui::Button>();
        b->SetSize(50, 20);
        return b;
    });
    std::vector<int> rendered;
    l->ItemRendererCallback = [&](int i, ui::Object* item) {
        rendered.push_back(i);
        item->SetName("n" + std::to_string(i));
    };
    l->SetNumItems(3);
    EXPECT_EQ(l->NumItems(), 3);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(l->GetChildAt(2)->Y(), 40);
    auto third = l->GetChildAt(2);
    l->SetNumItems(1);
    EXPECT_EQ(l->NumItems(), 1);
    // Shrinking to one item pooled two, and growing to three takes both back, so the creator's
    // count stays at 3.
    l->SetNumItems(3);
    EXPECT_EQ(made, 3) << "items come back from the pool";
    // The order in which the pool hands items out is left open; either slot may hold the old third
    // item.
    EXPECT_TRUE(l->GetChildAt(1) == third || l->GetChildAt(2) == third);
    // Reused items go through the renderer again, which gives them the name of their new index.
    EXPECT_EQ(l->GetChildAt(2)->Name(), "n2");

    l->ItemProviderCallback = [](int i) { return i == 3 ? std::string("ui://test/missing") : std::string(); };
    l->SetNumItems(5);  // item 3 cannot be made: the list stops there and says so
    EXPECT_EQ(l->NumItems(), 3);
    l->SetNumItems(-4);
    EXPECT_EQ(l->NumItems(), 0);
}

TEST_F(ListTest, ResizeToFitAndScrollToView) {
    auto l = MakeList(200, 100, true);
    l->SetLineGap(10);
    for (int i = 0; i < 6; ++i) Item(*l, 200, 40, "i" + std::to_string(i));
    ui::ScrollPane* pane = l->ScrollPane().get();
    ASSERT_NE(pane, nullptr);
    // 6 x 40 of items and 5 x 10 of gaps make 290.
    EXPECT_FLOAT_EQ(pane->ContentHeight(), 290);
    // Item 4 spans 200 to 240, so the pane scrolls just far enough to bring its lower edge to the
    // bottom of the 100-high view.
    l->ScrollToView(4);
    EXPECT_FLOAT_EQ(pane->PosY(), 240 - 100);
    EXPECT_EQ(l->GetFirstChildInView(), 3) << "item 2 ends where the view begins";
    // The last argument asks for the item at the top of the view, so the position is item 1's own
    // start, 40 + 10 = 50.
    l->ScrollToView(1, false, true);
    EXPECT_FLOAT_EQ(pane->PosY(), 50);
    // Three items and two gaps need 3 x 40 + 2 x 10 = 140.
    l->ResizeToFit(3);
    EXPECT_FLOAT_EQ(l->Height(), 140);
    l->ResizeToFit();
    EXPECT_FLOAT_EQ(l->Height(), 290);
    // The view now holds the whole content, so no scroll offset can remain.
    EXPECT_FLOAT_EQ(pane->PosY(), 0);
    // With no items to fit, the minimum size decides the height.
    l->ResizeToFit(0, 30);
    EXPECT_FLOAT_EQ(l->Height(), 30);
}

TEST_F(ListTest, DraggingAScrollingListDoesNotClickItsItems) {
    auto l = MakeList(200, 100, true);
    for (int i = 0; i < 6; ++i) Item(*l, 200, 40, "i" + std::to_string(i));
    // The press lands on item 2, which spans 80 to 120, and moves up 60 pixels. The content is 240
    // high in a 100-high view, so there is room to scroll, and the drag must suppress both the
    // click and the selection.
    Down(10, 90);
    for (int y = 80; y >= 30; y -= 10) Move(10, static_cast<float>(y));
    Up(10, 30);
    EXPECT_TRUE(clicked.empty());
    EXPECT_GT(l->ScrollPane().get()->PosY(), 0);
    EXPECT_EQ(l->SelectedIndex(), -1);
}

}  // namespace

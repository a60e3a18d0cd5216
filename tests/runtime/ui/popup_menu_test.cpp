#include <string>
#include <vector>

#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/list.h"
#include "runtime/ui/popup_menu.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using uitest::WidgetTest;

class PopupTest : public WidgetTest {
protected:
    // A touchable box shown as a popup.
    static std::shared_ptr<ui::Component> Popup(float w, float h) {
        auto p = std::make_shared<ui::Component>();
        p->SetSize(w, h);
        Box(*p, 0, 0, w, h);
        return p;
    }
};

TEST_F(PopupTest, PopupsOpenBesideTheirTargetInsideTheRoot) {
    auto root = ui::Root::Instance();
    struct Case {
        float targetY;
        ui::PopupDirection direction;
        float x, y;
    };
    // A 100 x 50 target at x 950: the popup is pulled back inside the 1000-wide root.
    for (const Case& c : std::vector<Case>{{100, ui::PopupDirection::Auto, 900, 150},
                                           {900, ui::PopupDirection::Auto, 900, 700},  // no room below: above
                                           {100, ui::PopupDirection::Up, 900, 0},     // kept inside the top
                                           {900, ui::PopupDirection::Down, 900, 800}}) {
        auto target = OnRoot(950, c.targetY, 100, 50);
        auto popup = Popup(100, 200);
        root->ShowPopup(popup, target.get(), c.direction);
        EXPECT_EQ(popup->Parent(), root);
        EXPECT_EQ(popup->X(), c.x) << c.targetY;
        EXPECT_EQ(popup->Y(), c.y) << c.targetY;
        root->HidePopup();
        EXPECT_FALSE(popup->Parent());
        target->Dispose();
    }
}

TEST_F(PopupTest, ATouchOutsideClosesPopupsAndTheSameTouchOnTheTargetDoesNotReopen) {
    auto root = ui::Root::Instance();
    auto target = OnRoot(100, 100, 100, 50);
    auto popup = Popup(100, 100);
    int closed = 0;
    popup->OnRemovedFromStage().Add([&](ui::EventContext&) { ++closed; });
    // The target toggles the popup on touch begin, as a combo box does.
    target->OnTouchBegin().Add([&](ui::EventContext&) { root->TogglePopup(popup, target.get()); });
    Box(*target, 0, 0, 100, 50);

    Down(150, 125);
    Up(150, 125);
    ASSERT_TRUE(root->IsPopupShowing(popup.get()));
    EXPECT_EQ(popup->Y(), 150);
    Tap(150, 200);  // inside the popup: stays
    EXPECT_TRUE(root->IsPopupShowing(popup.get()));
    Tap(150, 125);  // on the target: closed by the touch, not reopened by the toggle
    EXPECT_FALSE(root->IsPopupShowing(popup.get()));
    EXPECT_EQ(closed, 1);
    Tap(150, 125);  // the next touch opens it again
    EXPECT_TRUE(root->IsPopupShowing(popup.get()));
    Tap(700, 700);  // elsewhere
    EXPECT_FALSE(root->HasAnyPopup());
    EXPECT_EQ(closed, 2);
}

TEST_F(PopupTest, APopupShownFromInsideAnotherKeepsItOpen) {
    auto root = ui::Root::Instance();
    auto outer = Popup(200, 200);
    auto inner = Popup(100, 100);
    auto other = Popup(50, 50);
    root->ShowPopup(outer);
    root->ShowPopup(inner, outer->GetChildAt(0).get());
    EXPECT_TRUE(root->IsPopupShowing(outer.get()));
    EXPECT_TRUE(root->IsPopupShowing(inner.get()));
    Tap(50, 50);  // in the outer one: the inner one closes, the outer one stays
    EXPECT_TRUE(root->IsPopupShowing(outer.get()));
    EXPECT_FALSE(root->IsPopupShowing(inner.get()));
    root->ShowPopup(inner, outer->GetChildAt(0).get());
    root->ShowPopup(other);  // from nowhere: both others close
    EXPECT_FALSE(root->IsPopupShowing(outer.get()));
    EXPECT_FALSE(root->IsPopupShowing(inner.get()));
    root->ShowPopup(outer);
    root->ShowPopup(inner, outer.get());
    root->HidePopup(outer);  // hiding one hides those shown from it
    EXPECT_FALSE(root->HasAnyPopup());
    // Disposed or the root itself: nothing happens.
    inner->Dispose();
    root->ShowPopup(inner);
    root->ShowPopup(root);
    EXPECT_FALSE(root->HasAnyPopup());
}

class PopupMenuTest : public WidgetTest {};

TEST_F(PopupMenuTest, ItemsRunTheirCallbacksAndCloseTheMenu) {
    auto target = OnRoot(100, 100, 200, 50);
    std::vector<std::string> log;
    ui::PopupMenu menu;
    menu.AddItem("复制", [&](ui::EventContext& c) {
        log.push_back("copy:" + dynamic_cast<ui::Object*>(c.Initiator())->Name());
    });
    menu.AddSeparator();
    menu.AddItem("Paste", [&](ui::EventContext&) { log.push_back("paste"); });
    menu.AddItemAt("Cut", 0, [&](ui::EventContext&) { log.push_back("cut"); });
    ASSERT_EQ(menu.ItemCount(), 4);
    EXPECT_EQ(menu.GetItemName(0), "Cut");
    EXPECT_EQ(menu.GetItemName(1), "复制");
    EXPECT_EQ(menu.GetItemName(9), "");
    // Items of 40 and a separator of 10 with 4 above and below.
    EXPECT_EQ(menu.ContentPane()->Height(), 40 * 3 + 10 + 8);

    menu.Show(target.get());
    ASSERT_TRUE(menu.IsShowing());
    EXPECT_EQ(menu.ContentPane()->Y(), 150);
    Tap(150, 150 + 4 + 40 + 20);  // the second item
    EXPECT_EQ(log, std::vector<std::string>{"copy:复制"});
    EXPECT_FALSE(menu.IsShowing());

    menu.ShowAt(300, 300);
    Tap(350, 300 + 4 + 80 + 5);  // the separator: nothing happens, the menu stays
    EXPECT_TRUE(menu.IsShowing());
    Tap(800, 800);
    EXPECT_FALSE(menu.IsShowing());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PopupMenuTest, GrayedCheckableHiddenAndRemovedItems) {
    std::vector<std::string> log;
    ui::PopupMenu menu;
    for (const char* name : {"a", "b", "c"})
        menu.AddItem(name, [&, name = std::string(name)](ui::EventContext&) { log.push_back(name); });
    menu.SetItemGrayed("a", true);
    menu.SetItemCheckable("b", true);
    menu.SetItemChecked("c", true);  // not checkable: ignored
    menu.SetItemText("c", "C!");
    menu.SetItemGrayed("nothing", true);  // no such item: nothing

    menu.ShowAt(0, 0);
    Tap(50, 4 + 20);  // grayed: no callback, the menu stays open
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(menu.IsShowing());
    Tap(50, 4 + 60);  // checkable: toggles, then runs
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    EXPECT_TRUE(menu.IsItemChecked("b"));
    auto b = std::static_pointer_cast<ui::Component>(menu.GetList()->GetChildAt(1));
    EXPECT_TRUE(b->GetChild("checked")->Visible());
    EXPECT_FALSE(menu.IsItemChecked("c"));
    EXPECT_EQ(std::static_pointer_cast<ui::Button>(menu.GetList()->GetChildAt(2))->Title(), "C!");

    menu.SetItemVisible("a", false);
    EXPECT_EQ(menu.ContentPane()->Height(), 40 * 2 + 8);
    EXPECT_TRUE(menu.RemoveItem("b"));
    EXPECT_FALSE(menu.RemoveItem("b"));
    EXPECT_EQ(menu.ItemCount(), 2);
    // A reused item comes back clean.
    menu.AddItem("d", nullptr);
    auto d = std::static_pointer_cast<ui::Button>(menu.GetList()->GetChildAt(2));
    EXPECT_FALSE(d->Grayed());
    EXPECT_FALSE(std::static_pointer_cast<ui::Component>(d)->GetChild("checked")->Visible());
    menu.ClearItems();
    EXPECT_EQ(menu.ItemCount(), 0);
}

TEST_F(PopupMenuTest, AMenuFromAnUnknownItemFallsBackToThePlainOne) {
    ui::PopupMenu menu("ui://Nowhere/Menu");
    EXPECT_TRUE(menu.GetList());
    EXPECT_TRUE(menu.AddItem("x", nullptr));
}

}  // namespace

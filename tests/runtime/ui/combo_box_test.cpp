/*
 * Exercises a combo box from both sides: setters called as a script would, and touches sent to the
 * stage at screen positions. The fixture's change listener records the selected index, so a test
 * can tell a pick by touch, which is recorded, from a change by code, which is not. Expected
 * positions follow from the box at (100, 100), 200 by 40: the dropdown starts at y = 140 and has
 * rows 40 high between edges of 1.
 */
#include <string>
#include <vector>

#include "runtime/ui/button.h"
#include "runtime/ui/combo_box.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/list.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

class ComboBoxTest : public uitest::WidgetTest {
protected:
    // A 200 x 40 box at (100, 100) with a title, a button controller and three items.
    std::shared_ptr<ui::ComboBox> MakeBox() {
        auto box = OnRoot<ui::ComboBox>(100, 100, 200, 40);
        Box(*box, 0, 0, 200, 40);
        auto title = std::make_shared<ui::TextField>();
        title->SetName("title");
        box->AddChild(title);
        auto states = std::make_shared<ui::Controller>();
        states->SetName("button");
        for (const char* page : {"up", "down", "disabled"}) states->AddPage(page);
        box->AddController(states);
        box->Attach();
        box->SetItems({"红", "绿", "蓝"});
        box->SetValues({"r", "g", "b"});
        box->OnChanged().Add([this, box](ui::EventContext&) { changes.push_back(box->SelectedIndex()); });
        return box;
    }
    static std::string Title(ui::ComboBox& box) {
        return std::static_pointer_cast<ui::TextField>(box.GetChild("title"))->Text();
    }
    static std::string Page(ui::ComboBox& box) { return box.GetController("button")->SelectedPageName(); }
    std::vector<int> changes;
};

TEST_F(ComboBoxTest, ItemsValuesAndTheSelectionStayConsistent) {
    auto box = MakeBox();
    EXPECT_EQ(box->SelectedIndex(), -1);
    EXPECT_EQ(Title(*box), "");
    box->SetSelectedIndex(2);
    EXPECT_EQ(box->Value(), "b");
    EXPECT_EQ(Title(*box), "蓝");
    struct Case {
        const char* what;
        std::function<void()> change;
        int index;
        std::string value, title;
    };
    // The cases run in order on one box, each starting from what the last one left. The first
    // starts at index 2 with values r, g, b: with two items left the index drops to 1, so the
    // value is "g", still from the old values, while the title is the new "b".
    const std::vector<Case> cases{
        {"fewer items: the last", [&] { box->SetItems({"a", "b"}); }, 1, "g", "b"},
        {"by value", [&] { box->SetValue("r"); }, 0, "r", "a"},
        {"an unknown value: none", [&] { box->SetValue("x"); }, -1, "", ""},
        {"out of range: none", [&] { box->SetSelectedIndex(7); }, -1, "", ""},
        {"no values for it", [&] { box->SetValues({"only"}), box->SetSelectedIndex(1); }, 1, "", "b"},
        {"no items: none", [&] { box->SetItems({}); }, -1, "", ""},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(box->SelectedIndex(), c.index) << c.what;
        EXPECT_EQ(box->Value(), c.value) << c.what;
        EXPECT_EQ(Title(*box), c.title) << c.what;
    }
    EXPECT_TRUE(changes.empty());  // scripts' changes raise no event
}

TEST_F(ComboBoxTest, ATouchOpensTheListAndPickingAnItemSelectsIt) {
    auto box = MakeBox();
    Down(150, 120);
    Up(150, 120);
    ASSERT_TRUE(box->IsDropdownShowing());
    EXPECT_EQ(Page(*box), "down");
    auto dropdown = box->Dropdown();
    EXPECT_EQ(dropdown->Y(), 140);
    EXPECT_EQ(dropdown->Width(), 200);
    EXPECT_EQ(box->GetList()->NumItems(), 3);
    EXPECT_EQ(dropdown->Height(), 3 * 40 + 2);

    // y = 201: the dropdown's top at 140, 1 for its edge, 40 for the first row and 20 to the
    // middle of the second.
    Tap(150, 140 + 1 + 40 + 20);  // the second item
    EXPECT_FALSE(box->IsDropdownShowing());
    EXPECT_EQ(Page(*box), "up");
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(Title(*box), "绿");
    EXPECT_EQ(box->Value(), "g");

    Tap(150, 120);
    // Reopening shows the current choice: row 1 is already selected in the list before a row is
    // tapped.
    EXPECT_EQ(box->GetList()->SelectedIndex(), 1);
    Tap(150, 140 + 1 + 40 + 20);  // the same item: no change
    Tap(150, 120);
    Tap(150, 120);  // the box again: closes and stays closed
    EXPECT_FALSE(box->IsDropdownShowing());
    Tap(150, 120);
    Tap(800, 800);  // outside: closes, no change
    EXPECT_FALSE(box->IsDropdownShowing());
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(ComboBoxTest, LongListsScrollAndGrayedBoxesStayShut) {
    auto box = MakeBox();
    std::vector<std::string> many;
    for (int i = 0; i < 30; ++i) many.push_back("item " + std::to_string(i));
    box->SetItems(many);
    box->SetVisibleItemCount(5);
    // Row 20 lies well below the first five rows, so the list has to scroll when it opens for the
    // in-view check to hold.
    box->SetSelectedIndex(20);
    Tap(150, 120);
    ASSERT_TRUE(box->IsDropdownShowing());
    EXPECT_EQ(box->Dropdown()->Height(), 5 * 40 + 2);
    ASSERT_TRUE(box->GetList()->ScrollPane());
    EXPECT_TRUE(box->GetList()->ScrollPane()->IsChildInView(*box->GetList()->GetChildAt(20)));
    // The box grows: the next dropdown is as wide.
    Tap(800, 800);
    box->SetSize(300, 40);
    Tap(150, 120);
    EXPECT_EQ(box->Dropdown()->Width(), 300);
    Tap(800, 800);

    box->SetGrayed(true);
    EXPECT_EQ(Page(*box), "disabled");
    Tap(150, 120);
    EXPECT_FALSE(box->IsDropdownShowing());
    box->Dispose();
    box->SetItems({"x"});
    box->SetSelectedIndex(0);
    // Setters on a disposed box are ignored: the index is still the 20 chosen earlier, not the 0
    // just asked for.
    EXPECT_EQ(box->SelectedIndex(), 20);
    EXPECT_FALSE(box->Dropdown());
}

}  // namespace

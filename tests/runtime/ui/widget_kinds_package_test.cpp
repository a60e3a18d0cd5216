/*
 * Builds a package from a JSON description and checks that a label, a combo box and a tree come
 * out of the object factory with the settings described there, then drives the combo box and the
 * tree with taps. A second test spoils the same description in one place at a time and expects
 * loading to fail with an error that names the member at fault. Packages and factory settings are
 * reached through static calls and outlive a test, so the fixture clears both before and after
 * each one. The widgets have to be on the root before taps can reach them.
 */
#include <string>

#include "runtime/ui/button.h"
#include "runtime/ui/combo_box.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/label.h"
#include "runtime/ui/list.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/package_format.h"
#include "runtime/ui/popup_menu.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/tree.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using nlohmann::json;

// A label, a combo box with its own dropdown, a menu and a tree whose cells are package items.
json KindsDescription() {
    // The refusal test below reaches into this by position: items 0 to 4 are Label, Row, Drop,
    // Combo and Main, and Main's children 0 to 2 are the label, the combo box and the tree. Adding
    // or moving an entry shifts those indices, so append at the end or update the cases too.
    return json::parse(R"({
  "name": "K", "id": "k01",
  "items": [
    {"id": "lb", "name": "Label", "type": 1, "size": [200, 40], "extension": "label",
     "children": [{"kind": "text", "name": "title", "width": 200, "height": 40}]},
    {"id": "row", "name": "Row", "type": 1, "size": [200, 30], "extension": "button",
     "controllers": [{"name": "expanded", "pages": ["closed", "open"]}],
     "children": [{"kind": "graph", "name": "indent", "width": 0, "height": 30},
                  {"kind": "text", "name": "title", "width": 200, "height": 30}]},
    {"id": "dd", "name": "Drop", "type": 1, "size": [200, 100],
     "children": [{"kind": "graph", "name": "back", "width": 200, "height": 100, "shape": "rect"},
                  {"kind": "list", "name": "list", "y": 10, "width": 200, "height": 60, "defaultItem": "ui://K/Row"}]},
    {"id": "cb", "name": "Combo", "type": 1, "size": [200, 40], "extension": "comboBox", "dropdown": "ui://K/Drop",
     "visibleItemCount": 2, "direction": "down",
     "children": [{"kind": "graph", "name": "back", "width": 200, "height": 40, "shape": "rect"},
                  {"kind": "text", "name": "title", "width": 200, "height": 40, "touchable": false}]},
    {"id": "m", "name": "Main", "type": 1, "size": [600, 600],
     "children": [
       {"kind": "component", "name": "name", "item": "lb", "title": "名字", "titleColor": [1, 0, 0], "titleFontSize": 30},
       {"kind": "component", "name": "pick", "item": "cb", "y": 50, "selectedIndex": 1,
        "items": [{"title": "一", "value": "1"}, {"title": "二", "value": "2"}, {"title": "三", "value": "3", "icon": "ui://K/x"}]},
       {"kind": "tree", "name": "files", "y": 300, "width": 300, "height": 300, "defaultItem": "ui://K/Row",
        "indent": 25, "clickToExpand": true, "lineGap": 2}
     ]}
  ]})");
}

// Adds an empty package registry and a reset object factory to the fresh stage of the base
// fixture.
class WidgetKindsPackageTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
    }
    // Undoes SetUp in reverse: the packages and the factory go first, the base's root, stage and
    // player last.
    void TearDown() override {
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        WidgetTest::TearDown();
    }
};

TEST_F(WidgetKindsPackageTest, DescriptionsBuildLabelsComboBoxesAndTrees) {
    ASSERT_TRUE(ui::Package::AddPackage(ui::testing::BytesOf(KindsDescription()), "", nullptr));
    auto main = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://K/Main"));
    ASSERT_TRUE(main);
    // Main stays at the root's origin, so positions in the description can be used directly as tap
    // points.
    ui::Root::Instance()->AddChild(main);

    auto label = std::dynamic_pointer_cast<ui::Label>(main->GetChild("name"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Title(), "名字");
    EXPECT_EQ(label->GetTextField()->Text(), "名字");
    EXPECT_EQ(label->TitleColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(label->TitleFontSize(), 30);

    auto pick = std::dynamic_pointer_cast<ui::ComboBox>(main->GetChild("pick"));
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Items().size(), 3u);
    // selectedIndex counts from 0, so 1 picks the second item, with value "2" and title "二".
    EXPECT_EQ(pick->Value(), "2");
    // Just the third item names an icon, yet there are three entries: the icons stay parallel to
    // the items.
    EXPECT_EQ(pick->Icons().size(), 3u);
    EXPECT_EQ(pick->VisibleItemCount(), 2);
    EXPECT_EQ(std::static_pointer_cast<ui::TextField>(pick->GetChild("title"))->Text(), "二");
    // The combo box covers y 50 to 90, so this hits its middle.
    Tap(100, 70);
    ASSERT_TRUE(pick->IsDropdownShowing());
    // The package's dropdown: two rows of 30 shown, the list 10 from its top and 30 from its bottom.
    EXPECT_EQ(pick->Dropdown()->GetPackageItem()->Name, "Drop");
    // All three items would need 90 for the list; visibleItemCount 2 holds it to 60.
    EXPECT_EQ(pick->Dropdown()->Height(), 10 + 60 + 30);
    // The dropdown opens at the combo box's lower edge, 50 + 40 = 90; its list starts 10 further
    // down, and 15 is half a row.
    Tap(100, 90 + 10 + 15);  // the first row
    EXPECT_EQ(pick->Value(), "1");

    auto tree = std::dynamic_pointer_cast<ui::Tree>(main->GetChild("files"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Indent(), 25);
    auto folder = std::make_shared<ui::TreeNode>(true);
    folder->SetText("docs");
    tree->RootNode()->AddChild(folder);
    folder->AddChild(std::make_shared<ui::TreeNode>())->SetText("a.txt");
    Tap(100, 315);  // click to expand
    // The tree keeps its rows as one flat list of children: the folder alone while closed, the
    // folder and its leaf once open.
    ASSERT_EQ(tree->NumChildren(), 2);
    auto row = std::static_pointer_cast<ui::Button>(tree->GetChildAt(1));
    EXPECT_EQ(row->GetPackageItem()->Name, "Row");
    // The leaf lies one level below the folder, so its "indent" child is one indent step wide.
    EXPECT_EQ(row->GetChild("indent")->Width(), 25);
    // One row of 30 plus the line gap of 2.
    EXPECT_EQ(row->Y(), 32);
    auto first = std::static_pointer_cast<ui::Component>(tree->GetChildAt(0));
    // Page 1 of the row's controller is "open"; the tree switches it when the folder expands.
    EXPECT_EQ(first->GetController("expanded")->SelectedIndex(), 1);

    // A menu built from the dropdown component uses its rows.
    ui::PopupMenu menu("ui://K/Drop");
    // The menu takes its row type from the defaultItem of the list inside Drop, so no row has to
    // be named here.
    auto item = menu.AddItem("x", nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetPackageItem()->Name, "Row");
}

TEST_F(WidgetKindsPackageTest, MembersOutsideTheirKindsAreRefused) {
    // One spoiled description: a label for failure messages, the edit that spoils it, and the
    // member name that the error has to mention.
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* member;
    };
    // Members on the wrong kind are given empty arrays, so their mere presence has to be refused.
    // A wrong value inside a combo item is reported by its own name, "title"; an item that is no
    // object has no member to blame, so the error names the enclosing "items".
    const Case cases[] = {
        {"dropdown on a label", [](json& d) { d["items"][0]["dropdown"] = "ui://K/Drop"; }, "dropdown"},
        {"a bad direction", [](json& d) { d["items"][3]["direction"] = "left"; }, "direction"},
        {"no visible items", [](json& d) { d["items"][3]["visibleItemCount"] = 0; }, "visibleItemCount"},
        {"combo items on a label", [](json& d) { d["items"][4]["children"][0]["items"] = json::array(); }, "items"},
        {"a combo item of numbers", [](json& d) { d["items"][4]["children"][1]["items"][0]["title"] = 1; }, "title"},
        {"a combo item that is no object", [](json& d) { d["items"][4]["children"][1]["items"][0] = "x"; }, "items"},
        {"a selection below -1", [](json& d) { d["items"][4]["children"][1]["selectedIndex"] = -2; }, "selectedIndex"},
        {"a title font size of 0", [](json& d) { d["items"][4]["children"][0]["titleFontSize"] = 0; }, "titleFontSize"},
        {"list items on a tree", [](json& d) { d["items"][4]["children"][2]["items"] = json::array(); }, "items"},
        {"a negative indent", [](json& d) { d["items"][4]["children"][2]["indent"] = -5; }, "indent"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, or the earlier edits would pile up and hide which one was
        // refused.
        json d = KindsDescription();
        c.spoil(d);
        try {
            ui::Package::AddPackage(ui::testing::BytesOf(d), "", nullptr);
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.what << " accepted";
        } catch (const ui::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << c.what << ": " << e.what();
        }
        // A refused package must leave nothing registered under its name.
        EXPECT_FALSE(ui::Package::GetByName("K"));
    }
}

}  // namespace

/*
 * Loads a package holding a check button, a progress bar and a list of such buttons, and checks
 * first their described state, then how taps change it. The second test puts members of one widget
 * kind on another and expects the load to be refused with nothing registered. Packages, factory
 * and the button sound player are set through static calls, so the fixture resets them around the
 * tests. Tap points are worked out from the positions and sizes in the description.
 */
#include <string>

#include "runtime/ui/button.h"
#include "runtime/ui/list.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/package_format.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using nlohmann::json;

// A package of a check button with a click sound, a value bar and a scrolling list of those
// buttons, built by the object factory.
json WidgetsDescription() {
    // Main names the button and the bar by id, while the list's defaultItem uses a URL with the
    // item's name. The last check of the second test finds Main as item 3 and the list as its
    // child 2, so keep that order.
    return json::parse(R"({
  "name": "W", "id": "w01",
  "items": [
    {"id": "s0", "name": "tick", "type": 3, "file": "tick.wav"},
    {"id": "b", "name": "Check", "type": 1, "size": [200, 50], "extension": "button", "mode": "check",
     "sound": "ui://W/tick", "volume": 0.5,
     "children": [{"kind": "graph", "name": "back", "width": 200, "height": 50, "shape": "rect"},
                  {"kind": "text", "name": "title", "width": 200, "height": 50, "touchable": false}]},
    {"id": "p", "name": "Bar", "type": 1, "size": [220, 20], "extension": "progressBar", "titleType": "valueAndMax",
     "reverse": true,
     "children": [{"kind": "graph", "name": "bar", "x": 10, "width": 200, "height": 20, "shape": "rect"},
                  {"kind": "text", "name": "title", "width": 220, "height": 20}]},
    {"id": "m", "name": "Main", "type": 1, "size": [400, 400],
     "children": [
       {"kind": "component", "name": "ok", "item": "b", "title": "关", "selectedTitle": "开", "selected": true},
       {"kind": "component", "name": "hp", "item": "p", "y": 60, "value": 30, "max": 60},
       {"kind": "list", "name": "rows", "y": 100, "width": 200, "height": 100, "defaultItem": "ui://W/Check",
        "lineGap": 10, "selectionMode": "single", "overflow": "scroll", "scroll": "vertical",
        "items": [{"name": "r0", "title": "a"}, {"name": "r1", "title": "b"}, {"name": "r2", "title": "c", "selected": true}]}
     ]}
  ]})");
}

class WidgetPackageTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
    }
    void TearDown() override {
        // The first test installs a player that writes to a local vector by reference; it must not
        // stay installed once that test has returned.
        ui::Button::SetSoundPlayer(nullptr);
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        WidgetTest::TearDown();
    }
    // The cast is unchecked: the component must have a child "title" that really is a text field.
    static std::string Text(ui::Component& c) { return std::static_pointer_cast<ui::TextField>(c.GetChild("title"))->Text(); }
};

TEST_F(WidgetPackageTest, DescriptionsBuildTheWidgetsAndTouchesDriveThem) {
    ASSERT_TRUE(ui::Package::AddPackage(ui::testing::BytesOf(WidgetsDescription()), "", nullptr));
    auto main = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://W/Main"));
    ASSERT_TRUE(main);
    ui::Root::Instance()->AddChild(main);

    auto ok = std::dynamic_pointer_cast<ui::Button>(main->GetChild("ok"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Mode(), ui::ButtonMode::Check);
    // A button described as selected starts with its selectedTitle showing and in the "down"
    // state, without a touch.
    EXPECT_TRUE(ok->Selected());
    EXPECT_EQ(Text(*ok), "开");
    EXPECT_EQ(ok->State(), "down");
    std::vector<std::string> played;
    // Notes each sound as url@volume; to_string gives "0.500000" for 0.5, and the cut leaves
    // "0.5".
    ui::Button::SetSoundPlayer([&](const std::string& s, float v) { played.push_back(s + "@" + std::to_string(v).substr(0, 3)); });
    Tap(100, 25);
    EXPECT_FALSE(ok->Selected());
    EXPECT_EQ(Text(*ok), "关");
    // One tap plays the sound exactly once, at the volume set on the button item.
    EXPECT_EQ(played, std::vector<std::string>{"ui://W/tick@0.5"});

    auto hp = std::dynamic_pointer_cast<ui::ProgressBar>(main->GetChild("hp"));
    ASSERT_TRUE(hp);
    EXPECT_EQ(Text(*hp), "30/60");
    // The bar is 200 wide when full, so 30 of 60 gives 100. Its right edge stays at 10 + 200 =
    // 210, which puts the left edge at 110.
    EXPECT_FLOAT_EQ(hp->GetChild("bar")->Width(), 100);
    EXPECT_FLOAT_EQ(hp->GetChild("bar")->X(), 110) << "reversed: fills from the right";

    auto rows = std::dynamic_pointer_cast<ui::List>(main->GetChild("rows"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->NumItems(), 3);
    EXPECT_EQ(rows->SelectedIndex(), 2);
    EXPECT_EQ(Text(*std::static_pointer_cast<ui::Component>(rows->GetChildAt(1))), "b");
    ASSERT_TRUE(rows->ScrollPane());
    // Three rows of 50 and two gaps of 10, in a view 100 high.
    EXPECT_FLOAT_EQ(rows->ScrollPane()->ContentHeight(), 170);
    // The list starts at y 100 and its second row covers 60 to 110 inside it, so 70 falls in the
    // part that shows.
    Tap(100, 100 + 70);  // the second row
    EXPECT_EQ(rows->SelectedIndex(), 1);
    // In single mode the new choice replaces row 2, which the description had selected.
    EXPECT_EQ(rows->GetSelection(), std::vector<int>{1});
    // The third row is out of the view: a tap there reaches nothing of the list.
    Tap(100, 100 + 130);
    // The third row begins at 120, below the view's end at 100; were the list not clipped for
    // touches, the index would now be 2.
    EXPECT_EQ(rows->SelectedIndex(), 1);
    // Scrolls by 170 - 100 = 70, so a tap at 90 in the view lands at 160 in the content, inside
    // the third row's 120 to 170.
    rows->ScrollPane()->ScrollBottom();
    Tap(100, 100 + 90);
    EXPECT_EQ(rows->SelectedIndex(), 2);
}

TEST_F(WidgetPackageTest, MembersOfOneWidgetKindAreRefusedOnAnother) {
    struct Case {
        // The id of the item to change, the member to put on it and the member's value.
        const char* item;
        const char* member;
        json value;
    };
    // Values such as "check", the tick URL and true already load on the right kind in the
    // description above, so what is refused here is the pairing with the item.
    const Case cases[] = {{"p", "mode", "check"}, {"b", "titleType", "value"}, {"m", "sound", "ui://W/tick"},
                          {"b", "reverse", true}};
    for (const Case& c : cases) {
        json d = WidgetsDescription();
        for (auto& item : d["items"])
            if (item["id"] == c.item) item[c.member] = c.value;
        try {
            ui::Package::AddPackage(ui::testing::BytesOf(d), "", nullptr);
            ADD_FAILURE() << c.member << " accepted on " << c.item;
        } catch (const ui::PackageError& e) {
            // The member is looked for with its quotes, so the same word used loosely in the
            // message does not count.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.member + "\""), std::string::npos) << e.what();
        }
        EXPECT_FALSE(ui::Package::GetByName("W"));
    }
    json d = WidgetsDescription();
    // Here the list inside Main is changed, and just the kind of exception is checked, not its
    // text.
    d["items"][3]["children"][2]["layout"] = "pagination";
    EXPECT_THROW(ui::Package::AddPackage(ui::testing::BytesOf(d), "", nullptr), ui::PackageError);
}

}  // namespace

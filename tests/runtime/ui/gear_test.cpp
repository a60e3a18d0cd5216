/*
 * Checks gears, which tie one property of an object to the selected page of a controller. Most
 * tests build the same panel from a JSON package description, turn the pages of its controllers
 * and compare the children's properties; others make gears by hand to test lifetimes, or break the
 * description to test what the parser refuses. A gear applies the value of the page being entered,
 * or a default where the page has none, and what the object was given meanwhile is kept for the
 * page being left.
 */
#include <functional>
#include <string>

#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/gear.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/group.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/package_format.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using nlohmann::json;

// A panel with a controller "c" (pages a, b, c) and a second one "d" (on, off): a box that moves,
// grows, fades and tints by page, a label whose text and size follow the page, a loader whose url
// does, a badge shown on page b only (and only while "d" is on, or always with "or"), and a group
// hidden on page c with a member.
json GearsDescription() {
    // "pages" holds page indices and "values" runs parallel to it: the size gear gives (80, 90) on
    // page b and (5, 6) on page c. A page not listed falls back to "default" where there is one,
    // as in the color gear, or else to what the object was built with. Tests reach into this by
    // position, so reordering children or gears changes what they edit.
    return json::parse(R"({
  "name": "G", "id": "g01",
  "items": [
    {"id": "p", "name": "Panel", "type": 1, "size": [400, 400],
     "controllers": [{"name": "c", "pages": ["a", "b", "c"]}, {"name": "d", "pages": ["on", "off"]}],
     "children": [
       {"kind": "graph", "name": "box", "x": 10, "y": 20, "width": 50, "height": 50, "shape": "rect",
        "gears": [{"kind": "xy", "controller": "c", "pages": [1], "values": [[100, 200]]},
                  {"kind": "size", "controller": "c", "pages": [1, 2], "values": [[80, 90], [5, 6]]},
                  {"kind": "look", "controller": "c", "pages": [2], "values": [{"alpha": 0.5, "grayed": true, "touchable": false}]},
                  {"kind": "color", "controller": "c", "pages": [0], "values": [[1, 0, 0]], "default": [0, 0, 1, 1]}]},
       {"kind": "text", "name": "label", "text": "A", "fontSize": 12,
        "gears": [{"kind": "text", "controller": "c", "pages": [1, 2], "values": ["B", "C"]},
                  {"kind": "fontSize", "controller": "c", "pages": [2], "values": [40]}]},
       {"kind": "loader", "name": "pic", "url": "ui://G/a",
        "gears": [{"kind": "icon", "controller": "c", "pages": [1], "values": ["ui://G/b"]}]},
       {"kind": "graph", "name": "badge", "width": 10, "height": 10,
        "gears": [{"kind": "display", "controller": "c", "pages": [1]},
                  {"kind": "display2", "controller": "d", "pages": [0]}]},
       {"kind": "group", "name": "grp", "gears": [{"kind": "display", "controller": "c", "pages": [0, 1]}]},
       {"kind": "graph", "name": "member", "group": "grp", "width": 10, "height": 10}
     ]}
  ]})");
}

class GearTest : public uitest::WidgetTest {
protected:
    // Packages and the object factory are global, so they are cleared before a test as well as
    // after it; a package "G" left registered could otherwise be mixed up with the one built here.
    void SetUp() override {
        WidgetTest::SetUp();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
    }
    void TearDown() override {
        // The panel is let go before the package it was built from is removed.
        panel.reset();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        WidgetTest::TearDown();
    }
    // Registers the description, creates the panel by its URL and puts it on the root, so that
    // frames and touches reach it. A test with its own description passes it here. It returns void
    // because gtest's fatal assertions can't be used in a function that returns a value.
    void build(const json& description = GearsDescription()) {
        ui::Package::AddPackage(ui::testing::BytesOf(description), "", nullptr);
        panel = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://G/Panel"));
        ASSERT_TRUE(panel);
        ui::Root::Instance()->AddChild(panel);
        c = panel->GetController("c");
        d = panel->GetController("d");
    }
    template <class T = ui::Object>
    std::shared_ptr<T> child(const std::string& name) const {
        // A child of another type than T comes back as null.
        return std::dynamic_pointer_cast<T>(panel->GetChild(name));
    }

    std::shared_ptr<ui::Component> panel;
    std::shared_ptr<ui::Controller> c, d;
};

TEST_F(GearTest, PagesGiveEachPropertyItsValueOrTheDefault) {
    build();
    auto box = child<ui::Graph>("box");
    auto label = child<ui::TextField>("label");
    auto pic = child<ui::Loader>("pic");
    struct Case {
        const char* page;
        engine::Vector2 xy, size;
        float alpha;
        bool grayed, touchable;
        engine::Color color;
        const char* text;
        int fontSize;
        const char* url;
    };
    // Page a first again last: the values the objects were built with are the defaults.
    const Case cases[] = {
        {"a", {10, 20}, {50, 50}, 1, false, true, {1, 0, 0, 1}, "A", 12, "ui://G/a"},
        {"b", {100, 200}, {80, 90}, 1, false, true, {0, 0, 1, 1}, "B", 12, "ui://G/b"},
        {"c", {10, 20}, {5, 6}, 0.5f, true, false, {0, 0, 1, 1}, "C", 40, "ui://G/a"},
        {"a", {10, 20}, {50, 50}, 1, false, true, {1, 0, 0, 1}, "A", 12, "ui://G/a"},
    };
    // The panel is built on page a, so the first round changes no page and checks what the build
    // itself applied. On page b the box moves to (100, 200) and turns blue, the color gear's
    // default; on page c the xy gear has no value, so the box is back at (10, 20).
    for (const auto& k : cases) {
        SCOPED_TRACE(k.page);
        c->SetSelectedPage(k.page);
        EXPECT_TRUE(uitest::Near(box->XY(), k.xy));
        EXPECT_TRUE(uitest::Near({box->Width(), box->Height()}, k.size));
        EXPECT_FLOAT_EQ(box->Alpha(), k.alpha);
        EXPECT_EQ(box->Grayed(), k.grayed);
        EXPECT_EQ(box->Touchable(), k.touchable);
        EXPECT_EQ(box->Color(), k.color);
        EXPECT_EQ(label->Text(), k.text);
        EXPECT_EQ(label->FontSize(), k.fontSize);
        EXPECT_EQ(pic->Url(), k.url);
    }
}

TEST_F(GearTest, DisplayGearsJoinTheObjectsOwnVisibilityAndItsGroups) {
    build();
    auto badge = child("badge");
    auto group = child("grp");
    auto member = child("member");
    // Built on page a: the badge shows on page b only, and only while "d" is on.
    EXPECT_FALSE(badge->VisibleWithGroups());
    // The gear hides the badge without touching the object's own flag, so Visible() stays true
    // while VisibleWithGroups() is false.
    EXPECT_TRUE(badge->Visible());
    c->SetSelectedPage("b");
    EXPECT_TRUE(badge->VisibleWithGroups());
    EXPECT_TRUE(badge->Display().GetSceneObject()->ActiveSelf());
    // The two gears are joined by "and" unless told otherwise: page b matches but "off" does not,
    // so the badge hides and its scene object is switched off.
    d->SetSelectedPage("off");
    EXPECT_FALSE(badge->VisibleWithGroups());
    EXPECT_FALSE(badge->Display().GetSceneObject()->ActiveSelf());
    // The slot at this index holds a SecondDisplayGear, which the static_cast relies on. With Or,
    // one matching gear is enough: on page a neither matches, as "d" is still off, and on page b
    // the first one does.
    static_cast<ui::SecondDisplayGear*>(badge->Gears().Get(ui::GearIndex::SecondDisplay))->Condition =
        ui::SecondDisplayGear::Join::Or;
    c->SetSelectedPage("a");
    EXPECT_FALSE(badge->VisibleWithGroups());
    c->SetSelectedPage("b");
    EXPECT_TRUE(badge->VisibleWithGroups());
    // Its own visibility still counts.
    badge->SetVisible(false);
    EXPECT_FALSE(badge->VisibleWithGroups());
    badge->SetVisible(true);
    EXPECT_TRUE(badge->VisibleWithGroups());

    // A group hidden by its gear hides its member, which is hit by no touch then.
    EXPECT_TRUE(member->VisibleWithGroups());
    // The group's gear lists pages 0 and 1, so page c hides it.
    c->SetSelectedPage("c");
    EXPECT_FALSE(group->VisibleWithGroups());
    EXPECT_FALSE(member->VisibleWithGroups());
    EXPECT_FALSE(member->Display().GetSceneObject()->ActiveSelf());
    // (5, 5) is inside the member, which is 10 by 10 at the panel's corner, and outside the box at
    // (10, 20).
    EXPECT_NE(ui::Stage::Instance().HitTest({5, 5}), member);
    c->SetSelectedPage("a");
    EXPECT_TRUE(member->VisibleWithGroups());
    EXPECT_EQ(ui::Stage::Instance().HitTest({5, 5}), member);
}

TEST_F(GearTest, WhatTheObjectIsGivenOnAPageStaysWithThatPage) {
    build();
    auto box = child("box");
    auto label = child<ui::TextField>("label");
    // The new position belongs to page a alone. The default stays (10, 20), which page c shows
    // further down, and (30, 40) comes back with page a.
    box->SetXY(30, 40);          // on page a, which had the default
    label->SetText("changed");
    c->SetSelectedPage("b");
    EXPECT_TRUE(uitest::Near(box->XY(), {100, 200}));
    EXPECT_EQ(label->Text(), "B");
    box->SetXY(111, 222);        // on page b
    c->SetSelectedPage("c");
    EXPECT_TRUE(uitest::Near(box->XY(), {10, 20}));  // page c keeps the default
    EXPECT_EQ(label->Text(), "C");
    c->SetSelectedPage("a");
    EXPECT_TRUE(uitest::Near(box->XY(), {30, 40}));
    EXPECT_EQ(label->Text(), "changed");
    c->SetSelectedPage("b");
    EXPECT_TRUE(uitest::Near(box->XY(), {111, 222}));

    // Asked directly, a gear keeps the value for the page shown now.
    box->SetXY(1, 2);
    // Stores the current position for page b without turning a page; the stored value is then read
    // straight from the gear.
    box->Gears().Get(ui::GearIndex::Position)->UpdateState();
    auto* xy = static_cast<ui::PositionGear*>(box->Gears().Get(ui::GearIndex::Position));
    EXPECT_TRUE(uitest::Near(xy->GetValue(c->SelectedPageId()), {1, 2}));
}

TEST_F(GearTest, TweenedGearsMoveOverFramesRetargetAndKeepNoMidwayValue) {
    json desc = GearsDescription();
    // The box's gears by index: 0 is xy, 2 is look. Only these two tween, so its size and color
    // still jump.
    auto& gears = desc["items"][0]["children"][0]["gears"];
    gears[0]["tween"] = true;
    gears[0]["duration"] = 0.5;
    gears[0]["ease"] = "linear";
    gears[2]["tween"] = true;
    gears[2]["duration"] = 0.5;
    gears[2]["delay"] = 0.25;
    build(desc);
    auto box = child("box");
    EXPECT_TRUE(uitest::Near(box->XY(), {10, 20}));  // built without a tween
    c->SetSelectedPage("b");
    EXPECT_TRUE(uitest::Near(box->XY(), {10, 20}));  // starts from the next frame
    Frames(15);
    // 15 frames are half of the 0.5 seconds: x = 10 + 90 / 2 = 55 and y = 20 + 180 / 2 = 110. The
    // gear is locked while it tweens, so the positions on the way aren't taken for values given to
    // the object.
    EXPECT_TRUE(uitest::Near(box->XY(), {55, 110}, 3.5f));
    EXPECT_TRUE(box->Gears().Get(ui::GearIndex::Position)->Locked());
    // Back to a halfway: it turns from where it stands and the midway value is kept nowhere.
    c->SetSelectedPage("a");
    // One frame more than the 30 of the duration, since a tween starts on the frame after the page
    // change.
    Frames(31);
    EXPECT_TRUE(uitest::Near(box->XY(), {10, 20}, 0.01f));
    EXPECT_FALSE(box->Gears().Get(ui::GearIndex::Position)->Locked());
    // Page b was left halfway. Had the midway position been stored for it, the box would now stop
    // there and not at (100, 200).
    c->SetSelectedPage("b");
    Frames(31);
    EXPECT_TRUE(uitest::Near(box->XY(), {100, 200}, 0.01f));

    // The look waits for its delay; grayed and touchable are set when it starts.
    c->SetSelectedPage("c");
    EXPECT_TRUE(box->Grayed());
    EXPECT_FALSE(box->Touchable());
    // The delay of 0.25 seconds is 15 frames, so after 10 the alpha hasn't moved yet.
    Frames(10);
    EXPECT_FLOAT_EQ(box->Alpha(), 1);
    // 50 frames in all, past the 45 that the delay and the duration take together.
    Frames(40);
    EXPECT_FLOAT_EQ(box->Alpha(), 0.5f);

    // Disposed mid-tween: nothing moves or breaks afterwards.
    c->SetSelectedPage("a");
    Frames(5);
    const auto at = box->XY();
    box->Dispose();
    Frames(40);
    // Page b would put a live box at (100, 200); the disposed one has to stay where it was.
    c->SetSelectedPage("b");
    Frames(2);
    EXPECT_TRUE(uitest::Near(box->XY(), at));
}

// Gears and controllers refer to each other but may go in either order. The objects are made by
// hand here, without a package, so that the test decides when each one is released.
TEST_F(GearTest, GearsOutliveNeitherTheirControllerNorTheirOwner) {
    auto owner = std::make_shared<ui::Component>();
    auto box = std::make_shared<ui::Graph>();
    owner->AddChild(box);
    auto ctl = ui::Controller::Make("m", {"x", "y"});
    owner->AddController(ctl);
    // Make() hands back the gear for the index, and the cast is right only because Position holds
    // a PositionGear. The reference belongs to the box and must not be used once the box is gone.
    auto& gear = static_cast<ui::PositionGear&>(box->Gears().Make(ui::GearIndex::Position));
    gear.SetController(ctl);
    // The value is set while page 0 is selected, so it shows only after the move to page 1.
    gear.SetValue(ctl->GetPageId(1), {5, 6});
    ctl->SetSelectedIndex(1);
    EXPECT_TRUE(uitest::Near(box->XY(), {5, 6}));
    // A gear without a controller leaves the object alone.
    gear.SetController(nullptr);
    ctl->SetSelectedIndex(0);
    EXPECT_TRUE(uitest::Near(box->XY(), {5, 6}));
    // Connected again, so that the controller has a gear to lose when the box is removed.
    gear.SetController(ctl);
    // The owner goes first, then the controller; and the other way round.
    box.reset();
    owner->RemoveChildren(0, -1, true);
    // Turning the page after the box has gone must not reach its gear.
    ctl->SetSelectedIndex(1);
    auto other = std::make_shared<ui::Graph>();
    // No pages are given to this display gear, so it matches none and hides the object.
    other->Gears().Make(ui::GearIndex::Display).SetController(ctl);
    ctl->SetSelectedIndex(0);
    EXPECT_FALSE(other->VisibleWithGroups());
    // The owner still holds the controller after this; it goes with owner.reset() on the next
    // line. A display gear whose controller is gone no longer hides its object.
    ctl.reset();
    owner.reset();
    EXPECT_TRUE(other->VisibleWithGroups());
}

// Each case breaks one rule in a valid description and names a part of the message the parser has
// to answer with.
TEST_F(GearTest, PackagesRefuseGearsOfTheWrongShape) {
    struct Case {
        std::function<void(json&)> change;
        const char* error;
    };
    // Children by index: 0 is the box, 1 the label, 2 the loader and 3 the badge. The return type
    // has to be a reference; a copy would take the change and leave the description as it was.
    auto gears = [](json& d, int child) -> json& { return d["items"][0]["children"][child]["gears"]; };
    // The first case adds a second xy gear behind the box's four, hence gears[4] in its message.
    // The others change one member of an existing gear.
    const Case cases[] = {
        {[&](json& d) { gears(d, 0).push_back({{"kind", "xy"}, {"controller", "c"}, {"pages", {0}}, {"values", {{1, 2}}}}); },
         "children[0] \"box\": gears[4]: the child has another xy gear"},
        {[&](json& d) { gears(d, 0)[0]["kind"] = "alpha"; }, "member \"kind\" must be one of the listed names"},
        {[&](json& d) { gears(d, 0)[0]["condition"] = "or"; }, "member \"condition\" belongs to display2 gears only"},
        {[&](json& d) { gears(d, 1)[0]["tween"] = true; }, "a text gear does not tween (member \"tween\")"},
        {[&](json& d) { gears(d, 0)[2]["values"][0]["scale"] = 2; }, "gears[2]: values: unknown member \"scale\""},
        {[&](json& d) { gears(d, 0)[2]["values"][0] = 0.5; }, "member \"values\" of the look gear must hold objects"},
        {[&](json& d) { gears(d, 0)[1]["values"][0] = {-1, 2}; }, "member \"values\" of the size gear must hold an array of two numbers of 0 or more"},
        {[&](json& d) { gears(d, 1)[1]["values"][0] = 0; }, "member \"values\" of the fontSize gear must hold an integer in its range (1 to 1000)"},
        {[&](json& d) { gears(d, 2)[0]["values"][0] = 3; }, "member \"values\" of the icon gear must hold a string"},
        {[&](json& d) { gears(d, 0)[3]["default"] = {1, 0}; }, "member \"default\" of the color gear must hold a colour"},
        {[&](json& d) { gears(d, 3)[1]["values"] = {true}; }, "a display gear has no values"},
        {[&](json& d) { gears(d, 0)[0]["delay"] = -1; }, "member \"delay\" must be a number of 0 or more"},
    };
    for (const auto& k : cases) {
        // A fresh description for each case, so that an earlier change can't cause the error
        // expected from a later one.
        json d = GearsDescription();
        k.change(d);
        try {
            ui::ParseDescription(ui::testing::BytesOf(d));
            // Reached only when nothing was thrown. Without it a description accepted by mistake
            // would pass unnoticed.
            ADD_FAILURE() << "accepted, expected: " << k.error;
        } catch (const ui::PackageError& e) {
            // The expected text has to appear somewhere in the message, which may say more around
            // it.
            EXPECT_NE(std::string(e.what()).find(k.error), std::string::npos) << e.what();
        }
    }
    // The unchanged description parses, so the errors above come from the changes and not from the
    // description itself.
    EXPECT_NO_THROW(ui::ParseDescription(ui::testing::BytesOf(GearsDescription())));
}

}  // namespace

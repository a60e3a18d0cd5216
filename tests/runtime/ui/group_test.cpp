/*
 * Drives groups through a package screen and checks that visibility, alpha, touchability, grayness
 * and movement set on a group reach its members, nested ones included. The fixture builds the
 * screen from JSON held in memory and keeps handles to its squares and groups; the tests then
 * change a group or its membership and compare computed values, rendered pixels and hit-test
 * results. Packages and the object factory are static state, so set-up and tear-down both reset
 * them. The hidden "outer" group is the starting state, and tests that need its members on screen
 * must show it first.
 */
#include "runtime/ui/group.h"

#include <nlohmann/json.hpp>

#include "runtime/engine/object.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

using ui::Group;
using ui::Object;

// A screen whose group "outer" (hidden) holds a graph named before it, a component and a nested
// group "inner" with a graph of its own; "free" belongs to no group.
nlohmann::json GroupDescription() {
    // The squares lie apart, at (0, 0), (100, 0), (0, 100) and (300, 0), each 40 wide, so a point
    // 20 pixels into one belongs to that square alone.
    return nlohmann::json::parse(R"({
  "format": 1, "name": "Grp", "id": "gr01",
  "items": [
    {"id": "c1", "name": "Box", "type": 1, "size": [40, 40],
     "children": [{"kind": "graph", "name": "fill", "width": 40, "height": 40, "shape": "rect", "fillColor": [0, 1, 0, 1]}]},
    {"id": "c0", "name": "Screen", "type": 1, "size": [600, 1000],
     "children": [
       {"kind": "graph", "name": "early", "width": 40, "height": 40, "shape": "rect", "fillColor": [1, 0, 0, 1], "group": "outer"},
       {"kind": "group", "name": "outer", "width": 200, "height": 200, "visible": false},
       {"kind": "component", "name": "box", "item": "c1", "x": 100, "group": "outer"},
       {"kind": "group", "name": "inner", "group": "outer"},
       {"kind": "graph", "name": "deep", "y": 100, "width": 40, "height": 40, "shape": "rect", "fillColor": [0, 0, 1, 1], "group": "inner"},
       {"kind": "graph", "name": "free", "x": 300, "width": 40, "height": 40, "shape": "rect", "fillColor": [1, 1, 1, 1]}
     ]}
  ]
})");
}

class GroupTest : public UiCaptureTest {
protected:
    void SetUp() override {
        UiCaptureTest::SetUp();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        ui::Package::AddPackage(ui::testing::BytesOf(GroupDescription()), "",
                                [](const std::string&, const std::string&, std::type_index, ui::DestroyMethod&) {
                                    // The shapes are drawn from the description and need no asset,
                                    // so an empty reference is enough here.
                                    return engine::Ref<engine::Object>();
                                });
        screen = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObject("Grp", "Screen"));
        ASSERT_TRUE(screen);
        root->AddChild(screen);
        for (const char* name : {"early", "box", "deep", "free"}) parts[name] = screen->GetChild(name);
        outer = std::dynamic_pointer_cast<Group>(screen->GetChild("outer"));
        inner = std::dynamic_pointer_cast<Group>(screen->GetChild("inner"));
        ASSERT_TRUE(outer && inner);
    }
    void TearDown() override {
        // The fixture's own references go first, so they do not keep the screen and its parts
        // alive while the packages and the stage are taken down.
        screen.reset();
        outer.reset();
        inner.reset();
        parts.clear();
        ui::ObjectFactory::Reset();
        ui::Package::RemoveAllPackages();
        UiCaptureTest::TearDown();
        engine::Object::DestroyAll();
    }

    // Which of the coloured squares show, as "r g b w" with '-' for a hidden one.
    std::string shown() {
        // A frame is stepped before the capture, so the pixels include whatever the test has just
        // changed.
        step();
        render();
        std::string s;
        // The match is exact, so a blended or grayed square counts as hidden too. Tests restore
        // alpha to 1 before asking what shows, or rely on this to prove that a group's alpha is
        // gone.
        auto is = [&](engine::Vector2 p, engine::Color8 c, char tag) {
            const auto got = at(p);
            s += got.r == c.r && got.g == c.g && got.b == c.b ? tag : '-';
        };
        is(parts["early"]->LocalToRoot({20, 20}), {255, 0, 0, 255}, 'r');
        is(parts["box"]->LocalToRoot({20, 20}), {0, 255, 0, 255}, 'g');
        is(parts["deep"]->LocalToRoot({20, 20}), {0, 0, 255, 255}, 'b');
        is(parts["free"]->LocalToRoot({20, 20}), {255, 255, 255, 255}, 'w');
        return s;
    }
    // The point is the middle of a 40 x 40 square, converted through the object itself, so it
    // follows the object when a group moves it.
    std::shared_ptr<Object> hitAt(const std::shared_ptr<Object>& o) {
        return ui::Stage::Instance().HitTest(o->LocalToGlobal({20, 20}));
    }

    std::shared_ptr<ui::Component> screen;
    std::shared_ptr<Group> outer, inner;
    std::map<std::string, std::shared_ptr<Object>> parts;
};

TEST_F(GroupTest, APackagesGroupsHoldTheirMembersWhereverTheyAreListed) {
    EXPECT_EQ(parts["early"]->GetGroup(), outer);
    EXPECT_EQ(parts["box"]->GetGroup(), outer);
    EXPECT_EQ(inner->GetGroup(), outer);
    EXPECT_EQ(parts["deep"]->GetGroup(), inner);
    EXPECT_EQ(parts["free"]->GetGroup(), nullptr);
    // Only direct members are listed, in child order: "deep" is absent because it belongs to
    // "inner".
    EXPECT_EQ(outer->Members(), (std::vector<std::shared_ptr<Object>>{parts["early"], parts["box"], inner}));

    // Hidden with the group, nested members too, though each is visible itself.
    EXPECT_EQ(shown(), "---w");
    EXPECT_TRUE(parts["deep"]->Visible());
    EXPECT_FALSE(parts["deep"]->VisibleWithGroups());
    // A hidden square lets the touch through to the screen component behind it.
    EXPECT_EQ(hitAt(parts["early"]), screen);
    outer->SetVisible(true);
    EXPECT_EQ(shown(), "rgbw");
    EXPECT_EQ(hitAt(parts["early"]), parts["early"]);
    inner->SetVisible(false);
    EXPECT_EQ(shown(), "rg-w");
    inner->SetVisible(true);
    parts["box"]->SetVisible(false);
    EXPECT_EQ(shown(), "r-bw");
    parts["box"]->SetVisible(true);
}

TEST_F(GroupTest, AlphaTouchableGrayedAndMovesReachTheMembers) {
    outer->SetVisible(true);
    outer->SetAlpha(0.5f);
    parts["early"]->SetAlpha(0.5f);
    auto fill = std::static_pointer_cast<ui::Component>(parts["box"])->GetChild("fill");
    // A member's own alpha multiplies with its group's, 0.5 x 0.5 = 0.25. "fill" gets 0.5 through
    // its parent "box", and "deep" gets it through "inner", applied once.
    EXPECT_FLOAT_EQ(parts["early"]->ComputedAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(fill->ComputedAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(parts["deep"]->ComputedAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(parts["free"]->ComputedAlpha(), 1.0f);
    step();
    render();
    // A quarter of red over the capture's background (20, 20, 30).
    EXPECT_NEAR(at(parts["early"]->LocalToRoot({20, 20})).r, 0.25 * 255 + 0.75 * 20, 2);
    outer->SetAlpha(1);
    parts["early"]->SetAlpha(1);

    outer->SetTouchable(false);
    // The member's own flag is untouched; the group's flag counts only when the hit is resolved,
    // and the touch then lands on the screen.
    EXPECT_TRUE(parts["early"]->Touchable());
    EXPECT_EQ(hitAt(parts["early"]), screen);
    EXPECT_EQ(hitAt(fill), screen);
    EXPECT_EQ(hitAt(parts["deep"]), screen);
    EXPECT_EQ(hitAt(parts["free"]), parts["free"]);
    outer->SetTouchable(true);
    EXPECT_EQ(hitAt(fill), fill);

    outer->SetGrayed(true);
    // Unlike Touchable() and Visible(), Grayed() reports the effective state, so it turns true for
    // members and for the child inside "box".
    for (auto& o : {parts["early"], parts["box"], fill, parts["deep"]}) EXPECT_TRUE(o->Grayed()) << o->Name();
    EXPECT_FALSE(parts["free"]->Grayed());
    outer->SetGrayed(false);
    EXPECT_FALSE(parts["deep"]->Grayed());

    // Members shift by the group's displacement rather than to its position: "box" goes from x 100
    // to 110. "inner" passes the same shift on, taking "deep" from y 100 to 120 once, not twice.
    outer->SetXY(10, 20);
    EXPECT_TRUE(Near(parts["early"]->XY(), {10, 20}));
    EXPECT_TRUE(Near(parts["box"]->XY(), {110, 20}));
    EXPECT_TRUE(Near(inner->XY(), {10, 20}));
    EXPECT_TRUE(Near(parts["deep"]->XY(), {10, 120}));
    EXPECT_TRUE(Near(parts["free"]->XY(), {300, 0}));
    EXPECT_EQ(shown(), "rgbw");
}

// A group acts only while it shares its members' parent: leaving, coming back, being disposed.
TEST_F(GroupTest, AGroupOutsideItsMembersParentLeavesThemAlone) {
    outer->SetAlpha(0.5f);
    // The fixture still holds the group, so removal does not destroy it and it can be added again
    // below.
    screen->RemoveChild(outer);
    // Full colours show that both the hiding and the half alpha have stopped acting.
    EXPECT_EQ(shown(), "rgbw");
    EXPECT_FLOAT_EQ(parts["early"]->ComputedAlpha(), 1.0f);
    EXPECT_TRUE(outer->Members().empty());
    // No SetGroup call is needed on return: the members take up the group again once it is their
    // sibling.
    screen->AddChild(outer);
    EXPECT_EQ(shown(), "---w");
    EXPECT_FLOAT_EQ(parts["early"]->ComputedAlpha(), 0.5f);

    auto other = add<ui::Component>(root, 0, 0, 10, 10);
    // Adding to another parent takes the square out of the screen, beyond the hidden group's
    // reach; putting it back under the screen hides it again.
    other->AddChild(parts["early"]);
    EXPECT_TRUE(parts["early"]->VisibleWithGroups());
    screen->AddChildAt(parts["early"], 0);
    EXPECT_FALSE(parts["early"]->VisibleWithGroups());

    // Disposal must release the members from both the hiding and the half alpha.
    outer->Dispose();
    EXPECT_EQ(shown(), "rgbw");
}

TEST_F(GroupTest, JoiningAndLeavingByHand) {
    // A group cannot join itself or a group it holds, directly or through another.
    outer->SetGroup(outer);
    outer->SetGroup(inner);
    // This makes the chain third, inner, outer, so letting "outer" join "third" would close a loop
    // two steps away.
    auto third = add<Group>(screen, 0, 0, 0, 0);
    third->SetGroup(inner);
    outer->SetGroup(third);
    EXPECT_EQ(outer->GetGroup(), nullptr);

    // Joining a hidden group hides, leaving it shows; joining a grayed group grays.
    parts["free"]->SetGroup(outer);
    EXPECT_EQ(shown(), "----");
    parts["free"]->SetGroup(nullptr);
    EXPECT_EQ(shown(), "---w");
    // The group is grayed before "free" joins, so joining itself has to bring the newcomer up to
    // date.
    third->SetGrayed(true);
    parts["free"]->SetGroup(third);
    EXPECT_TRUE(parts["free"]->Grayed());
}

}  // namespace
}  // namespace uitest

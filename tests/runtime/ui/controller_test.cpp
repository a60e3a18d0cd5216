/*
 * Checks how a controller moves between its pages and what a move sets off: its actions run first,
 * playing or stopping transitions or turning another controller's page, and its change event
 * follows. Most checks read one shared log that the watched controllers write to, so they cover
 * the order of events across controllers as well as their number. The later tests need the
 * controllers added to an owner component, where the actions find transitions, children and other
 * controllers by name.
 */
#include "runtime/ui/controller.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/ui/graph.h"
#include "runtime/ui/transition.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace ui {
namespace {

class ControllerTest : public uitest::UiTest {
protected:
    std::vector<std::string> log;
    // Each event adds "name:previous>selected" to the log, for example "c:up>over". The listener
    // captures a plain pointer: it is stored in the controller's own event, and a shared pointer
    // there would keep the controller alive for ever.
    std::shared_ptr<Controller> watched(const std::string& name, std::vector<std::string> pages) {
        auto c = Controller::Make(name, pages);
        c->OnChanged().Add([this, c = c.get()](EventContext&) {
            log.push_back(c->Name() + ":" + c->PreviousPageName() + ">" + c->SelectedPageName());
        });
        return c;
    }
};

TEST_F(ControllerTest, PagesByIndexNameAndIdWithThePreviousPageAndOneEventPerChange) {
    auto c = watched("c", {"up", "down", "over"});
    EXPECT_EQ(c->SelectedIndex(), 0);
    EXPECT_EQ(c->PreviousIndex(), -1);
    c->SetSelectedPage("over");
    c->SetSelectedPage("over");  // no change, no event
    c->SetSelectedIndex(7);      // outside: ignored
    c->SetSelectedPage("none");
    // Index 1 is "down", so of these five calls just the first and this one change the page, and
    // the log gets two entries.
    c->SetSelectedPageId(c->GetPageId(1));
    EXPECT_EQ(log, (std::vector<std::string>{"c:up>over", "c:over>down"}));
    EXPECT_EQ(c->SelectedPageId(), c->GetPageIdByName("down"));
    EXPECT_EQ(c->PreviousPageName(), "over");
    c->SetSelectedIndexSilently(0);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(c->SelectedPageName(), "up");

    // Pages come and go around the selected one, which stays selected.
    const std::string upId = c->SelectedPageId();
    // Inserting at 0 pushes "up" from index 0 to 1. The selection follows the page and not the
    // number, which is why the id is compared as well.
    c->AddPageAt("first", 0);
    EXPECT_EQ(c->SelectedIndex(), 1);
    EXPECT_EQ(c->SelectedPageId(), upId);
    c->RemovePage("first");
    EXPECT_EQ(c->SelectedPageId(), upId);
    c->RemovePageAt(0);  // the selected page goes: the next one is selected, with its event
    EXPECT_EQ(c->SelectedPageName(), "down");
    // The page left behind no longer exists, so its name in the entry is empty.
    EXPECT_EQ(log.back(), "c:>down");
    EXPECT_TRUE(c->HasPage("over"));
    EXPECT_FALSE(c->HasPage("up"));
    c->ClearPages();
    EXPECT_EQ(c->SelectedIndex(), -1);
    EXPECT_EQ(c->SelectedPageName(), "");
    EXPECT_EQ(c->GetPageIndexById("0"), -1);
}

TEST_F(ControllerTest, ActionsPlayTransitionsAndChangeOtherControllersPages) {
    auto owner = add<Component>(root, 0, 0, 100, 100);
    auto child = add<Component>(owner, 0, 0, 10, 10);
    child->SetName("child");
    auto box = add<Graph>(owner, 0, 0, 10, 10);
    box->SetName("box");

    auto t = std::make_shared<Transition>();
    t->SetName("t");
    TransitionItem move;
    move.Target = "box";
    move.Type = TransitionItemType::XY;
    move.Duration = 0.5f;
    move.Start = TweenValue::Of(engine::Vector2{0, 0});
    move.End = TweenValue::Of(engine::Vector2{40, 0});
    t->AddItem(move);
    owner->AddTransition(t);

    auto inner = watched("inner", {"a", "b"});
    child->AddController(inner);
    auto c = watched("c", {"one", "two", "three"});
    owner->AddController(c);

    auto play = std::make_shared<PlayTransitionAction>();
    play->TransitionName = "t";
    // FromPages stays empty, so the action matches a move to "two" from whichever page was
    // selected before.
    play->ToPages = {c->GetPageId(1)};
    play->StopOnExit = true;
    c->AddAction(std::move(play));
    auto change = std::make_shared<ChangePageAction>();
    // With both lists filled, both have to match: this action runs on the move from "two" to
    // "three" but not on the later one from "three" to "one".
    change->FromPages = {c->GetPageId(1)};
    change->ToPages = {c->GetPageId(2)};
    change->ObjectName = "child";
    change->ControllerName = "inner";
    change->TargetPage = "b";
    c->AddAction(std::move(change));

    c->SetSelectedIndex(1);
    EXPECT_TRUE(t->Playing());
    step(15);
    const float x = box->X();
    EXPECT_GT(x, 0);
    c->SetSelectedIndex(2);  // leaving page "two" stops the transition where it stands
    EXPECT_FALSE(t->Playing());
    step(30);
    // Another 30 frames leave the box where it was, so the transition was really stopped and not
    // just reported as such.
    EXPECT_EQ(box->X(), x);
    // The actions ran before the controller's own event.
    EXPECT_EQ(log, (std::vector<std::string>{"c:one>two", "inner:a>b", "c:two>three"}));
    c->SetSelectedIndex(0);  // from "three": nothing matches
    EXPECT_EQ(inner->SelectedPageName(), "b");
}

TEST_F(ControllerTest, ControllersThatChangeEachOtherStop) {
    auto owner = add<Component>(root, 0, 0, 100, 100);
    auto a = watched("a", {"0", "1", "2"});
    auto b = watched("b", {"0", "1", "2"});
    owner->AddController(a);
    owner->AddController(b);
    // a follows b's page and b goes to the page a is not on: left alone, they would chase for ever.
    for (const char* page : {"1", "2"}) {
        // The two rounds give four actions: a on 1 sends b to 1, b on 1 sends a to 2, a on 2 sends
        // b to 2, and b on 2 sends a to 1. Followed without a limit, that is a circle.
        const std::string other = std::string(page) == "1" ? "2" : "1";
        auto ab = std::make_shared<ChangePageAction>();
        ab->ToPages = {a->GetPageIdByName(page)};
        ab->ControllerName = "b";
        ab->TargetPage = page;
        a->AddAction(std::move(ab));
        auto ba = std::make_shared<ChangePageAction>();
        ba->ToPages = {b->GetPageIdByName(page)};
        ba->ControllerName = "a";
        ba->TargetPage = other;
        b->AddAction(std::move(ba));
    }
    a->SetSelectedPage("1");
    // b follows to 1 and sends a to 2, inside a's own change: applied without a's actions again.
    EXPECT_EQ(a->SelectedPageName(), "2");
    EXPECT_EQ(b->SelectedPageName(), "1");
    // One event each. The inner move of a from 1 to 2 logs nothing itself; a's single event comes
    // after b's, when its outer change ends, and reports the last step, 1 to 2.
    EXPECT_EQ(log, (std::vector<std::string>{"b:0>1", "a:1>2"}));
}

TEST_F(ControllerTest, BuiltFromItsDescription) {
    auto owner = add<Component>(root, 0, 0, 100, 100);
    auto t = std::make_shared<Transition>();
    t->SetName("show");
    owner->AddTransition(t);
    auto c = std::make_shared<Controller>();
    // Pages are given by index in the description. The actions name the transition "show", which
    // the owner already has when the controller is added.
    c->SetupBeforeAdd(nlohmann::json::parse(R"({
        "name": "age", "pages": ["8", "16"], "selected": 1,
        "actions": [{"type": "playTransition", "toPage": [0], "transition": "show"},
                    {"type": "stopTransition", "fromPage": [0], "toPage": [1], "transition": "show"}]})"));
    owner->AddController(c);
    EXPECT_EQ(c->Name(), "age");
    EXPECT_EQ(c->PageCount(), 2);
    EXPECT_EQ(c->SelectedPageName(), "16");
    // The page selected by the description is a starting point and not a change, so there is no
    // previous page.
    EXPECT_EQ(c->PreviousIndex(), -1);
    ASSERT_EQ(c->Actions().size(), 2u);
    c->SetSelectedIndex(0);
    EXPECT_TRUE(t->Playing());
    // The move from 0 to 1 matches the stop action. No frame runs in between, so the transition
    // can't have ended by itself.
    c->SetSelectedIndex(1);
    EXPECT_FALSE(t->Playing());
    EXPECT_EQ(owner->GetController("age"), c);
    EXPECT_EQ(c->Parent(), owner);
}

}  // namespace
}  // namespace ui

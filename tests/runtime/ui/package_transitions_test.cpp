/*
 * Tests a component built from a package description: its transitions, its controllers and the
 * checks the description goes through when it is registered. The fixture registers the
 * description, creates the "Native/Load" component from it and puts it under the root, so tests
 * can play transitions and advance them with step(). Tests of the checks instead edit a copy of
 * the JSON and register it under a second name, leaving the fixture's package in place.
 */
#include <string>
#include <vector>

#include "runtime/engine/log.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/transition.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

// The loading screen of the package fixture, built by the object factory: its controllers and
// transitions come with it, as the loading screen uses them.
class PackageTransitionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Packages and factory settings are reached through static calls, so leftovers from an
        // earlier test would otherwise carry over into this one.
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        // The loader answers each request with an empty reference and DestroyMethod::None, so the
        // screen is built without real assets.
        ui::Package::AddPackage(ui::testing::BytesOf(ui::testing::LoadDescription()), "",
                                [](const std::string&, const std::string&, std::type_index, ui::DestroyMethod& destroy) {
                                    destroy = ui::DestroyMethod::None;
                                    return engine::Ref<engine::Object>();
                                });
        screen = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObject("Load", "Native/Load"));
        // The cast gives null for anything but a Component; a fatal failure here makes the test
        // framework skip the test body, while TearDown still runs.
        ASSERT_TRUE(screen);
        root->AddChild(screen);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the fixture's reference goes first, then the factory and
        // packages, and the base fixture last.
        screen.reset();
        ui::ObjectFactory::Reset();
        ui::Package::RemoveAllPackages();
        UiTest::TearDown();
    }
    std::shared_ptr<ui::Component> screen;
    std::vector<std::string> log;

    // Why a description registered as "Other" is refused (empty: it is not); it leaves nothing registered.
    static std::string refusal(nlohmann::json d) {
        // The description is taken by value, so renaming it leaves the caller's JSON alone; the
        // new name and id keep it apart from the "Load" package.
        d["name"] = "Other";
        d["id"] = "other";
        std::string error;
        try {
            ui::Package::AddPackage(ui::testing::BytesOf(d), "", nullptr);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Runs after success and refusal alike, so the next case can register "Other" again.
        ui::Package::RemovePackage("Other");
        return error;
    }
};

TEST_F(PackageTransitionsTest, TheShowTransitionReachesItsLabelAndTheHideTransitionCompletes) {
    auto show = screen->GetTransition("show");
    auto hide = screen->GetTransition("hide");
    ASSERT_TRUE(show && hide);
    EXPECT_EQ(show->Owner(), screen);
    auto bar = screen->GetChild("bar_load");
    show->Play();
    // The hook is set after Play() and still fires, because the label is reached only during the
    // steps below. The text is cut to three characters: 1.000000 becomes "1.0".
    show->SetHook("load", [&] { log.push_back("load alpha=" + std::to_string(bar->Alpha()).substr(0, 3)); });
    EXPECT_FLOAT_EQ(bar->Alpha(), 0);
    step(18);
    EXPECT_EQ(log, (std::vector<std::string>{"load alpha=1.0"}));
    EXPECT_FALSE(show->Playing());

    hide->Play(1, 0, [&] { log.push_back("hidden"); });
    // Pins the length to the step: after 17 steps the log still holds only the "load" entry, and
    // the 18th adds "hidden".
    step(17);
    EXPECT_EQ(log.size(), 1u);
    step(1);
    EXPECT_EQ(log.back(), "hidden");
    EXPECT_FLOAT_EQ(screen->Alpha(), 0);
}

TEST_F(PackageTransitionsTest, ControllersComeWithTheirPagesAndActions) {
    auto state = screen->GetController("state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Parent(), screen);
    EXPECT_EQ(state->SelectedPageName(), "idle");
    state->SetSelectedPage("busy");  // its action plays "show"
    EXPECT_TRUE(screen->GetTransition("show")->Playing());
    // The age notice's own controller, in the nested component.
    auto tip = std::dynamic_pointer_cast<ui::Component>(screen->GetChild("txt_age_tip"));
    ASSERT_TRUE(tip);
    auto age = tip->GetController("age");
    ASSERT_TRUE(age);
    age->SetSelectedIndex(1);
    EXPECT_EQ(age->SelectedPageName(), "16");
}

TEST_F(PackageTransitionsTest, ChangePageActionsAreCheckedWithTheDescription) {
    auto description = ui::testing::LoadDescription();
    auto& load = description["items"].back();
    // The cases below edit items.back(), so this guards against the fixture's last item being some
    // other component.
    ASSERT_EQ(load["name"], "Native/Load");
    struct Case {
        nlohmann::json action;
        bool accepted;
    };
    // A changePage needs a controller that can be found: "age" belongs to the nested txt_age_tip,
    // while "state" is the screen's own and needs no object. Fields of another action type are
    // refused, such as playTimes on stopTransition.
    const std::vector<Case> cases = {
        {{{"type", "changePage"}, {"object", "txt_age_tip"}, {"controller", "age"}, {"page", "16"}, {"toPage", {1}}}, true},
        {{{"type", "changePage"}, {"controller", "state"}, {"page", "busy"}}, true},
        {{{"type", "changePage"}, {"object", "nobody"}, {"controller", "age"}, {"page", "16"}}, false},
        {{{"type", "changePage"}, {"controller", "age"}}, false},
        {{{"type", "changePage"}, {"controller", "age"}, {"page", "16"}, {"transition", "show"}}, false},
        {{{"type", "playTransition"}, {"transition", "show"}, {"playTimes", 2}, {"delay", 0.5}, {"stopOnExit", true}}, true},
        {{{"type", "stopTransition"}, {"transition", "show"}, {"playTimes", 2}}, false},
        {{{"type", "playTransition"}, {"transition", "show"}, {"page", "x"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.dump());
        auto d = description;
        // Replaces the whole action list of the first controller, so the verdict depends on this
        // one action; array() keeps it wrapped as a one-element list.
        d["items"].back()["controllers"][0]["actions"] = nlohmann::json::array({c.action});
        const std::string error = refusal(d);
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

TEST_F(PackageTransitionsTest, AnimationItemsAreCheckedWithTheDescription) {
    struct Case {
        nlohmann::json item;
        bool accepted;
    };
    // The one accepted value is an object with an animation name and a loop flag. A negative
    // frame, a speed entry, a bare string and an item with duration, start and end are refused.
    const std::vector<Case> cases = {
        {{{"time", 0}, {"target", "sp_curtain"}, {"type", "animation"}, {"value", {{"animation", "open"}, {"loop", false}}}}, true},
        {{{"time", 0}, {"target", "sp_curtain"}, {"type", "animation"}, {"value", {{"frame", -1}}}}, false},
        {{{"time", 0}, {"target", "sp_curtain"}, {"type", "animation"}, {"value", {{"speed", 2}}}}, false},
        {{{"time", 0}, {"target", "sp_curtain"}, {"type", "animation"}, {"value", "open"}}, false},
        {{{"time", 0}, {"type", "animation"}, {"duration", 1}, {"start", nlohmann::json::object()}, {"end", nlohmann::json::object()}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.dump());
        auto d = ui::testing::LoadDescription();
        d["items"].back()["transitions"][0]["items"] = nlohmann::json::array({c.item});
        // The error text doubles as the verdict: empty means accepted, and otherwise it is printed
        // when the expectation fails.
        const std::string error = refusal(d);
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}

TEST_F(PackageTransitionsTest, AChangePageActionFromTheDescriptionSelectsTheNestedPage) {
    auto description = ui::testing::LoadDescription();
    // Appended rather than replacing the list, so the controller's existing actions stay beside
    // the new one.
    description["items"].back()["controllers"][0]["actions"].push_back(
        {{"type", "changePage"}, {"object", "txt_age_tip"}, {"controller", "age"}, {"page", "16"}, {"toPage", {1}}});
    description["name"] = "Other";
    description["id"] = "other";
    // Stays registered while the test runs; TearDown removes it with the other packages.
    ASSERT_TRUE(ui::Package::AddPackage(ui::testing::BytesOf(description), "", nullptr));
    auto other = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObject("Other", "Native/Load"));
    ASSERT_TRUE(other);
    auto tip = std::dynamic_pointer_cast<ui::Component>(other->GetChild("txt_age_tip"));
    // Index 1 is the page listed in toPage, so the selection triggers the action, which moves
    // "age" in the nested component to page "16".
    other->GetController("state")->SetSelectedIndex(1);
    EXPECT_EQ(tip->GetController("age")->SelectedPageName(), "16");
}

}  // namespace
}  // namespace uitest

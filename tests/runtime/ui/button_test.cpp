/*
 * Checks how a button turns touches into pages, selection, events and sounds. Each test makes its
 * button through one helper, sends touches at (150, 120), which lies inside the button, and reads
 * back the controller page, the title and the order of the logged events. The same touches are
 * repeated for the different modes, with and without a controller or disabled pages, and after
 * disposal.
 */
#include "runtime/ui/button.h"

#include <string>
#include <vector>

#include "runtime/ui/controller.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using ui::Button;
using ui::ButtonMode;

// A 100×50 button at (100, 100) with a "title" text field and a "button" controller whose pages
// are up, down and (with `disabledPages`) disabled and selectedDisabled.
class ButtonTest : public uitest::WidgetTest {
protected:
    // Without a controller the button has no pages, and Page must not be called on it.
    std::shared_ptr<Button> MakeButton(bool withController = true, bool disabledPages = false) {
        auto b = OnRoot<Button>(100, 100, 100, 50);
        Box(*b, 0, 0, 100, 50, "bg");
        auto title = std::make_shared<ui::TextField>();
        title->SetName("title");
        title->SetSize(100, 50);
        // The title covers the whole button; as it takes no touches itself, they go to what lies
        // beneath it.
        title->SetTouchable(false);
        b->AddChild(title);
        if (withController) {
            std::vector<std::string> pages{"up", "down"};
            if (disabledPages) pages.insert(pages.end(), {"disabled", "selectedDisabled"});
            b->AddController(ui::Controller::Make("button", pages));
        }
        // Attached only now, when the title and the controller that the button works with are in
        // place.
        b->Attach();
        b->OnClick().Add([this](ui::EventContext&) { log.push_back("click"); });
        b->OnChanged().Add([this](ui::EventContext&) { log.push_back("changed"); });
        return b;
    }
    // Dereferences the controller unchecked, so it suits only buttons made with one.
    static std::string Page(Button& b) { return b.GetController("button")->SelectedPageName(); }
    static std::string TitleText(Button& b) {
        return std::static_pointer_cast<ui::TextField>(b.GetChild("title"))->Text();
    }
    std::vector<std::string> log;
};

TEST_F(ButtonTest, TouchesPressAndClickACommonButton) {
    auto b = MakeButton();
    b->SetTitle("开始");
    EXPECT_EQ(TitleText(*b), "开始");
    EXPECT_EQ(Page(*b), "up");
    Down(150, 120);
    EXPECT_TRUE(b->IsDown());
    EXPECT_EQ(Page(*b), "down");
    EXPECT_TRUE(log.empty());
    Up(150, 120);
    EXPECT_EQ(Page(*b), "up");
    // The click comes with the release, not the press: the log was still empty while the button
    // was down.
    EXPECT_EQ(log, std::vector<std::string>{"click"});
    EXPECT_FALSE(b->Selected());
    b->SetSelected(true);  // common buttons are never selected
    EXPECT_FALSE(b->Selected());

    // Lifting outside: back up, no click.
    Down(150, 120);
    Move(400, 400);
    Up(400, 400);
    EXPECT_EQ(Page(*b), "up");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ButtonTest, CheckAndRadioButtonsChangeTheirSelectionOnClick) {
    auto b = MakeButton();
    b->SetTitle("off");
    b->SetSelectedTitle("on");
    b->SetMode(ButtonMode::Check);
    Tap(150, 120);
    EXPECT_TRUE(b->Selected());
    // A selected check button rests on the "down" page after the finger has lifted.
    EXPECT_EQ(Page(*b), "down");
    EXPECT_EQ(TitleText(*b), "on");
    // The selection changes before the click is reported, so a click handler already sees the new
    // state.
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "click"}));
    Tap(150, 120);
    EXPECT_FALSE(b->Selected());
    EXPECT_EQ(TitleText(*b), "off");

    b->SetMode(ButtonMode::Radio);
    Tap(150, 120);
    Tap(150, 120);
    EXPECT_TRUE(b->Selected()) << "a radio button does not unselect itself";
    // With this off a tap no longer touches the selection; code can still set it, as the next line
    // does.
    b->ChangeStateOnClick = false;
    b->SetSelected(false);
    Tap(150, 120);
    EXPECT_FALSE(b->Selected());
    b->SetMode(ButtonMode::Common);
    EXPECT_FALSE(b->Selected());
}

TEST_F(ButtonTest, GrayedShowsTheDisabledPagesWhenThereAreAny) {
    auto b = MakeButton(true, true);
    b->SetMode(ButtonMode::Check);
    b->SetGrayed(true);
    EXPECT_EQ(Page(*b), "disabled");
    EXPECT_FALSE(b->GetChild("bg")->Grayed()) << "the page shows the look; children keep their colours";
    // Selection and graying combine into four pages. The selection outlives the graying, so the
    // button returns to "down" and not to "up".
    b->SetSelected(true);
    EXPECT_EQ(Page(*b), "selectedDisabled");
    b->SetGrayed(false);
    EXPECT_EQ(Page(*b), "down");

    auto plain = MakeButton(true, false);
    plain->SetGrayed(true);
    // Lacking a disabled page, the button keeps "up" and grays its children instead.
    EXPECT_EQ(Page(*plain), "up");
    EXPECT_TRUE(plain->GetChild("bg")->Grayed());
}

TEST_F(ButtonTest, WithoutAControllerTheStateIsStillKept) {
    auto b = MakeButton(false);
    Down(150, 120);
    // State gives the same names that the controller's pages would have.
    EXPECT_EQ(b->State(), "down");
    Up(150, 120);
    EXPECT_EQ(b->State(), "up");
    EXPECT_EQ(log, std::vector<std::string>{"click"});
}

TEST_F(ButtonTest, ClicksPlayTheButtonsSoundWhenAPlayerIsInstalled) {
    std::vector<std::pair<std::string, float>> played;
    // The player is set for all buttons at once and refers to a local of this test, so it is taken
    // out again below.
    Button::SetSoundPlayer([&](const std::string& s, float v) { played.emplace_back(s, v); });
    auto b = MakeButton();
    Tap(150, 120);
    // No sound has been set yet, so the tap plays nothing.
    EXPECT_TRUE(played.empty());
    b->Sound = "ui://Main/click";
    b->SoundVolumeScale = 0.5f;
    Tap(150, 120);
    b->FireClick();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].first, "ui://Main/click");
    EXPECT_FLOAT_EQ(played[0].second, 0.5f);
    // Two taps and one FireClick make three clicks; only the last two had a sound, hence two
    // entries in the player's list.
    EXPECT_EQ(log.size(), 3u);
    Button::SetSoundPlayer(nullptr);
    Tap(150, 120);  // the default finds no such package: logged, nothing played
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(ButtonTest, ADisposedButtonIgnoresEverything) {
    auto b = MakeButton();
    b->SetMode(ButtonMode::Check);
    // The test's own pointer keeps the object alive, so the calls below reach a disposed button
    // and not a freed one.
    b->Dispose();
    b->SetSelected(true);
    b->SetTitle("x");
    b->FireClick();
    EXPECT_FALSE(b->Selected());
    EXPECT_TRUE(log.empty());
    Tap(150, 120);
    EXPECT_TRUE(log.empty());
}

}  // namespace

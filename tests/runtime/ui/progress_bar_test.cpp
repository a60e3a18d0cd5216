/*
 * Drives a progress bar through its public setters and reads back the geometry of its named child,
 * the title text and the stored value. MakeBar builds a bar with a "bar" or "bar_v" child and a
 * title; that child's name decides whether the fill changes width or height. The stored value and
 * the drawn fill are checked apart, since the value may lie outside the range or run ahead of a
 * glide. The tween case steps frames by hand, so its checks depend on how many frames have passed.
 */
#include "runtime/ui/progress_bar.h"

#include <cmath>
#include <limits>
#include <string>

#include "runtime/ui/image.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/tween.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using ui::ProgressBar;
using ui::ProgressTitleType;

// A 200×20 bar whose "bar" child starts at x 10 and is 180 wide when full, with a "title".
class ProgressBarTest : public uitest::WidgetTest {
protected:
    // The child fills 180 of 200 on both axes, so one helper serves both directions and the
    // margins add up to 20. Both children are in place before Attach is called; keep that order
    // when adding parts.
    std::shared_ptr<ProgressBar> MakeBar(bool vertical = false) {
        auto p = OnRoot<ProgressBar>(0, 0, 200, 200);
        Box(*p, 10, 10, 180, 180, vertical ? "bar_v" : "bar");
        auto title = std::make_shared<ui::TextField>();
        title->SetName("title");
        p->AddChild(title);
        p->Attach();
        return p;
    }
    static std::string Title(ProgressBar& p) { return std::static_pointer_cast<ui::TextField>(p.GetChild("title"))->Text(); }
};

TEST_F(ProgressBarTest, TheBarAndTitleFollowTheValue) {
    struct Case {
        double min, max, value;
        ProgressTitleType type;
        bool reverse;
        float width, x;
        const char* title;
    };
    const Case cases[] = {
        {0, 100, 50, ProgressTitleType::Percent, false, 90, 10, "50%"},
        {0, 100, 0, ProgressTitleType::Percent, false, 0, 10, "0%"},
        {0, 100, 150, ProgressTitleType::Percent, false, 180, 10, "100%"},  // clamped when drawn
        {0, 100, -5, ProgressTitleType::Value, false, 0, 10, "-5"},
        {0, 200, 50, ProgressTitleType::ValueAndMax, false, 45, 10, "50/200"},
        {0, 200, 50, ProgressTitleType::Max, false, 45, 10, "200"},
        {50, 150, 75, ProgressTitleType::Percent, false, 45, 10, "25%"},
        {0, 100, 25, ProgressTitleType::Percent, true, 45, 145, "25%"},  // fills from the right
        {10, 10, 10, ProgressTitleType::Percent, false, 0, 10, "0%"},      // an empty range shows nothing
    };
    // The fill is (value - min) / (max - min) of the full 180: for 50 to 150 at 75 that is 25 /
    // 100, so 45 wide. Reversed, the right edge stays at 190, so a width of 45 puts x at 145. A
    // fresh bar for each row keeps one row's settings out of the next.
    for (const Case& c : cases) {
        auto p = MakeBar();
        p->SetMin(c.min);
        p->SetMax(c.max);
        p->SetValue(c.value);
        p->SetTitleType(c.type);
        p->SetReverse(c.reverse);
        SCOPED_TRACE(c.title);
        auto bar = p->GetChild("bar");
        EXPECT_FLOAT_EQ(bar->Width(), c.width);
        EXPECT_FLOAT_EQ(bar->X(), c.x);
        // The side across the fill direction keeps its full size, even when the fill is 0.
        EXPECT_FLOAT_EQ(bar->Height(), 180);
        EXPECT_EQ(Title(*p), c.title);
        // The value is kept as given: 150 and -5 come back unchanged although the fill stops at
        // 180 and 0.
        EXPECT_DOUBLE_EQ(p->Value(), c.value);
    }
}

TEST_F(ProgressBarTest, VerticalBarsFillByHeightAndFillImagesByAmount) {
    auto v = MakeBar(true);
    v->SetValue(25);
    EXPECT_FLOAT_EQ(v->GetChild("bar_v")->Height(), 45);
    v->SetReverse(true);
    // Reversed, the bottom edge stays at 190: the empty 180 - 45 = 135 goes above the bar.
    EXPECT_FLOAT_EQ(v->GetChild("bar_v")->Y(), 10 + 135);

    auto p = OnRoot<ProgressBar>(0, 0, 200, 20);
    auto image = std::make_shared<ui::Image>();
    image->SetName("bar");
    image->SetSize(200, 20);
    // With a fill method set, the bar drives the image's fill amount (30 of 100 gives 0.3) instead
    // of its width.
    image->SetFillMethod(ui::FillMethod::Horizontal);
    p->AddChild(image);
    p->Attach();
    p->SetValue(30);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(image->Width(), 200) << "a filled image keeps its size";
}

TEST_F(ProgressBarTest, ResizingKeepsTheBarsMarginsAndBadNumbersAreIgnored) {
    auto p = MakeBar();
    p->SetValue(50);
    p->SetSize(400, 20);
    EXPECT_FLOAT_EQ(p->GetChild("bar")->Width(), 190);  // (400 - 20) / 2
    // Neither call may alter the stored numbers or the drawn width, so the bar still shows 50 of
    // 100.
    p->SetValue(std::numeric_limits<double>::quiet_NaN());
    p->SetMax(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(p->Value(), 50);
    EXPECT_DOUBLE_EQ(p->Max(), 100);
    EXPECT_FLOAT_EQ(p->GetChild("bar")->Width(), 190);
}

TEST_F(ProgressBarTest, TweenValueSetsTheValueAndGlidesTheBar) {
    auto p = MakeBar();
    p->SetValue(0);
    auto t = p->TweenValue(100, 0.5f);
    EXPECT_DOUBLE_EQ(p->Value(), 100);
    EXPECT_FLOAT_EQ(p->GetChild("bar")->Width(), 0) << "nothing moves inside the call";
    // Fifteen frames are half of the 0.5 seconds. Out-quad gives 1 - 0.5 * 0.5 = 0.75 there, about
    // 135 of 180, which the loose bounds below allow for.
    Frames(15);
    const float half = p->GetChild("bar")->Width();
    EXPECT_GT(half, 90);  // out-quad: past half way at half time
    EXPECT_LT(half, 180);
    Frames(20);
    EXPECT_FLOAT_EQ(p->GetChild("bar")->Width(), 180);
    EXPECT_EQ(Title(*p), "100%");

    // Setting the value stops a glide and shows the value at once.
    p->TweenValue(0, 1);
    Frames(10);
    p->SetValue(40);
    // Long enough for the one-second glide to 0 to have ended, so a tween that survived SetValue
    // would have moved the bar away from 72 (40% of 180).
    Frames(60);
    EXPECT_FLOAT_EQ(p->GetChild("bar")->Width(), 72);
    EXPECT_FALSE(ui::Tween::IsTweening(p.get()));
    // Disposing the bar kills its tween.
    p->TweenValue(100, 1);
    p->Dispose();
    // Runs past the tween's full second, so a tween still alive would act on a disposed bar here.
    Frames(70);
}

}  // namespace

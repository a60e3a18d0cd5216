/*
 * Drives a slider by simulated touches and by direct calls, and compares its value, fill, grip and
 * title. Make builds the parts, attaches the slider and records its value at each change event in
 * a list the tests share, so a test that starts a new phase clears that list first. Touches use
 * root coordinates, while the parts' positions are local to a slider standing at (100, 100).
 * Touches are expected to raise change events and setters are not.
 */
#include <limits>
#include <string>

#include "runtime/ui/slider.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using uitest::WidgetTest;

// A slider of 200 x 20 at (100, 100): its bar drawn full, its grip of 20 x 30 centred on the bar's
// end, and a title; 0..100 at 50. A vertical one has "bar_v" of 20 x 200 instead.
class SliderTest : public WidgetTest {
protected:
    std::shared_ptr<ui::Slider> Make(bool vertical = false) {
        auto s = OnRoot<ui::Slider>(100, 100, vertical ? 20 : 200, vertical ? 200 : 20);
        if (vertical) {
            Box(*s, 0, 0, 20, 200, "bar_v");
            Box(*s, -5, 190, 30, 20, "grip");
        } else {
            Box(*s, 0, 0, 200, 20, "bar");
            Box(*s, 190, -5, 20, 30, "grip");
        }
        // The title is not touchable, so a touch over it goes through to the bar or the grip.
        auto title = std::make_shared<ui::TextField>();
        title->SetName("title");
        title->SetTouchable(false);
        s->AddChild(title);
        // The children are added first because Attach needs the named parts in place at their full
        // size: the bar's drawn length is what 100% means.
        s->Attach();
        s->OnChanged().Add([this, s](ui::EventContext&) { changes.push_back(s->Value()); });
        return s;
    }
    static std::string Title(ui::Slider& s) { return std::static_pointer_cast<ui::TextField>(s.GetChild("title"))->Text(); }
    std::vector<double> changes;
};

TEST_F(SliderTest, DraggingTheGripSetsTheValueAndRaisesChanges) {
    auto s = Make();
    auto grip = s->GetChild("grip");
    // At 50% the bar is half of 200, and the grip moves back by the same 100 pixels, from 190 to
    // 90.
    EXPECT_FLOAT_EQ(s->GetChild("bar")->Width(), 100);
    EXPECT_FLOAT_EQ(grip->X(), 90);
    EXPECT_EQ(Title(*s), "50%");
    int ends = 0;
    s->OnGripTouchEnd().Add([&](ui::EventContext&) { ++ends; });

    Down(200, 110);  // on the grip
    EXPECT_TRUE(s->IsDragging());
    Move(250, 110);
    // 50 pixels of a 200 pixel bar are a quarter of the range 0..100, so 50 becomes 75.
    EXPECT_DOUBLE_EQ(s->Value(), 75);
    EXPECT_FLOAT_EQ(grip->X(), 140);
    EXPECT_EQ(Title(*s), "75%");
    Move(250, 400);  // across the finger's path only x counts
    Move(900, 400);  // beyond the end: clamped
    Up(900, 400);
    EXPECT_DOUBLE_EQ(s->Value(), 100);
    EXPECT_FLOAT_EQ(grip->X(), 190);
    // The move that changed only y left the value at 75 and so added no entry.
    EXPECT_EQ(changes, (std::vector<double>{75, 100}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(s->IsDragging());

    // Whole numbers: 33 pixels of 200 over a range of 10 is 1.65 steps.
    s->SetMax(10);
    s->SetValue(5);
    s->SetWholeNumbers(true);
    changes.clear();
    Down(200, 110);
    Move(233, 110);
    Up(233, 110);
    // 5 + 1.65 = 6.65, which rounds to 7.
    EXPECT_DOUBLE_EQ(s->Value(), 7);
    EXPECT_EQ(changes, std::vector<double>{7});

    s->CanDrag = false;
    // At 7 of 10 the grip covers x 230 to 250, so this touch lands on it and would drag if
    // dragging were allowed.
    Down(240, 110);
    Move(300, 110);
    Up(300, 110);
    EXPECT_DOUBLE_EQ(s->Value(), 7);
}

// A tap at x 150 is 50 pixels along the bar, 25%, or 75% when reversed; at y 250 it is 150 pixels
// down the vertical bar, 75%. None of the taps hits the grip, which lies around the middle at 50%.
TEST_F(SliderTest, TouchingTheBarPutsTheFillEndUnderTheFinger) {
    struct Case {
        const char* what;
        bool vertical, reverse, changeOnClick;
        float x, y;  // design point
        double value;
    } const cases[] = {
        {"horizontal", false, false, true, 150, 110, 25},
        {"reversed", false, true, true, 150, 110, 75},
        {"off", false, false, false, 150, 110, 50},
        {"vertical", true, false, true, 110, 250, 75},
    };
    for (const Case& c : cases) {
        // The root is emptied so that the tap can reach only this case's slider.
        ui::Root::Instance()->RemoveChildren(0, -1, true);
        changes.clear();
        auto s = Make(c.vertical);
        s->SetReverse(c.reverse);
        s->ChangeOnClick = c.changeOnClick;
        Tap(c.x, c.y);
        EXPECT_DOUBLE_EQ(s->Value(), c.value) << c.what;
        EXPECT_EQ(changes.size(), c.value == 50 ? 0u : 1u) << c.what;
    }
}

TEST_F(SliderTest, ScriptValuesRedrawWithoutChangeEventsAndDisposedSlidersIgnoreEverything) {
    auto s = Make(true);
    s->SetValue(25);
    s->SetTitleType(ui::ProgressTitleType::ValueAndMax);
    EXPECT_FLOAT_EQ(s->GetChild("bar_v")->Height(), 50);
    // A quarter of 200 is 50, so the fill's end and the grip move up by 150: 190 - 150 = 40.
    EXPECT_FLOAT_EQ(s->GetChild("grip")->Y(), 40);
    EXPECT_EQ(Title(*s), "25/100");
    // An infinite value is ignored: the value still reads 25 further down. Raising the minimum
    // above it leaves it stored too, and only the shown share stops at 0.
    s->SetValue(std::numeric_limits<double>::infinity());
    s->SetMin(50);
    EXPECT_DOUBLE_EQ(s->Percent(), 0) << "below the range shows empty";
    EXPECT_TRUE(changes.empty());

    // Resizing stretches the bar's full length.
    s->SetMin(0);
    // The bar's full length grows with the slider from 200 to 400, and 25% of that is 100.
    s->SetSize(20, 400);
    EXPECT_FLOAT_EQ(s->GetChild("bar_v")->Height(), 100);

    s->Dispose();
    s->SetValue(80);
    s->SetMax(5);
    EXPECT_DOUBLE_EQ(s->Value(), 25);
    EXPECT_DOUBLE_EQ(s->Max(), 100);
    Tap(110, 150);
    EXPECT_TRUE(changes.empty());
}

}  // namespace

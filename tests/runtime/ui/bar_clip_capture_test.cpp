#include "runtime/ui/movie_clip.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/scroll_pane.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/bar_clip_fixture.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

class BarClipCaptureTest : public UiCaptureTest {
protected:
    void TearDown() override {
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        UiCaptureTest::TearDown();
    }
};

// The panel drawn by the stage camera: the slider's fill and grip, the clip on its third frame
// (blue) and the scroll bar over the list's rows, its grip half way down once the list scrolled.
TEST_F(BarClipCaptureTest, SlidersClipsAndScrollBarsDraw) {
    auto atlas = ui::testing::BarClipAtlas();
    ASSERT_TRUE(ui::Package::AddPackage(ui::testing::BytesOf(ui::testing::BarClipDescription()), "",
                                        ui::testing::BarClipLoader(atlas)));
    auto panel = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://BC/Panel"));
    ASSERT_TRUE(panel);
    panel->SetXY(40, 40);
    root->AddChild(panel);
    auto rows = std::static_pointer_cast<ui::Component>(panel->GetChild("rows"));
    rows->ScrollPane()->SetPercY(1);
    auto second = std::dynamic_pointer_cast<ui::MovieClip>(ui::ObjectFactory::CreateObjectFromURL("ui://BC/coin"));
    second->SetXY(60, 440);
    root->AddChild(second);
    step(3);  // 0.05 s: still its first frame
    render();
    enginetest::KeepCapture("bar_clip", 900, 1600, target->Pixels());

    const auto fill = at({40 + 20 + 60, 40 + 30 + 10});  // the slider's fill (40 of 100)
    EXPECT_GT(fill.r, 200);
    EXPECT_LT(fill.b, 60);
    const auto track = at({40 + 20 + 250, 40 + 30 + 10});  // beyond the fill
    EXPECT_LT(track.r, 100);
    EXPECT_EQ(at({40 + 20 + 120, 40 + 30 + 25}).r, 255);  // the grip's lower end, below the bar
    const auto clip = at({40 + 20 + 32, 40 + 80 + 32});
    EXPECT_GT(clip.b, 200);
    EXPECT_LT(clip.r, 80);
    const auto first = at({60 + 32, 440 + 32});
    EXPECT_GT(first.r, 200);
    EXPECT_LT(first.g, 60);
    // The bar at the list's right (list at 120, 80; bar at 194, 10; grip 100 long from 100 down).
    const auto grip = at({40 + 120 + 194 + 8, 40 + 80 + 10 + 150});
    EXPECT_GT(grip.g, 200);
    EXPECT_GT(grip.b, 200);
    const auto barTop = at({40 + 120 + 194 + 8, 40 + 80 + 10 + 50});
    EXPECT_LT(barTop.r, 60);
    EXPECT_GT(barTop.b, 100);
    const auto row = at({40 + 120 + 100, 40 + 80 + 10 + 20});
    EXPECT_GT(row.g, 120);
    EXPECT_LT(row.r, 80);
    engine::Object::DestroyImmediate(atlas);
}

}  // namespace
}  // namespace uitest

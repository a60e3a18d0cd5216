/*
 * Checks that a package description turns into working sliders, clips, scroll bars and relations,
 * that faulty descriptions are refused as a whole, and that builds spread over frames end like
 * immediate ones. Each test adds the fixture's package, sometimes with an edited description,
 * creates objects by URL or through the async helper, and steps frames by hand. Packages, the
 * object factory and the async helper are reached through static calls and keep their state
 * between tests, so the test class resets them around every test.
 */
#include <functional>
#include <string>

#include "runtime/engine/log.h"
#include "runtime/ui/async_creation_helper.h"
#include "runtime/ui/list.h"
#include "runtime/ui/movie_clip.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/package_format.h"
#include "runtime/ui/scroll_bar.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/ui/bar_clip_fixture.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

using nlohmann::json;

// Whether the clip shows anything is read from its renderer's enabled flag, so no picture has to
// be rendered.
bool Drawn(const ui::MovieClip& clip) { return static_cast<const engine::Behaviour&>(*clip.Clip().Renderer()).Enabled(); }

class BarClipPackageTest : public uitest::WidgetTest {
protected:
    // The base goes first; the clearing then makes sure that no "BC" package from an earlier test
    // is found in place of this one's.
    void SetUp() override {
        WidgetTest::SetUp();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        atlas = ui::testing::BarClipAtlas();
    }
    // Undoes the setup in reverse. Pending builds are cancelled before their packages go, because
    // their callbacks refer to locals of a test that has ended. The frame budget is set again
    // since tests change it to 0 or 1, and the atlas is destroyed only once no package uses it.
    void TearDown() override {
        ui::AsyncCreationHelper::CancelAll();
        ui::AsyncCreationHelper::SetFrameBudget(0.002f);
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        engine::Object::DestroyImmediate(atlas);
        WidgetTest::TearDown();
    }
    // Goes through the same checks as any package, so a faulty description throws PackageError
    // from here.
    std::shared_ptr<ui::Package> Add(const json& description = ui::testing::BarClipDescription()) {
        return ui::Package::AddPackage(ui::testing::BytesOf(description), "", ui::testing::BarClipLoader(atlas));
    }
    template <class T = ui::Object>
    static std::shared_ptr<T> Child(const ui::Component& c, const char* name) {
        // A child of another type gives null, so one ASSERT_TRUE on the result checks both
        // presence and type.
        return std::dynamic_pointer_cast<T>(c.GetChild(name));
    }
    engine::Ref<engine::Texture2D> atlas;
};

TEST_F(BarClipPackageTest, DescriptionsBuildSlidersClipsScrollBarsAndRelations) {
    ASSERT_TRUE(Add());
    auto panel = std::dynamic_pointer_cast<ui::Component>(ui::ObjectFactory::CreateObjectFromURL("ui://BC/Panel"));
    ASSERT_TRUE(panel);
    ui::Root::Instance()->AddChild(panel);

    auto volume = Child<ui::Slider>(*panel, "volume");
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->WholeNumbers());
    EXPECT_EQ(volume->TitleType(), ui::ProgressTitleType::Value);
    EXPECT_DOUBLE_EQ(volume->Value(), 40);
    // 40 of 100 on a bar 300 wide gives 120. The grip moves with the bar's end: 290 - (300 - 120)
    // = 110.
    EXPECT_FLOAT_EQ(volume->GetChild("bar")->Width(), 120);
    EXPECT_FLOAT_EQ(volume->GetChild("grip")->X(), 110);

    auto coin = Child<ui::MovieClip>(*panel, "coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->FrameCount(), 4);
    EXPECT_EQ(coin->Frame(), 2);
    EXPECT_FALSE(coin->Playing());
    // The size comes from the item's "size", not from the 16 pixel region of a frame.
    EXPECT_FLOAT_EQ(coin->Width(), 64);
    EXPECT_FLOAT_EQ(coin->Clip().RepeatDelay(), 0.25f);
    ASSERT_TRUE(coin->Clip().Renderer()->GetTexture());
    EXPECT_TRUE(Drawn(*coin));
    // Frame 2 starts at pixel 32 of an atlas 64 wide: 32 / 64 = 0.5.
    EXPECT_FLOAT_EQ(coin->Clip().Renderer()->UvRect().x, 0.5f);

    auto rows = Child<ui::List>(*panel, "rows");
    ASSERT_TRUE(rows && rows->ScrollPane());
    const auto& pane = rows->ScrollPane();
    EXPECT_FLOAT_EQ(pane->GetMargin().top, 10);
    EXPECT_FLOAT_EQ(pane->ViewHeight(), 200);
    auto bar = pane->VerticalScrollBar();
    ASSERT_TRUE(bar);
    Frames(1);  // the rows measured
    // The bar sits inside the right margin: 220 - 10 - 16 = 194. Its grip takes the visible share
    // of the content: 200 / 400 of a track of 200 is 100.
    EXPECT_TRUE(uitest::Near(bar->XY(), {194, 10}));
    EXPECT_FLOAT_EQ(bar->GetChild("grip")->Height(), 100);
    // A drag on the bar's grip, in root points: the list is at (120, 80), the bar at (194, 10) in it.
    Down(120 + 194 + 8, 80 + 10 + 50);
    Move(120 + 194 + 8, 80 + 10 + 100);
    Up(120 + 194 + 8, 80 + 10 + 100);
    // The grip was dragged by 50 of the 100 it can travel (200 - 100), so the pane scrolls half of
    // its range of 400 - 200, which is 100.
    EXPECT_FLOAT_EQ(pane->PosY(), 100);

    // The panel grows: the back, the slider, the caption and (through the caption) the badge follow.
    panel->SetSize(500, 600);
    // The panel grows by 100 both ways, from 400x500. The slider follows in width only, 300 to
    // 400, and its bar is laid out again at 40 percent, 160. The badge has no relation to the
    // panel, so it reaches (400, 540) only if the caption's move is passed on.
    EXPECT_FLOAT_EQ(panel->GetChild("back")->Width(), 500);
    EXPECT_FLOAT_EQ(panel->GetChild("back")->Height(), 600);
    EXPECT_FLOAT_EQ(volume->Width(), 400);
    EXPECT_FLOAT_EQ(volume->GetChild("bar")->Width(), 160);
    EXPECT_TRUE(uitest::Near(panel->GetChild("caption")->XY(), {400, 500}));
    EXPECT_TRUE(uitest::Near(panel->GetChild("badge")->XY(), {400, 540}));
}

// Each case spoils one member of a valid description and names a piece of the error message it
// must cause. A new case needs only a row in the table.
TEST_F(BarClipPackageTest, TheirMembersAreCheckedWhole) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* message;
    };
    // Returns a reference into the document, so that edits change it in place. An unknown id
    // throws, and since edits run outside the try block below, a mistyped id cannot pass for a
    // refused package.
    auto item = [](json& d, const char* id) -> json& {
        for (auto& i : d["items"])
            if (i["id"] == id) return i;
        throw std::logic_error(id);
    };
    auto child = [&](json& d, const char* name) -> json& {
        for (auto& c : item(d, "p")["children"])
            if (c["name"] == name) return c;
        throw std::logic_error(name);
    };
    const Case cases[] = {
        {"clip without frames", [&](json& d) { item(d, "mc")["frames"] = json::array(); }, "at least one frame"},
        {"frame without region", [&](json& d) { item(d, "mc")["frames"][1].erase("region"); }, "\"region\" is missing"},
        {"negative delay", [&](json& d) { item(d, "mc")["frames"][0]["delay"] = -1; }, "\"delay\""},
        {"clip on an image", [&](json& d) { item(d, "mc")["atlas"] = "mc"; }, "\"atlas\" names an item of type movieclip"},
        {"frame member", [&](json& d) { item(d, "mc")["frames"][0]["offset"] = json::array({1, 2}); }, "\"offset\""},
        {"slider member on a bar", [&](json& d) { item(d, "sb")["wholeNumbers"] = true; }, "\"wholeNumbers\""},
        {"bar member on a slider", [&](json& d) { item(d, "sl")["fixedGripSize"] = true; }, "\"fixedGripSize\""},
        {"clip child of an image item", [&](json& d) { child(d, "coin")["item"] = "a0"; }, "\"item\" names an item of type atlas"},
        {"negative time scale", [&](json& d) { child(d, "coin")["timeScale"] = -1; }, "\"timeScale\""},
        {"unknown relation", [&](json& d) { child(d, "caption")["relations"][0]["types"][0] = "left-top"; }, "relation names"},
        {"relation to a stranger", [&](json& d) { child(d, "badge")["relations"][0]["target"] = "nobody"; }, "\"target\""},
        {"relation to itself", [&](json& d) { child(d, "badge")["relations"][0]["target"] = "badge"; }, "\"target\""},
        {"relation without types", [&](json& d) { child(d, "badge")["relations"][0].erase("types"); }, "\"types\" is missing"},
        {"margin member", [&](json& d) { child(d, "rows")["margin"]["inner"] = 3; }, "\"inner\""},
        {"margin of text", [&](json& d) { child(d, "rows")["margin"]["left"] = "wide"; }, "\"left\""},
        {"slider value", [&](json& d) { child(d, "volume")["value"] = "half"; }, "\"value\""},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps one case's damage out of the next.
        json d = ui::testing::BarClipDescription();
        c.edit(d);
        try {
            Add(d);
            ADD_FAILURE() << c.what << " accepted";
        } catch (const ui::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        // A refused description must leave nothing registered, not even the items that were read
        // before the error.
        EXPECT_FALSE(ui::Package::GetByName("BC")) << c.what;
    }
}

TEST_F(BarClipPackageTest, AFrameOutsideTheAtlasShowsNothingAndSaysSo) {
    json d = ui::testing::BarClipDescription();
    // Item 1 is the clip. Its last region now spans 60 to 76, beyond the atlas width of 64.
    d["items"][1]["frames"][3]["region"]["x"] = 60;
    ASSERT_TRUE(Add(d));
    // Capturing starts after the package was added, so the message has to come from creating the
    // clip.
    engine::LogCapture log;
    auto clip = std::dynamic_pointer_cast<ui::MovieClip>(ui::ObjectFactory::CreateObjectFromURL("ui://BC/coin"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 4);
    EXPECT_FALSE(Drawn(*clip));
    EXPECT_TRUE(log.Contains("frame 3 lies outside the atlas texture (64x16)"));
}

// The structure of a built object: kinds, names, places and sizes, children in order.
std::string Shape(const ui::Object& o) {
    // typeid on the reference yields the object's actual class. Its name differs between
    // compilers, so these strings are only good for comparing objects within one run.
    std::string s = std::string(typeid(o).name()) + ":" + o.Name() + "@" + std::to_string(o.X()) + "," + std::to_string(o.Y()) +
                    "/" + std::to_string(o.Width()) + "x" + std::to_string(o.Height());
    if (auto* c = dynamic_cast<const ui::Component*>(&o)) {
        s += "[";
        for (const auto& child : c->Children()) s += Shape(*child) + ";";
        s += "]";
    }
    return s;
}

// Builds the panel at once for reference, then in steps, and compares the two trees as text.
TEST_F(BarClipPackageTest, BuildsOverFramesGiveWhatABuildAtOnceGives) {
    auto package = Add();
    ASSERT_TRUE(package);
    const std::string expected = Shape(*ui::ObjectFactory::CreateObjectFromURL("ui://BC/Panel"));

    ui::AsyncCreationHelper::SetFrameBudget(0);  // one object a frame
    std::shared_ptr<ui::Object> built;
    int calls = 0;
    package->CreateObjectAsync("Panel", [&](std::shared_ptr<ui::Object> o) {
        ++calls;
        built = std::move(o);
    });
    EXPECT_EQ(calls, 0) << "never inside the call";
    EXPECT_EQ(ui::AsyncCreationHelper::Pending(), 1);
    int frames = 0;
    // The limit of 100 turns a build that never finishes into a failure instead of an endless
    // loop.
    while (calls == 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(built);
    // A step for the panel, its six entries, the slider's three and the slider put together, and the panel's.
    EXPECT_EQ(frames, 1 + 6 + 3 + 1 + 1);
    EXPECT_EQ(Shape(*built), expected);
    EXPECT_EQ(ui::AsyncCreationHelper::Pending(), 0);

    // A budget of a second builds it within one frame; an unknown item calls back with null.
    ui::AsyncCreationHelper::SetFrameBudget(1);
    std::vector<bool> results;
    package->CreateObjectAsync("Panel", [&](std::shared_ptr<ui::Object> o) { results.push_back(o != nullptr); });
    package->CreateObjectAsync("Nothing", [&](std::shared_ptr<ui::Object> o) { results.push_back(o != nullptr); });
    ui::AsyncCreationHelper::CreateObject(package->GetItemByName("coin"), [&](std::shared_ptr<ui::Object> o) {
        results.push_back(std::dynamic_pointer_cast<ui::MovieClip>(o) != nullptr);
    });
    Frames(1);
    // All three callbacks ran in the one frame, in the order of the requests; the unknown item in
    // the middle did not hold up the clip after it.
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
}

// The test still holds the package pointer, so it is the removal by name that ends the build, not
// the loss of the last reference.
TEST_F(BarClipPackageTest, ABuildWhosePackageGoesAwayEndsWithNull) {
    auto package = Add();
    ui::AsyncCreationHelper::SetFrameBudget(0);
    int calls = 0;
    // Starts out non-null, so that the null passed by the callback can be told from no callback at
    // all.
    std::shared_ptr<ui::Object> built = std::make_shared<ui::Object>();
    package->CreateObjectAsync("Panel", [&](std::shared_ptr<ui::Object> o) {
        ++calls;
        built = std::move(o);
        // A callback may start another build.
        ui::AsyncCreationHelper::CreateObject(nullptr, [&](std::shared_ptr<ui::Object>) { ++calls; });
    });
    // Four steps of the twelve that the panel needs, so the build is under way when the package is
    // removed.
    Frames(4);
    engine::LogCapture log;
    ui::Package::RemovePackage("BC");
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(built);
    EXPECT_TRUE(log.Contains("went away while the item was being built"));
    Frames(1);
    // The build started inside the callback was not run in that same frame; it ends in the next
    // one, calling back although its item is null.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ui::AsyncCreationHelper::Pending(), 0);
}

}  // namespace

/*
 * Checks font registration, UI capture into textures, backdrop scaling and building an existing
 * object from a package item. A capture is only queued by the call: the next step draws the frame,
 * renders the UI and hands the texture to the callback. The helpers work on global state such as
 * the registered fonts, the loaded packages and the host for deferred captures, so the fixture
 * sets that up and clears it around each test.
 */
#include "presentation/ui/ui_toolkit_helper.h"

#include <gtest/gtest.h>

#include "presentation/capture/camera_extensions.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/capture/rt_helper.h"
#include "presentation/ui/ui_helper.h"
#include "runtime/engine/font.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/ui/capture_camera.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace {

using Tovik::CameraExtensions;
using Tovik::RTHelper;
using Tovik::UiToolkitHelper;

// Adds nothing to Component; it exists so that there is a concrete component to install as the
// capture host.
class CaptureHost : public engine::Component {};

// The UI on a 900 x 1600 screen at a content scale of 1.5, with a host for deferred captures.
class UiToolkitHelperTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::RenderTexture::Reset();
        CameraExtensions::ResetForTests();
        Tovik::CaptureTaskHost::Instance = engine::SceneObject::Create("Bootstrap")->AddComponent<CaptureHost>();
    }
    // Fonts, packages and factory settings are global and would otherwise reach the next test; one
    // test, for instance, starts by asserting that package "Main" is absent. Render textures are
    // reset last, after the base fixture has shut down.
    void TearDown() override {
        Tovik::CaptureTaskHost::Instance = nullptr;
        CameraExtensions::ResetForTests();
        ui::FontManager::Reset();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        UiTest::TearDown();
        engine::RenderTexture::Reset();
    }
    // A pixel of a screen-sized capture at a root point.
    static engine::Color8 at(const engine::RenderTexture& t, engine::Vector2 rootPoint) {
        // The root is 600 units wide (900 / 1.5), so a 450-pixel texture has 0.75 pixels a unit.
        // Root y runs down while the pixel rows start at the bottom, hence the flip: (110, 310)
        // becomes x = 82 and y = 800 - 1 - 232 = 567.
        const auto p = rootPoint * (static_cast<float>(t.Width()) / 600.0f);
        const int x = static_cast<int>(p.x), y = t.Height() - 1 - static_cast<int>(p.y);
        return t.Pixels()[static_cast<std::size_t>(y) * t.Width() + static_cast<std::size_t>(x)];
    }
    // Draws a backdrop over the whole root (1600 / 1.5 rounds up to 1067 high), a bordered button
    // and a title on it. The title asks for its font by the name "Menu", so a test registers that
    // font first.
    void buildMenu() {
        auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
        back->DrawRect(600, 1067, 0, engine::Color::Black(), {0.93f, 0.9f, 0.82f, 1});
        auto button = add<ui::Graph>(root, 100, 200, 400, 120);
        button->DrawRect(400, 120, 6, {0.4f, 0.2f, 0.1f, 1}, {1, 0.7f, 0.2f, 1});
        auto title = add<ui::TextField>(root, 120, 230, 360, 60);
        title->SetFont("Menu");
        title->SetFontSize(40);
        title->SetColor({0.3f, 0.05f, 0.05f, 1});
        title->SetText("开始烹饪");
    }
};

TEST_F(UiToolkitHelperTest, ARegisteredFontServesTextsAskingForItsName) {
    auto font = engine::Font::Create("Droid", enginetest::TestFontBytes());
    UiToolkitHelper::RegisterFont("Menu", font);
    auto registered = ui::FontManager::GetFont("Menu");
    ASSERT_TRUE(registered);
    // The registered font carries the name it was registered under, not the "Droid" of the engine
    // font behind it.
    EXPECT_EQ(registered->Name(), "Menu");
    EXPECT_EQ(registered->EngineFont(), font);
    // Registering again under the name replaces the font.
    auto other = engine::Font::Create("Other", enginetest::TestFontBytes());
    UiToolkitHelper::RegisterFont("Menu", other);
    EXPECT_EQ(ui::FontManager::GetFont("Menu")->EngineFont(), other);
    EXPECT_THROW(UiToolkitHelper::RegisterFont("Menu", {}), engine::NullReferenceException);
    EXPECT_EQ(ui::FontManager::GetFont("Menu")->EngineFont(), other) << "a refused font replaces nothing";
}

TEST_F(UiToolkitHelperTest, CaptureDrawsTheUiIntoATemporaryTextureOnceTheFrameIsDrawn) {
    UiToolkitHelper::RegisterFont("Menu", engine::Font::Create("Droid", enginetest::TestFontBytes()));
    buildMenu();
    step();
    engine::Ref<engine::RenderTexture> shot;
    int calls = 0;
    // The callback runs in a later step and writes through references, so calls and shot must
    // still be in scope by then.
    UiToolkitHelper::Capture(450, 800, [&](engine::Ref<engine::RenderTexture> t) {
        ++calls;
        shot = std::move(t);
    });
    EXPECT_EQ(calls, 0) << "after the frame is drawn";
    step();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 450);
    EXPECT_EQ(shot->Height(), 800);
    enginetest::KeepCapture("ui_toolkit_capture", 450, 800, shot->Pixels());
    // The backdrop's red of 0.93 x 255 comes to 237.
    EXPECT_EQ(at(*shot, {20, 20}).r, 237);  // the backdrop
    // Ten units in from the button's left and bottom edges: past the 6-unit border and below the
    // title, so this is plain fill.
    const auto button = at(*shot, {110, 310});
    EXPECT_GT(button.r, 240);
    EXPECT_GT(button.g, 160);
    EXPECT_LT(button.b, 80);
    // The title's dark strokes are somewhere on its line.
    int dark = 0;
    // The scanned area lies inside the border, and the fill's green is about 178 against about 13
    // for the text, so a value under 100 can only come from the glyphs.
    for (float x = 130; x < 470; x += 1)
        for (float y = 235; y < 285; y += 2) dark += at(*shot, {x, y}).g < 100;
    EXPECT_GT(dark, 20);
    // The texture handed over by Capture is a temporary one, and whoever receives it gives it
    // back.
    RTHelper::ReleaseTemp(shot);

    // The capture camera follows the stage camera, moved or not.
    auto stage = ui::StageCamera::Main();
    stage->GetTransform()->SetPosition(stage->GetTransform()->Position() + engine::Vector3{150, 0, 0});
    auto target = RTHelper::GetTemp(450, 800);
    UiToolkitHelper::CaptureToTexture(target, [&](engine::Ref<engine::RenderTexture> t) {
        ++calls;
        shot = std::move(t);
    });
    auto capture = ui::CaptureCamera::Instance();
    // Read before the step: the capture camera already matches the stage camera when the call
    // returns.
    EXPECT_EQ(capture->GetTransform()->Position(), stage->GetTransform()->Position());
    EXPECT_EQ(capture->OrthographicSize(), stage->OrthographicSize());
    EXPECT_EQ(capture->Aspect(), stage->Aspect());
    step();
    ASSERT_EQ(calls, 2);
    // CaptureToTexture hands back the very texture it was given instead of taking a new one.
    EXPECT_EQ(shot, target);
    // 150 screen pixels (100 design pixels) to the right: the button's left edge moved left by as much.
    const auto moved = at(*shot, {110 - 100, 310});
    EXPECT_GT(moved.r, 240);
    EXPECT_LT(moved.b, 80);
    // This point showed x = 510 before the move, just right of the button's edge at 500, so it
    // must be backdrop. Together with the check above it proves a shift of 100 units and not a
    // stretch.
    EXPECT_EQ(at(*shot, {510 - 100, 310}).r, 237);
}

TEST_F(UiToolkitHelperTest, CaptureWithoutAStageCameraIsRefusedClearly) {
    engine::Object::DestroyImmediate(ui::StageCamera::Main()->GetSceneObject());
    // No step follows, so the exception has to come from the call itself and not from the deferred
    // drawing.
    EXPECT_THROW(UiToolkitHelper::Capture(10, 10, [](engine::Ref<engine::RenderTexture>) {}),
                 engine::NullReferenceException);
}

TEST_F(UiToolkitHelperTest, FullScreenScalesAUiObjectOfItsOwnSize) {
    engine::Screen::SetSize(1080, 2340);  // adapted 750 x 1625
    auto backdrop = add<ui::Graph>(root, 0, 0, 600, 1625);
    Tovik::UIHelper::FullScreen(*backdrop, 750, 1500);
    // The larger ratio wins: 750 / 600 = 1.25 against 1625 / 1625 = 1. For the 800 x 1700 object
    // below both ratios are under 1, so its scale stays 1.
    EXPECT_FLOAT_EQ(backdrop->ScaleX(), 1.25f);
    EXPECT_FLOAT_EQ(backdrop->ScaleY(), 1.25f);
    auto big = add<ui::Graph>(root, 0, 0, 800, 1700);
    Tovik::UIHelper::FullScreen(*big, 750, 1500);
    EXPECT_EQ(big->ScaleX(), 1.0f);
    EXPECT_EQ(big->ScaleY(), 1.0f);
}

// A component that notes how deep in constructions it was built.
class Probe : public ui::Component {
public:
    void ConstructFromResource() override {
        // Read before the base call, while this object is the one being constructed. The initial
        // -1 remains if construction never runs, which the failing cases below rely on.
        depth = ui::ObjectFactory::ConstructingDepth();
        Component::ConstructFromResource();
    }
    int depth = -1;
};

TEST_F(UiToolkitHelperTest, CreateObjectBuildsAnExistingObjectFromAnItemAndIgnoresWhatIsNotThere) {
    // A package with a single component item that holds a graph and a text. Nothing in it refers
    // to an external asset, so the loader passed below can return an empty reference.
    const std::string description = R"({"name": "Main", "id": "mn01", "items": [
        {"id": "c0", "name": "Menu", "type": 1, "size": [300, 200],
         "children": [{"kind": "graph", "name": "back", "width": 300, "height": 200, "shape": "rect"},
                      {"kind": "text", "name": "title", "y": 20, "width": 300, "height": 40, "text": "菜单"}]}]})";
    ASSERT_FALSE(UiToolkitHelper::HasPackage("Main"));
    ui::Package::AddPackage({reinterpret_cast<const std::uint8_t*>(description.data()), description.size()}, "UI/Main/",
                            [](const std::string&, const std::string&, std::type_index, ui::DestroyMethod&) {
                                return engine::Ref<engine::Object>();
                            });
    ASSERT_TRUE(UiToolkitHelper::HasPackage("Main"));
    EXPECT_FALSE(UiToolkitHelper::HasPackage("mn01")) << "by name only";

    // A leftover count that the creation must discard: the result is 2, for the two children, and
    // not 9. The menu itself is not counted because the caller made it.
    ui::ObjectFactory::SetCreatedObjects(7);
    auto menu = std::make_shared<Probe>();
    UiToolkitHelper::CreateObject("Main", "Menu", menu);
    ASSERT_TRUE(menu->GetPackageItem());
    EXPECT_EQ(menu->GetPackageItem()->Name, "Menu");
    EXPECT_EQ(menu->depth, 1) << "built one construction level deeper";
    EXPECT_EQ(ui::ObjectFactory::ConstructingDepth(), 0);
    EXPECT_EQ(ui::ObjectFactory::CreatedObjects(), 2) << "counted from 0 for this creation";
    EXPECT_EQ(menu->Width(), 300);
    ASSERT_EQ(menu->NumChildren(), 2);
    EXPECT_TRUE(menu->GetChild("title"));

    struct Case {
        const char* package;
        const char* item;
    };
    // An unknown item and an unknown package both return quietly and leave the object as it was,
    // with no item, no children and no construction.
    for (const Case c : {Case{"Main", "Missing"}, Case{"Other", "Menu"}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(c.package) + "/" + c.item);
        auto untouched = std::make_shared<Probe>();
        UiToolkitHelper::CreateObject(c.package, c.item, untouched);
        EXPECT_FALSE(untouched->GetPackageItem());
        EXPECT_EQ(untouched->NumChildren(), 0);
        EXPECT_EQ(untouched->depth, -1);
    }
    // A null object for an item that does exist: the test passes if the call returns without
    // throwing.
    UiToolkitHelper::CreateObject("Main", "Menu", nullptr);
}

}  // namespace

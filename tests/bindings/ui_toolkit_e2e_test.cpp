// The UI toolkit as the game uses it, end to end: a package folder served as content, loaded by a
// script, built by the object factory, put on the stage, clicked, animated and captured.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "assets/ui_package_loader.h"
#include "bindings/register_bindings.h"
#include "presentation/capture/capture_task_host.h"
#include "presentation/capture/rt_helper.h"
#include "presentation/ui/ui_toolkit_helper.h"
#include "runtime/engine/font.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/component.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/transition.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/script/script_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using assets_test::AssetTest;

// A PNG of 8 x 8 cells, each cell one colour from `cell(cx, cy)`.
template <class CellColour>
std::string png(int width, int height, CellColour cell) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color8 c = cell(x / 8, y / 8);
            auto* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// The package "E2E": an atlas whose left square is a red gem and whose right square is green, a
// card component holding the gem, a button, a progress bar filled by the green square, and the
// screen "Main" with a backdrop, a shape, a text in Chinese and Latin, a controller whose second
// page plays the transition "show" that moves the shape, an image loader showing the gem and a 3D
// loader showing the skeleton "hero" (its orange body 100 x 200 design pixels, centred 50 above its
// root at the bottom middle of the loader).
const char* const Description = R"({
  "format": 1, "name": "E2E", "id": "e2e01",
  "items": [
    {"id": "a0", "name": "atlas0", "type": 2, "file": "atlas0.png"},
    {"id": "i0", "name": "gem", "type": 0, "atlas": "a0", "region": {"x": 0, "y": 0, "width": 16, "height": 16}},
    {"id": "i1", "name": "fill", "type": 0, "atlas": "a0", "region": {"x": 16, "y": 0, "width": 16, "height": 16}},
    {"id": "k0", "name": "hero", "type": 9, "file": "hero.skeleton-data.json", "size": [160, 300], "anchor": [80, 300]},
    {"id": "c1", "name": "Card", "type": 1, "size": [160, 160],
     "children": [{"kind": "image", "name": "icon", "item": "i0", "width": 160, "height": 160}]},
    {"id": "c2", "name": "Bar", "type": 1, "size": [400, 40], "extension": "progressBar",
     "children": [{"kind": "graph", "name": "back", "width": 400, "height": 40, "shape": "rect", "fillColor": [0.1, 0.1, 0.1]},
                  {"kind": "image", "name": "bar", "item": "i1", "width": 400, "height": 40}]},
    {"id": "c3", "name": "Button", "type": 1, "size": [240, 80], "extension": "button", "mode": "common",
     "children": [{"kind": "graph", "name": "back", "width": 240, "height": 80, "shape": "rect",
                   "fillColor": [0.95, 0.6, 0.1], "lineSize": 4, "lineColor": [0.4, 0.2, 0.05]},
                  {"kind": "text", "name": "title", "x": 20, "y": 15, "width": 200, "height": 50, "fontSize": 36,
                   "color": [0.2, 0.05, 0.05]}]},
    {"id": "c0", "name": "Main", "type": 1, "size": [640, 1000],
     "controllers": [{"name": "state", "pages": ["idle", "shown"],
                      "actions": [{"type": "playTransition", "fromPage": [0], "toPage": [1], "transition": "show"}]}],
     "children": [
       {"kind": "graph", "name": "backdrop", "width": 640, "height": 1000, "shape": "rect", "fillColor": [0.93, 0.9, 0.82]},
       {"kind": "component", "name": "card", "item": "c1", "x": 40, "y": 40},
       {"kind": "graph", "name": "dot", "x": 300, "y": 60, "width": 160, "height": 120, "shape": "ellipse",
        "fillColor": [0.2, 0.7, 0.3], "lineSize": 3, "lineColor": [0.05, 0.2, 0.05]},
       {"kind": "text", "name": "title", "x": 40, "y": 260, "width": 560, "height": 60, "fontSize": 40,
        "text": "开始烹饪 Tovik x120", "color": [0.3, 0.05, 0.05]},
       {"kind": "component", "name": "btn", "item": "c3", "x": 40, "y": 360, "title": "OK 好"},
       {"kind": "component", "name": "bar", "item": "c2", "x": 40, "y": 480, "value": 50, "max": 100},
       {"kind": "loader", "name": "pic", "url": "ui://E2E/gem", "x": 40, "y": 560, "width": 200, "height": 100,
        "fill": "scale", "align": "center"},
       {"kind": "loader3d", "name": "hero", "url": "ui://E2E/hero", "x": 400, "y": 560, "width": 160, "height": 300,
        "animation": "idle", "loop": true}
     ],
     "transitions": [{"name": "show", "items": [
       {"time": 0, "target": "dot", "type": "xy", "duration": 0.5, "start": [300, 60], "end": [420, 60], "ease": "linear"},
       {"time": 0.5, "label": "done"}]}]}
  ]
})";

// The game's shape of things: an 800 x 1400 screen with a design width of 640 (a design pixel is
// 1.25 screen pixels), content packed into a catalogue and served by the asset manager, scripts in a
// real environment with the game's registers, and the demo font with its Latin fallback.
class UiToolkitE2eTest : public AssetTest {
protected:
    static constexpr float Scale = 1.25f;
    static constexpr int ScreenW = 800, ScreenH = 1400;

    void AddContent() override {
        skeleton::RegisterSkeletonKinds();
        Add("UI/E2E/E2E_fui.bytes", Description);
        Add("UI/E2E/E2E_atlas0.png", png(32, 16, [](int cx, int) {
                return cx < 2 ? engine::Color8{230, 30, 40, 255} : engine::Color8{40, 200, 60, 255};
            }));
        Add("UI/E2E/hero.skeleton-data.json", R"({"skeleton": {"asset": "UI/E2E/hero.skeleton.json"},
            "atlas": {"asset": "UI/E2E/hero.atlas.json"}, "scale": 0.05})");
        Add("UI/E2E/hero.skeleton.json", skeleton_test::TinySkeleton);
        Add("UI/E2E/hero.atlas.json", R"({"pages": [{"texture": {"asset": "UI/E2E/hero.png"}}],
            "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 8, "height": 8}}})");
        Add("UI/E2E/hero.png", png(16, 16, [](int cx, int) {
                return cx == 0 ? engine::Color8{255, 128, 0, 255} : engine::Color8{0, 64, 255, 255};
            }));
    }
    void SetUp() override {
        AssetTest::SetUp();
        engine::Screen::SetSize(ScreenW, ScreenH);
        ui::Root::Reset();
        ui::Stage::Reset();
        ui::Package::RemoveAllPackages();
        ui::Root::SetContentScale(640, 1136, ui::ScreenMatchMode::MatchWidth);
        engine::RenderTexture::Reset();
        host = engine::SceneObject::Create("Bootstrap")->AddComponent<CaptureHost>();
        Tovik::CaptureTaskHost::Instance = host;
        auto font = engine::Font::Create("Droid", enginetest::TestFontBytes());
        font->SetFallback(engine::Font::Create("DejaVu", enginetest::TestLatinFontBytes()));
        Tovik::UiToolkitHelper::RegisterFont("main", font);
        env = fx.Make([](script::ScriptEnv& e) {
            ScriptBindings::RegisterGameBindings(e);
            e.UsingAction<>();
        });
        env->UsingAction<bool>();
    }
    void TearDown() override {
        env.reset();
        Tovik::CaptureTaskHost::Instance = nullptr;
        Tovik::UIPackageLoader::Reset();
        ui::Package::RemoveAllPackages();
        ui::ObjectFactory::Reset();
        ui::FontManager::Reset();
        ui::Root::Reset();
        ui::Stage::Reset();
        AssetTest::TearDown();
        engine::RenderTexture::Reset();
        engine::Object::DestroyAll();
    }

    class CaptureHost : public engine::Component {};

    void Run(const std::string& source) { fx.Run(*env, source); }
    std::string Eval(const std::string& expression) {
        Run("try { globalThis.__out = String(" + expression + "); } catch (e) { globalThis.__out = '!' + e.message; }");
        return script::GetGlobal<std::string>(*env, "__out");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            env->Tick();
        }
    }
    // The screen point (y up) under the centre of an object.
    static engine::Vector2 ScreenCentre(const ui::Object& o) {
        return ui::Stage::StageToScreen(o.LocalToGlobal({o.Width() / 2, o.Height() / 2}));
    }

    // The stage as the capture camera sees it, screen-sized.
    engine::Ref<engine::RenderTexture> capture(const std::string& name) {
        engine::Ref<engine::RenderTexture> shot;
        Tovik::UiToolkitHelper::Capture(ScreenW, ScreenH, [&](engine::Ref<engine::RenderTexture> t) { shot = std::move(t); });
        Frames(1);
        EXPECT_TRUE(shot);
        if (shot) enginetest::KeepCapture(name, ScreenW, ScreenH, shot->Pixels());
        return shot;
    }
    // A pixel of a screen-sized capture at a root point (design pixels).
    static engine::Color8 at(const engine::RenderTexture& t, engine::Vector2 rootPoint) {
        const int x = static_cast<int>(rootPoint.x * Scale), y = ScreenH - 1 - static_cast<int>(rootPoint.y * Scale);
        return t.Pixels()[static_cast<std::size_t>(y) * ScreenW + static_cast<std::size_t>(x)];
    }
    // How many pixels of a root rectangle differ from a colour by more than a little.
    static int differing(const engine::RenderTexture& t, engine::Rect r, engine::Color8 from) {
        int n = 0;
        for (float y = r.y; y < r.y + r.height; y += 1)
            for (float x = r.x; x < r.x + r.width; x += 1) {
                const auto p = at(t, {x, y});
                n += std::abs(p.r - from.r) + std::abs(p.g - from.g) + std::abs(p.b - from.b) > 60;
            }
        return n;
    }

    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
    engine::Ref<CaptureHost> host;
};

TEST_F(UiToolkitE2eTest, APackageLoadedByAScriptIsBuiltClickedAnimatedAndCaptured) {
    Run("globalThis.loaded = []; Host.Tovik.UIPackageLoader.LoadPackage('E2E', 'UI/E2E', ok => loaded.push(ok));");
    EXPECT_EQ(Eval("loaded.length"), "0") << "never inside the call";
    for (int i = 0; i < 20 && Eval("loaded.length") == "0"; ++i) Frames(1);
    ASSERT_EQ(Eval("loaded.join()"), "true");
    ASSERT_TRUE(Tovik::UiToolkitHelper::HasPackage("E2E"));

    // The script builds the screen from its item, puts it on the root and listens to the button.
    Run("const U = Host.UI; globalThis.main = new U.Component(); main.name = 'main';"
        "Host.Tovik.UiToolkitHelper.CreateObject('E2E', 'Main', main); U.Root.inst.AddChild(main);"
        "globalThis.clicks = []; main.GetChild('btn').onClick.Add(c => clicks.push(c.sender.name + '@' + c.inputEvent.x));");
    auto main = std::dynamic_pointer_cast<ui::Component>(ui::Root::Instance()->GetChild("main"));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetPackageItem(), ui::Package::GetByName("E2E")->GetItemByName("Main"));
    EXPECT_EQ(main->NumChildren(), 8);
    auto card = std::dynamic_pointer_cast<ui::Component>(main->GetChild("card"));
    ASSERT_TRUE(card);
    auto icon = std::dynamic_pointer_cast<ui::Image>(card->GetChild("icon"));
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->GetTexture()) << "the gem's atlas region";
    auto dot = main->GetChild("dot");
    auto title = std::dynamic_pointer_cast<ui::TextField>(main->GetChild("title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text(), "开始烹饪 Tovik x120");
    auto bar = std::dynamic_pointer_cast<ui::ProgressBar>(main->GetChild("bar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Value(), 50);
    auto button = std::dynamic_pointer_cast<ui::Component>(main->GetChild("btn"));
    ASSERT_TRUE(button);
    auto pic = std::dynamic_pointer_cast<ui::Loader>(main->GetChild("pic"));
    ASSERT_TRUE(pic);
    auto hero = std::dynamic_pointer_cast<ui::Loader3D>(main->GetChild("hero"));
    ASSERT_TRUE(hero);
    EXPECT_FALSE(hero->SkeletonAnimation().IsNull()) << "the package's skeleton";

    // A click at the button's screen point (its centre, 160 x 400 design pixels from the top left)
    // reaches the script.
    Frames(2);
    const auto point = ScreenCentre(*button);
    EXPECT_FLOAT_EQ(point.x, 160 * Scale);
    EXPECT_FLOAT_EQ(point.y, ScreenH - 400 * Scale);
    EXPECT_EQ(ui::Stage::Instance().HitTest(ui::Stage::ScreenToStage(point))->Parent(), button) << "its backdrop";
    ui::Stage::Instance().Click(point);
    Frames(1);
    EXPECT_EQ(Eval("clicks.join()"), "btn@200");

    // The controller's second page plays the transition, which moves the shape over half a second.
    Run("globalThis.hooks = []; const show = main.GetTransition('show'); show.SetHook('done', () => hooks.push('done'));"
        "main.GetController('state').selectedIndex = 1; hooks.push(String(show.playing));");
    Frames(40);
    EXPECT_EQ(Eval("hooks.join() + ' ' + main.GetTransition('show').playing"), "true,done false");
    EXPECT_FLOAT_EQ(dot->X(), 420);

    auto shot = capture("ui_e2e");
    ASSERT_TRUE(shot);
    const engine::Color8 backdrop{237, 230, 209, 255};
    EXPECT_NEAR(at(*shot, {20, 20}).r, backdrop.r, 3);
    const auto gem = at(*shot, {120, 120});
    EXPECT_GT(gem.r, 200);
    EXPECT_LT(gem.g, 80);
    const auto shape = at(*shot, {500, 120});
    EXPECT_GT(shape.g, 150);
    EXPECT_LT(shape.r, 100);
    EXPECT_EQ(differing(*shot, {300, 70, 100, 100}, backdrop), 0) << "the shape left its first place";
    EXPECT_GT(differing(*shot, {40, 260, 560, 60}, backdrop), 200) << "the title's strokes";
    EXPECT_GT(at(*shot, {60, 400}).r, 200) << "the button";
    const auto filled = at(*shot, {100, 500}), empty = at(*shot, {400, 500});
    EXPECT_GT(filled.g, 150);
    EXPECT_LT(empty.g, 60);
    // The loader fits the 16 x 16 gem into 200 x 100: 100 x 100 in the middle.
    EXPECT_GT(at(*shot, {140, 610}).r, 200);
    EXPECT_EQ(differing(*shot, {45, 565, 40, 90}, backdrop), 0) << "beside the fitted gem";
    // The skeleton's orange body above its root at (480, 860).
    const auto body = at(*shot, {480 - 30, 860 - 100});
    EXPECT_GT(body.r, 240);
    EXPECT_NEAR(body.g, 128, 20);
    EXPECT_EQ(differing(*shot, {400, 570, 160, 30}, backdrop), 0) << "above the skeleton";
    Tovik::RTHelper::ReleaseTemp(shot);

    // Disposed and removed, the screen and the package give back everything they held.
    const auto requests = Tovik::UIPackageLoader::Find("E2E")->Requests();
    EXPECT_EQ(requests.size(), 3u) << "the description, the atlas and the skeleton";
    engine::Ref<engine::SceneObject> skeletonObject = hero->SkeletonAnimation()->GetSceneObject();
    Run("main.Dispose(); globalThis.main = null;");
    Frames(1);
    EXPECT_FALSE(skeletonObject.Alive()) << "the skeleton goes with its loader";
    Run("Host.Tovik.UIPackageLoader.RemovePackage('E2E', 'UI/E2E');");
    EXPECT_FALSE(ui::Package::GetByName("E2E"));
    for (const auto& r : requests) EXPECT_EQ(r->RefCount(), 0) << r->Key;
}

}  // namespace

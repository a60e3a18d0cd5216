/*
 * Builds objects from a package description through the object factory and checks the resulting
 * tree, the factory's counters and the drawn pixels. The fixture registers the package with an
 * atlas painted in known colours, and the tests create its items by name, by address or into an
 * object that already exists. Creators, counters and the construction depth are static state of
 * the factory: a replaced creator stays until it is set again or Reset is called, and the counters
 * describe the latest top-level build only. The last test renders a built screen through the stage
 * camera and samples its colours.
 */
#include "runtime/ui/object_factory.h"

#include <filesystem>

#include "runtime/engine/log.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/player.h"
#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/group.h"
#include "runtime/ui/image.h"
#include "runtime/ui/list.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/package.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/transition.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/ui/package_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

using nlohmann::json;
using ui::ObjectFactory;
using ui::ObjectKind;
using ui::Package;

// A component that records the construction depth it was built at.
class Probe : public ui::Component {
public:
    // The depth is back at 0 once a build has finished, so it has to be read from inside the
    // construction. The base call then builds the children as usual.
    void ConstructFromResource() override {
        depthSeen = ObjectFactory::ConstructingDepth();
        ui::Component::ConstructFromResource();
    }
    // Stays at -1 if the factory never constructed the object.
    int depthSeen = -1;
};

// Loads the shared package description and answers its resource requests from one painted texture.
class ObjectFactoryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Package::RemoveAllPackages();
        // Drops creators that an earlier test may have replaced.
        ObjectFactory::Reset();
        // A 64 x 32 atlas: the left 16 x 8 orange (the bar), the next 16 x 16 blue (the background).
        atlas = engine::Object::Make<engine::Texture2D>(64, 32);
        // SetPixel counts rows from the bottom and item regions from the top; 31 - y lets the loop
        // use the regions' direction.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                atlas->SetPixel(x, 31 - y, x < 16 && y < 8 ? engine::Color8{240, 140, 20, 255}
                                           : x < 32 && y < 16 ? engine::Color8{40, 70, 160, 255}
                                                               : engine::Color8{0, 0, 0, 255});
        package = Package::AddPackage(ui::testing::BytesOf(ui::testing::LoadDescription()), "",
                                      [this](const std::string& name, const std::string&, std::type_index type, ui::DestroyMethod& destroy) {
                                          // The fixture keeps ownership of the atlas, so removing
                                          // the package does not destroy it.
                                          destroy = ui::DestroyMethod::None;
                                          // The flag is read on each request. The atlas is
                                          // requested when an image is built, so a test can still
                                          // set the flag after SetUp.
                                          if (type == typeid(engine::Texture2D) && name == "atlas0" && !atlasMissing)
                                              return engine::Ref<engine::Object>(atlas);
                                          return engine::Ref<engine::Object>();
                                      });
    }
    void TearDown() override {
        // The factory and the packages let go of their objects before the engine destroys what is
        // left.
        ObjectFactory::Reset();
        Package::RemoveAllPackages();
        UiTest::TearDown();
        engine::Object::DestroyAll();
    }

    engine::Ref<engine::Texture2D> atlas;
    bool atlasMissing = false;
    std::shared_ptr<Package> package;
};

// Walks one built screen from its children down to the parts of its buttons, then works its
// controllers and transitions.
TEST_F(ObjectFactoryTest, BuildsAComponentItemsDisplayListByKind) {
    engine::LogCapture log;
    auto object = ObjectFactory::CreateObject("Load", "Native/Load");
    auto screen = std::dynamic_pointer_cast<ui::Component>(object);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetPackageItem(), package->GetItemByName("Native/Load"));
    EXPECT_EQ(screen->Width(), 750);
    EXPECT_EQ(screen->Height(), 1500);

    // Compares the whole list, as the order of the children is their display order.
    std::vector<std::string> names;
    for (int i = 0; i < screen->NumChildren(); ++i) names.push_back(screen->GetChildAt(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "sp_curtain", "bar_load", "txt_tips", "btn_clear", "txt_clean_tips",
                                               "group_age", "txt_age_tip", "btn_age_ok", "btn_age_8", "btn_age_16",
                                               "group_load", "tips"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Loader3D>(screen->GetChild("sp_curtain")));

    auto bg = std::dynamic_pointer_cast<ui::Image>(screen->GetChild("bg"));
    ASSERT_TRUE(bg);
    ASSERT_TRUE(bg->GetTexture());
    EXPECT_EQ(bg->GetTexture()->NativeTexture(), atlas);
    // The texture is 16 wide as cut from the atlas, while the image keeps the described width of
    // 750: the picture is stretched and does not size the object.
    EXPECT_EQ(bg->GetTexture()->Width(), 16);
    EXPECT_EQ(bg->Width(), 750);

    auto bar = std::dynamic_pointer_cast<ui::ProgressBar>(screen->GetChild("bar_load"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->XY(), (engine::Vector2{75, 1300}));
    EXPECT_EQ(bar->Width(), 600);
    auto tip = std::dynamic_pointer_cast<ui::TextField>(bar->GetChild("txt_load_tip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->FontSize(), 24);
    EXPECT_EQ(tip->Align(), ui::TextRenderer::AlignType::Center);
    EXPECT_EQ(tip->Renderer()->Align(), ui::TextRenderer::AlignType::Center) << "the renderer places it so";
    EXPECT_EQ(tip->VerticalAlign(), ui::TextRenderer::VertAlignType::Top);
    EXPECT_EQ(screen->GetChild("btn_clear")->Visible(), false);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Group>(screen->GetChild("group_age")));
    auto button = std::dynamic_pointer_cast<ui::Component>(screen->GetChild("btn_age_8"));
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::Button>(button));
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Graph>(button->GetChild("back")));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::TextField>(button->GetChild("title"))->VerticalAlign(),
              ui::TextRenderer::VertAlignType::Middle);

    auto tips = std::dynamic_pointer_cast<ui::List>(screen->GetChild("tips"));
    ASSERT_TRUE(tips);
    ASSERT_EQ(tips->NumItems(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(tips->GetChildAt(1))->Title(), "b");

    // Objects and graphics of this creation: 13 children, 2 in the bar, 2 in each of 4 buttons, 1 in
    // the age tip, 2 list items of 2 each, and the screen itself; graphics are images, graphs and texts.
    EXPECT_EQ(ObjectFactory::CreatedObjects(), 13 + 2 + 8 + 1 + 6 + 1);
    EXPECT_EQ(ObjectFactory::CreatedGraphics(), 1 + 2 + 8 + 1 + 4 + 2);
    EXPECT_EQ(ObjectFactory::ConstructingDepth(), 0);
    // This address uses the ids of the package and the item, and leads to the same item as the
    // names used above.
    EXPECT_EQ(ObjectFactory::CreateObjectFromURL("ui://ld01/c0")->GetPackageItem(), screen->GetPackageItem());

    // Controllers and transitions, and the action that plays "show" on entering page 1.
    auto state = screen->GetController("state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->PageCount(), 2);
    auto age = std::dynamic_pointer_cast<ui::Component>(screen->GetChild("txt_age_tip"))->GetController("age");
    ASSERT_TRUE(age);
    EXPECT_EQ(age->GetPageName(1), "16");
    auto show = screen->GetTransition("show");
    ASSERT_TRUE(show);
    EXPECT_TRUE(screen->GetTransition("hide"));
    int loads = 0;
    // The hook is set before the page changes, because selecting page 1 starts the transition at
    // once.
    show->SetHook("load", [&] { ++loads; });
    state->SetSelectedIndex(1);
    EXPECT_TRUE(show->Playing());
    EXPECT_EQ(age->SelectedIndex(), 1) << "the change-page action of the child's controller";
    // Half a second of player frames, enough for the transition to reach its "load" label and
    // bring the bar to full alpha.
    for (int i = 0; i < 30; ++i) engine::Player::Step(1.0f / 60);
    EXPECT_EQ(loads, 1);
    EXPECT_FLOAT_EQ(bar->Alpha(), 1);

    // Disposal goes down the whole tree: the bar is a child and the tip a grandchild.
    screen->Dispose();
    EXPECT_TRUE(bar->IsDisposed());
    EXPECT_TRUE(tip->IsDisposed());
    // An address that builds no display object gives null and does not throw; an unknown package
    // name below does the same.
    for (const char* missing : {"ui://Load/none", "ui://Load/click", "ui://Load/atlas0"})
        EXPECT_FALSE(ObjectFactory::CreateObjectFromURL(missing)) << missing;
    EXPECT_FALSE(ObjectFactory::CreateObject("Nope", "Native/Load"));
}

// Replaces creators and checks that nested objects, single items and direct requests all go
// through them.
TEST_F(ObjectFactoryTest, ReplacedCreatorsBuildEveryObjectOfTheirKind) {
    int loaders3D = 0;
    // The replacement need not be a 3D loader; the screen takes the group in its place under the
    // described name.
    ObjectFactory::SetLoader3DExtension([&] {
        ++loaders3D;
        return std::make_shared<ui::Group>();
    });
    // A probe is a plain component and no button, yet it still receives the children described for
    // the button, such as "title".
    ObjectFactory::SetCreator(ObjectKind::Button, [] { return std::make_shared<Probe>(); });
    auto screen = std::dynamic_pointer_cast<ui::Component>(ObjectFactory::CreateObject("Load", "Native/Load"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(loaders3D, 1);
    EXPECT_TRUE(screen->GetChild("sp_curtain"));
    auto probe = std::dynamic_pointer_cast<Probe>(screen->GetChild("btn_clear"));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->depthSeen, 2) << "the screen at depth 1, its button at 2";
    EXPECT_TRUE(probe->GetChild("title"));
    EXPECT_TRUE(ObjectFactory::CreateObject("Load", "curtain"));
    EXPECT_EQ(loaders3D, 2) << "a skeleton item builds a 3D loader";

    // An object made elsewhere (by a script) built from an item.
    auto existing = std::make_shared<Probe>();
    // The 99 shows that building into an existing object restarts the count. The result is 1, for
    // the tip's only child: the probe itself was not created by the factory and is not counted.
    ObjectFactory::SetCreatedObjects(99);
    ObjectFactory::ConstructFromItem(*existing, package->GetItemByName("AgeTip"));
    EXPECT_EQ(existing->depthSeen, 1);
    EXPECT_EQ(existing->GetPackageItem(), package->GetItemByName("AgeTip"));
    EXPECT_EQ(ObjectFactory::CreatedObjects(), 1);
    EXPECT_EQ(existing->Width(), 500);

    ObjectFactory::Reset();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Loader3D>(ObjectFactory::CreateObject("Load", "curtain"))) << "the toolkit's own";
    ObjectFactory::SetLoaderExtension([] { return std::make_shared<Probe>(); });
    EXPECT_TRUE(std::dynamic_pointer_cast<Probe>(ObjectFactory::NewObject(ObjectKind::Loader)));
    // Null removes the extension, and the toolkit's own loader is built again.
    ObjectFactory::SetLoaderExtension(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Loader>(ObjectFactory::NewObject(ObjectKind::Loader)));
}

// A build that throws two levels down (a graph of the screen's button) leaves the factory at the
// top level: the next build counts from zero and builds nested components whole.
TEST_F(ObjectFactoryTest, ABuildThatThrowsGivesItsConstructionLevelsBack) {
    // A complete build first, to give the object and child counts that the build after the failure
    // has to match.
    auto clean = std::dynamic_pointer_cast<ui::Component>(ObjectFactory::CreateObject("Load", "Native/Load"));
    ASSERT_TRUE(clean);
    const int objects = ObjectFactory::CreatedObjects();
    // The screen itself holds no graph, so the exception leaves from inside a button, with two
    // construction levels open.
    ObjectFactory::SetCreator(ObjectKind::Graph, []() -> std::shared_ptr<ui::Object> { throw std::runtime_error("no graphs"); });
    EXPECT_THROW(ObjectFactory::CreateObject("Load", "Native/Load"), std::runtime_error);
    EXPECT_EQ(ObjectFactory::ConstructingDepth(), 0);

    ObjectFactory::SetCreator(ObjectKind::Graph, [] { return std::make_shared<ui::Graph>(); });
    auto again = std::dynamic_pointer_cast<ui::Component>(ObjectFactory::CreateObject("Load", "Native/Load"));
    ASSERT_TRUE(again);
    // Levels left open by the failed build would make this one look nested, and its count would go
    // on from the old value.
    EXPECT_EQ(ObjectFactory::CreatedObjects(), objects);
    EXPECT_EQ(again->NumChildren(), clean->NumChildren());
    auto button = std::dynamic_pointer_cast<ui::Component>(again->GetChild("btn_clear"));
    ASSERT_TRUE(button);
    // The graph that threw before is now in its place, so the nested button was built to the end.
    EXPECT_TRUE(button->GetChild("back"));
}

// A missing atlas costs the image its texture only: the screen is built and the image keeps its
// described width.
TEST_F(ObjectFactoryTest, AnImageWhoseAtlasIsMissingIsBuiltEmptyAndLoggedOnce) {
    atlasMissing = true;
    engine::LogCapture log;
    // The second build meets the same missing atlas, and the count of 1 below shows that it does
    // not log it again.
    for (int i = 0; i < 2; ++i) {
        auto screen = std::dynamic_pointer_cast<ui::Component>(ObjectFactory::CreateObject("Load", "Native/Load"));
        ASSERT_TRUE(screen);
        auto bg = std::dynamic_pointer_cast<ui::Image>(screen->GetChild("bg"));
        ASSERT_TRUE(bg);
        EXPECT_FALSE(bg->GetTexture());
        EXPECT_EQ(bg->Width(), 750);
        screen->Dispose();
    }
    int atlasWarnings = 0;
    // Each comparison adds 1 for a match and 0 otherwise.
    for (const auto& entry : log.Entries()) atlasWarnings += entry.message.find("no resource \"atlas0.png\"") != std::string::npos;
    EXPECT_EQ(atlasWarnings, 1);
}

// The built screen drawn by the stage camera: the blue background region stretched over the root,
// the orange bar region over the first half of the bar's place.
TEST_F(ObjectFactoryTest, ABuiltComponentDrawsItsItems) {
    auto screen = std::dynamic_pointer_cast<ui::Component>(ObjectFactory::CreateObject("Load", "Native/Load"));
    ASSERT_TRUE(screen);
    // Brings the 750 x 1500 screen to 600 x 1050 on the stage; the sample points below apply the
    // same factors.
    screen->SetScale(0.8f, 0.7f);
    std::dynamic_pointer_cast<ui::ProgressBar>(screen->GetChild("bar_load"))->SetValue(50);
    root->AddChild(screen);
    auto camera = ui::StageCamera::Main();
    ASSERT_FALSE(camera.IsNull());
    auto target = engine::RenderTexture::Create({.width = 900, .height = 1600});
    // Filled with a colour that the atlas does not contain, so a pixel left undrawn cannot pass
    // for a drawn one.
    target->SetPixels(std::vector<engine::Color8>(900 * 1600, engine::Color8{20, 20, 30, 255}));
    camera->SetTargetTexture(target);
    camera->Render();
    // The main camera is shared, so it is taken off the target once the picture is drawn.
    camera->SetTargetTexture({});
    // Takes a stage position counted from the top left. Pixel rows are stored from the bottom, so
    // row 0 from the top is read at 1599.
    auto at = [&](float x, float y) {
        const int px = static_cast<int>(x * Scale), py = 1600 - 1 - static_cast<int>(y * Scale);
        return target->Pixels()[static_cast<std::size_t>(py) * 900 + static_cast<std::size_t>(px)];
    };
    EXPECT_EQ(at(100, 100), (engine::Color8{40, 70, 160, 255}));
    // The bar at half: at (75, 1300) in the screen, 600 x 40, scaled by 0.8 x 0.7.
    EXPECT_EQ(at((75 + 150) * 0.8f, (1300 + 20) * 0.7f), (engine::Color8{240, 140, 20, 255}));
    // The bar is 600 wide and half full, so it is orange up to 300. The point at 150 lies in the
    // filled part, and this one at 450 shows the background behind it.
    EXPECT_EQ(at((75 + 450) * 0.8f, (1300 + 20) * 0.7f), (engine::Color8{40, 70, 160, 255}));
    enginetest::KeepCapture("ui_package_load_screen", 900, 1600, target->Pixels());
}

}  // namespace
}  // namespace uitest

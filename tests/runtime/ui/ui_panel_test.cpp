/*
 * Checks how a UIPanel turns a package name, a path and a component name into a component on the
 * stage. The fixture writes a small package to a temporary folder and makes that folder the root
 * of the built-in resources. A panel's fields must be set before its UI is asked for, as the
 * component is made once and then kept.
 */
#include "runtime/ui/ui_panel.h"

#include <fstream>

#include <gtest/gtest.h>

#include "runtime/content/built_in_resources.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen_capture.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/image.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/stage.h"
#include "tests/runtime/content/content_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

using ui::Image;
using ui::Package;
using ui::Root;
using ui::UIPanel;

// A built-in package "Menu" at "Menu/Menu": its description, its atlas beside it with the package's
// file prefix.
class UIPanelTest : public UiTest {
protected:
    // The atlas entry says atlas0.png, while the file on disk carries the package's prefix,
    // Menu_atlas0.png. Each stream is a temporary that closes at the end of its statement, so the
    // files are complete before a panel reads them.
    void SetUp() override {
        UiTest::SetUp();
        const auto dir = folder.Path() / "Menu";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "Menu_fui.bytes") << R"({"name": "Menu", "id": "mn01", "items": [
            {"id": "a0", "name": "atlas0", "type": 2, "file": "atlas0.png"},
            {"id": "i0", "name": "dot", "type": 0, "atlas": "a0", "region": {"x": 0, "y": 0, "width": 4, "height": 4}},
            {"id": "c0", "name": "Main", "type": 1, "size": [300, 200],
             "children": [{"kind": "image", "name": "icon", "item": "i0", "width": 40, "height": 40}]}]})";
        auto picture = engine::Object::Make<engine::Texture2D>(4, 4);
        const auto png = engine::EncodeToPNG(*picture);
        std::ofstream(dir / "Menu_atlas0.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        content::BuiltInResources::SetRoot(folder.Path());
    }
    // The packages go before the built-in resources that their textures came from.
    void TearDown() override {
        Package::RemoveAllPackages();
        content::BuiltInResources::UnloadAll();
        content::BuiltInResources::SetRoot({});
        UiTest::TearDown();
    }
    // The early UI call must not settle the result: the same panel has to make its component once
    // the names are set. For "Menu" the path becomes "Menu/Menu".
    engine::Ref<UIPanel> Panel(const std::string& package, const std::string& component) {
        auto panel = engine::SceneObject::Create("Panel")->AddComponent<UIPanel>();
        EXPECT_FALSE(panel->UI()) << "nothing is made while no package is named";
        panel->PackageName = package;
        panel->PackagePath = package + "/" + package;
        panel->ComponentName = component;
        panel->SortingOrder = 7;
        return panel;
    }
    content_test::TempFolder folder;
};

TEST_F(UIPanelTest, RegistersTheBuiltInPackageAndPutsItsComponentOnTheStageUntilThePanelGoes) {
    auto panel = Panel("Menu", "Main");
    auto ui = panel->UI();
    ASSERT_TRUE(ui);
    EXPECT_EQ(panel->UI(), ui) << "made once";
    EXPECT_EQ(ui->SortingOrder(), 7);
    EXPECT_TRUE(ui->OnStage());
    EXPECT_EQ(ui->Parent(), nullptr) << "beside the root, not under it";
    // The component does not sit under the root, so it has to carry the content scale itself.
    EXPECT_FLOAT_EQ(ui->ScaleX(), Root::ContentScaleFactor());
    auto icon = std::dynamic_pointer_cast<Image>(ui->GetChild("icon"));
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->GetPackageItem());
    EXPECT_TRUE(icon->GetPackageItem()->Texture) << "the atlas came from the built-in resources";

    // The component goes with its scene object. The pointer in ui keeps the disposed object
    // readable for the two checks.
    engine::Object::DestroyImmediate(panel->GetSceneObject());
    EXPECT_TRUE(ui->IsDisposed());
    EXPECT_FALSE(ui->OnStage());
}

TEST_F(UIPanelTest, AMissingPackageOrComponentGivesNoUi) {
    struct Case {
        const char* package;
        const char* component;
    };
    // The first case has no package at its path; the second has the package, but no item called
    // "Other" in it.
    for (const Case& c : {Case{"Nothing", "Main"}, Case{"Menu", "Other"}}) {
        SCOPED_TRACE(std::string(c.package) + "/" + c.component);
        auto panel = Panel(c.package, c.component);
        EXPECT_FALSE(panel->UI());
        engine::Object::DestroyImmediate(panel->GetSceneObject());
    }
}

TEST_F(UIPanelTest, ARegisteredPackageOfThatNameIsUsedAsItIs) {
    // Differs from the package on disk in its id and in having no icon, so the checks below tell
    // which of the two was used.
    const std::string d = R"({"name": "Menu", "id": "mine", "items": [{"id": "c0", "name": "Main", "type": 1, "size": [10, 10]}]})";
    Package::AddPackage(std::span(reinterpret_cast<const std::uint8_t*>(d.data()), d.size()), "", {});
    auto ui = Panel("Menu", "Main")->UI();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->NumChildren(), 0);
    EXPECT_EQ(Package::GetByName("Menu")->Id(), "mine");
}

}  // namespace
}  // namespace uitest

#include "runtime/engine/font.h"
#include "runtime/ui/combo_box.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/list.h"
#include "runtime/ui/popup_menu.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/tree.h"
#include "runtime/ui/window.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/font_fixture.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

class WidgetKindsCaptureTest : public UiCaptureTest {
protected:
    void TearDown() override {
        ui::FontManager::Reset();
        UiCaptureTest::TearDown();
    }
    static void Tap(float x, float y) {
        const engine::Vector2 screen{x * Scale, 1600 - y * Scale};
        ui::Stage::Instance().Click(screen);
        step();
    }
};

// An open combo box over a tree with one folder open and a row selected; then a modal window with a
// menu open below it. Drawn by the stage camera at a content scale of 1.5.
TEST_F(WidgetKindsCaptureTest, OpenListsTreesMenusAndAModalWindowDraw) {
    ui::FontManager::RegisterFont(
        std::make_shared<ui::DynamicFont>("Droid", engine::Font::Create("Droid", enginetest::TestFontBytes())));
    auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
    back->DrawRect(600, 1067, 0, engine::Color::Black(), {0.93f, 0.9f, 0.82f, 1});

    auto tree = add<ui::Tree>(root, 20, 120, 260, 400);
    tree->SetIndent(30);
    for (const char* name : {"水果", "蔬菜"}) {
        auto folder = std::make_shared<ui::TreeNode>(true);
        folder->SetText(name);
        tree->RootNode()->AddChild(folder);
        for (const char* leaf : {"一", "二"}) folder->AddChild(std::make_shared<ui::TreeNode>())->SetText(leaf);
    }
    tree->RootNode()->GetChildAt(0)->SetExpanded(true);
    tree->SelectNode(tree->RootNode()->GetChildAt(0)->GetChildAt(1));

    auto combo = add<ui::ComboBox>(root, 320, 20, 260, 50);
    auto face = add<ui::Graph>(combo, 0, 0, 260, 50);
    face->DrawRect(260, 50, 2, {0.3f, 0.3f, 0.3f, 1}, {1, 0.85f, 0.5f, 1});
    auto title = add<ui::TextField>(combo, 10, 0, 240, 50);
    title->SetName("title");
    title->SetFontSize(28);
    title->SetVerticalAlign(ui::TextRenderer::VertAlignType::Middle);
    combo->Attach();
    combo->SetItems({"简单", "普通", "困难"});
    combo->SetSelectedIndex(1);
    Tap(400, 45);
    ASSERT_TRUE(combo->IsDropdownShowing());
    step();
    render();
    enginetest::KeepCapture("ui_widget_kinds_lists", 900, 1600, target->Pixels());
    EXPECT_GT(at({400, 90}).r, 230);  // the open list's first row, light
    const auto chosen = at({400, 140});  // its selected second row, blue
    EXPECT_GT(chosen.b, 200);
    EXPECT_LT(chosen.r, 160);
    EXPECT_GT(at({100, 220}).b, 200);  // the tree's selected row
    EXPECT_LT(at({100, 220}).r, 160);
    EXPECT_GT(at({100, 180}).r, 230);  // the open folder's first child, light

    Tap(500, 900);  // closes the list
    auto window = std::make_shared<ui::Window>();
    auto pane = std::make_shared<ui::Component>();
    pane->SetSize(260, 300);
    auto frame = add<ui::Graph>(pane, 0, 0, 260, 300);
    frame->DrawRect(260, 300, 3, {0.1f, 0.2f, 0.5f, 1}, {0.75f, 0.85f, 1, 1});
    window->SetContentPane(pane);
    window->SetModal(true);
    window->SetXY(310, 500);
    window->Show();
    ui::PopupMenu menu;
    menu.AddItem("打开", nullptr);
    menu.AddItem("关闭", nullptr);
    menu.AddSeparator();
    menu.AddItem("自动", nullptr);
    menu.SetItemGrayed("关闭", true);
    menu.SetItemCheckable("自动", true);
    menu.SetItemChecked("自动", true);
    menu.Show(window.get());
    step();
    render();
    enginetest::KeepCapture("ui_widget_kinds_window", 900, 1600, target->Pixels());
    EXPECT_FALSE(combo->IsDropdownShowing());
    EXPECT_LT(at({100, 150}).r, 150);  // the tree under the modal layer, dimmed
    EXPECT_GT(at({400, 600}).b, 200);  // the window over the layer
    EXPECT_EQ(menu.ContentPane()->Y(), 800);
    EXPECT_GT(at({330, 800 + 4 + 40 + 20}).r, 230);  // the grayed row is still light
}

}  // namespace
}  // namespace uitest

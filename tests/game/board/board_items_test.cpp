#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/board/merge_node_sprite.h"
#include "game/board/sort_layer_config.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/time.h"
#include "tests/game/board/board_content_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"

namespace {

using engine::Color8;
using engine::Vector3;
using Game::MergeNode;

// A small board as the board scripts drive it: items made from templates under a board object,
// shown, dragged over each other, merged, dropped from a producer and reset, frame by frame.
class BoardItemsTest : public boardtest::BoardContentTest {
protected:
    void SetUp() override {
        BoardContentTest::SetUp();
        engine::Screen::SetSize(128, 128);
        auto cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});  // looking down +z at the board
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(0.64f);
        camera->SetBackgroundColor({0.15f, 0.15f, 0.15f, 1});
        camera->SetTargetTexture(engine::RenderTexture::Create({.width = 128, .height = 128}));
        Run(R"(
            const AM = Host.Tovik.AssetManager;
            globalThis.board = new Host.Engine.SceneObject('Board').transform;
            globalThis.make = (address, icon, x, y) => {
                const item = Host.Engine.Object.Instantiate(AM.GetTemplate(address), board)
                    .GetComponent(Host.Game.MergeNode);
                item.transform.localPosition = new Host.Engine.Vector3(x, y, 0);
                item.SetIcon(icon);
                item.PlayShow(() => log.push('shown'));
                return item;
            };
            AM.LoadTemplate('Items/sprite.template');
            AM.LoadTemplate('Items/producer.template');
        )");
        Frame(2);
    }
    void TearDown() override {
        camera = nullptr;
        BoardContentTest::TearDown();
    }
    Color8 At(Vector3 world) {
        camera->Render();
        const Vector3 s = camera->WorldToScreenPoint(world);
        return camera->TargetTexture()->Texel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    engine::Ref<engine::Camera> camera;
};

constexpr Color8 Bread{230, 150, 40, 255};
constexpr Color8 Cake{60, 110, 230, 255};

int IconLayer(const engine::Ref<MergeNode>& item) {
    return item.As<Game::MergeNodeSprite>()->Icon->Renderer->SortingLayerID();
}

TEST_F(BoardItemsTest, ItemsShowDragMergeDropAndResetAsTheBoardScriptsDriveThem) {
    Run("globalThis.a = make('Items/sprite.template', 'Pictures/bread.png', -0.4, 0.2);"
        "globalThis.b = make('Items/sprite.template', 'Pictures/cake.png', 0.1, 0.2);"
        "globalThis.p = make('Items/producer.template', 'Pictures/bread.png', 0.4, -0.3);");
    auto a = Item<MergeNode>("a");
    auto b = Item<MergeNode>("b");
    EXPECT_EQ(a->GetTransform()->LocalScale(), (Vector3{0.2f, 0.2f, 0.2f}));
    Seconds(0.3f);
    EXPECT_EQ(Eval("log.join()"), "shown,shown,shown");
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(At({-0.4f, 0.2f, 0}), Bread);
    EXPECT_EQ(IconLayer(a), SortLayerConfig::GridIcon());

    // A drag: the dragged icon is on "Grid" and draws over the resting one it passes; the item it
    // passes is pushed aside and springs back.
    Run("a.SetMergeTip(true); b.SetMergeTip(true); b.DragStart();"
        "b.transform.localPosition = new Host.Engine.Vector3(-0.3, 0.2, 0);"
        "a.PushShake(-0.4, 0.2, -0.5, 0.2);");
    EXPECT_EQ(IconLayer(b), SortLayerConfig::Grid());
    EXPECT_EQ(At({-0.3f, 0.2f, 0}), Cake);
    Seconds(0.2f);
    EXPECT_NEAR(a->GetTransform()->LocalPosition().x, -0.5f, 1e-5);
    // The merge hints of both run in step.
    EXPECT_NEAR(a->Anim->FindState("merge_tip")->Time(), b->Anim->FindState("merge_tip")->Time(), 1e-5);

    // Dropped onto it: both merge away into one new item, which the producer then drops on a cell.
    Run(R"(b.DragEnd();
        b.MoveTo(-0.4, 0.2, () => {
            log.push('arrived');
            a.SetMergeTip(false);
            b.PlayMerge(() => { log.push('merged'); b.ResetNode(); b.sceneObject.SetActive(false); });
            a.PlayMerge(() => {
                a.ResetNode();
                a.SetIcon('Pictures/cake.png');
                a.PlayShow();
            });
        });)");
    EXPECT_EQ(IconLayer(b), SortLayerConfig::GridIcon());
    enginetest::KeepCapture("board_drag_over", 128, 128, (camera->Render(), camera->TargetTexture()->Pixels()));
    Frames(19);  // 0.3 s for a short move
    EXPECT_EQ(Eval("log.join()"), "shown,shown,shown,arrived");
    Frames(10);  // 0.15 s to merge away
    EXPECT_EQ(Eval("log.join()"), "shown,shown,shown,arrived,merged");
    EXPECT_FALSE(b->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(b->AnimCtrl->States().empty());
    EXPECT_FALSE(a->Anim->IsPlaying("merge_tip"));
    Seconds(0.35f);
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(At({-0.4f, 0.2f, 0}), Cake);

    Run(R"(p.PlayIdle(); p.Click();
        globalThis.n = make('Items/sprite.template', 'Pictures/bread.png', 0.4, -0.3);
        n.Drop(0.5, 0, -0.3, (x, y) => log.push('mid:' + x.toFixed(3)), () => log.push('landed'));)");
    auto n = Item<MergeNode>("n");
    EXPECT_EQ(IconLayer(n), SortLayerConfig::Grid());
    EXPECT_TRUE(Item<MergeNode>("p")->Anim->IsPlaying("idle_producer"));
    EXPECT_TRUE(Item<MergeNode>("p")->Anim->IsPlaying("click"));
    Seconds(0.45f);
    EXPECT_EQ(Eval("log[log.length - 1]"), "mid:0.050");  // 87.5 % of the way from 0.4 to 0
    Seconds(0.5f);
    EXPECT_EQ(Eval("log[log.length - 1]"), "landed");
    EXPECT_EQ(IconLayer(n), SortLayerConfig::GridIcon());
    EXPECT_EQ(At({0, -0.3f, 0}), Bread);
    enginetest::KeepCapture("board_after_merge_and_drop", 128, 128, (camera->Render(), camera->TargetTexture()->Pixels()));

    // Reset: the item first, then its overlays in the order they joined.
    std::vector<std::string> order;
    auto p = Item<MergeNode>("p");
    p->AddOnReset([&] { order.push_back(p->Anim->AnyPlaying() ? "cooldown:playing" : "cooldown:still"); });
    p->AddOnReset([&] { order.push_back("effect"); });
    Run("p.SetIconColor(new Host.Engine.Color(1, 0, 0, 1)); p.ResetNode();");
    EXPECT_EQ(order, (std::vector<std::string>{"cooldown:still", "effect"}));
    auto icon = p.As<Game::MergeNodeSprite>()->Icon;
    EXPECT_TRUE(icon->Renderer->GetSprite().IsNull());  // the sprite item's reset frees its sprite
    EXPECT_EQ(icon->Renderer->GetColor(), engine::Color::White());
    EXPECT_FALSE(p->Anim->IsPlaying("idle_producer"));
}

}  // namespace

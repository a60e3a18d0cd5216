/*
 * Runs two producers, built from templates written as text here, through cooldown, effect and
 * reset while a script plays the part of the board. Each frame the script ticks its timers and
 * sets the bars, then the engine runs one frame; when a timer ends, the script hides the bar and
 * starts the effect. The results are checked as bar fractions, as rendered pixels and as clip
 * states. The single test is one continuous timeline, so each stage relies on the frames run
 * before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/merge_cd.h"
#include "game/board/merge_producer_node.h"
#include "game/board/producer_effect.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/time.h"
#include "tests/game/board/board_content_fixture.h"
#include "tests/presentation/bars/sprite_bar_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"

namespace {

using boardtest::Expect;

// A ring picture: the cooldown bar of the producers' templates.
std::string RingPng(int size) {
    std::vector<engine::Color8> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel takes the distance from the pixel's centre. At size 64 the picture's
            // centre is 32, and the lit band runs from r = 23.04 to 30.72.
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f, r = std::sqrt(dx * dx + dy * dy);
            const bool on = r > size * 0.36f && r < size * 0.48f;
            // Pixels are added row by row, with x running fastest; those outside the band are
            // fully transparent, so just the ring shows.
            pixels.push_back(on ? engine::Color8{250, 250, 250, 255} : engine::Color8{0, 0, 0, 0});
        }
    auto bytes = imagetest::EncodePng(size, size, pixels);
    return {bytes.begin(), bytes.end()};
}

// Producer templates carrying a cooldown overlay (its bar on an inactive child) and a producer effect
// whose object is named like its clip, as the game's content lays them out.
class OverlayBoardTest : public boardtest::BoardContentTest {
protected:
    void SetUp() override {
        // The templates name their components by type, so the types are registered before the base
        // class sets up.
        Game::MergeCD::RegisterAuthoredTypes();
        Game::ProducerEffect::RegisterAuthoredTypes();
        BoardContentTest::SetUp();
    }
    void AddContent() override {
        BoardContentTest::AddContent();
        Add("Pictures/ring.png", RingPng(64));
        Add("Materials/bar.mat", R"({"shader": "Sprite", "mainTexture": {"asset": "Pictures/ring.png"}})");
        // The curve's path is the name of the child it moves, so "smoke" has to match the child
        // object in the template below. The loop lasts 2 s.
        Add("Clips/smoke.anim",
            R"({"wrap": "Loop", "curves": [{"path": "smoke", "channel": "LocalPositionY", "keys": [[0, 0], [2, 1]]}]})");
        // Both templates come from this one text and differ in the cooldown type alone. Every
        // "ref" points to an "id" in the same text, so renaming one means renaming the other.
        auto oven = [](const char* cooldown) {
            return std::string(R"({"objects": [{"id": "root", "name": "Oven", "components": [
                {"id": "anim", "type": "LegacyAnimation", "fields": {"Clips": [)") +
                   boardtest::ClipRefs({"click", "merge_tip", "idle_producer", "smoke"}) + R"(]}},
                {"type": "MergeProducerNode", "fields": {"Anim": {"ref": "anim"}, "IconRoot": {"ref": "iconRoot"},
                                                          "Icon": {"ref": "loader"}}},
                {"type": ")" + cooldown + R"(", "fields": {"MergeNode": {"ref": "root"}, "CD": {"ref": "cdnode"}}},
                {"type": "ProducerEffect", "fields": {"MergeNode": {"ref": "root"}, "Effect": {"ref": "smoke"}}}],
              "children": [{"name": "Mark"},
                {"id": "iconRoot", "name": "IconRoot", "children": [{"name": "Icon", "components": [
                  {"id": "sr", "type": "SpriteRenderer", "fields": {"SortingLayer": "GridIcon"}},
                  {"id": "loader", "type": "SpriteLoader", "fields": {"Renderer": {"ref": "sr"}}}]}]},
                {"name": "CD", "active": false, "transform": {"position": [0, 0, -0.1]}, "components": [
                  {"id": "mr", "type": "MeshRenderer", "fields": {"Materials": [{"asset": "Materials/bar.mat"}],
                                                                 "SortingLayer": "GridIcon", "SortingOrder": 5}},
                  {"id": "mf", "type": "MeshFilter"},
                  {"id": "bar", "type": "SpriteBar", "fields": {"MeshRenderer": {"ref": "mr"}, "MeshFilter": {"ref": "mf"}}},
                  {"id": "cdnode", "type": "CDNode", "fields": {"Bar": {"ref": "bar"}}}]},
                {"id": "smoke", "name": "smoke", "active": false}]}]})";
        };
        Add("Items/oven.template", oven("ClickMergeCdProducer"));
        Add("Items/box.template", oven("AutoMergeCdProducer"));
    }
    void TearDown() override {
        // The camera is released before the base teardown; as a fixture member it would otherwise
        // be held until the fixture itself is destroyed.
        camera = nullptr;
        BoardContentTest::TearDown();
    }
    // Looks the overlay up by its base type, so it serves both kinds of cooldown. Nothing is
    // checked for null: the item must have been made from a template with an overlay, a holder and
    // a bar.
    Tovik::SpriteBar& Bar(const char* item) { return *Item<Game::MergeNode>(item)->GetComponent<Game::MergeCD>()->CD->Bar; }
    // An orthographic camera from -z over the board's origin, 1 unit = 160 pixels.
    void Camera(int width, int height) {
        engine::Screen::SetSize(width, height);
        auto object = engine::SceneObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the visible height in units. At 200 pixels it is 0.625, so
        // 1.25 units span 200 pixels, which is 160 per unit.
        camera->SetOrthographicSize(height / 320.0f);
        camera->SetBackgroundColor({0.12f, 0.12f, 0.14f, 1});
        // Rendering goes to a texture of the same size, so that pixels can be read back.
        camera->SetTargetTexture(engine::RenderTexture::Create({.width = width, .height = height}));
    }
    engine::Color8 At(engine::Vector3 world) const {
        // Call Camera() and render first. The screen position is cut down to whole pixels and not
        // checked against the texture's bounds, so the point has to lie in view.
        const auto s = camera->WorldToScreenPoint(world);
        return camera->TargetTexture()->Texel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    engine::Ref<engine::Camera> camera;
};

TEST_F(OverlayBoardTest, ProducersCoolDownAndProduceFrameByFrameAsTheScriptsDriveThem) {
    MakeItem("oven", "Items/oven.template");
    MakeItem("box", "Items/box.template");
    // This script stands in for the board's own timers. A cooldown ends within 1e-6 of zero
    // because repeated subtraction of 1/60 need not land on zero exactly. In the tick that ends it
    // the bar is hidden and gets no new fraction.
    Run(R"(
        oven.SetIcon('Pictures/bread.png'); box.SetIcon('Pictures/cake.png');
        oven.transform.localPosition = new Host.Engine.Vector3(-0.5, 0, 3); box.transform.localPosition = new Host.Engine.Vector3(0.5, 0, 3);
        globalThis.cds = { oven: oven.sceneObject.GetComponent(Host.Game.MergeCD), box: box.sceneObject.GetComponent(Host.Game.MergeCD) };
        globalThis.fxs = { oven: oven.sceneObject.GetComponent(Host.Game.ProducerEffect), box: box.sceneObject.GetComponent(Host.Game.ProducerEffect) };
        // The board script's cooldowns: seconds left of each producer's total.
        globalThis.cooling = {};
        globalThis.coolDown = (name, total) => {
            cooling[name] = { left: total, total };
            cds[name].SetCDActive(true); cds[name].SetCD(0); fxs[name].StopEffect();
        };
        globalThis.tick = (dt) => {
            for (const name of Object.keys(cooling)) {
                const c = cooling[name];
                c.left -= dt;
                if (c.left <= 1e-6) {
                    delete cooling[name];
                    cds[name].SetCDActive(false);
                    fxs[name].PlayEffect();
                    log.push(name + ' ready');
                } else {
                    cds[name].SetCD(1 - c.left / c.total);
                }
            }
        };
    )");
    // Makes sure both lookups by base type found their overlay before the timers start to use
    // them.
    Check(*this, {{"cds.oven === null || cds.box === null", "false"}, {"fxs.oven.Effect.name", "smoke"}});
    Run("coolDown('oven', 1); coolDown('box', 0.5);");
    auto frame = [&] {
        // The tick comes first, so the fraction it sets is already in place for the frame that
        // follows.
        Run("tick(1 / 60);");
        Frame(1);
    };
    // 18 ticks of 1/60 s are 0.3 s. The oven has 0.7 of 1 s left, giving 1 - 0.7 = 0.3; the box
    // has 0.2 of 0.5 s left, giving 1 - 0.4 = 0.6.
    for (int i = 0; i < 18; ++i) frame();
    // 0.3 s in: the oven's bar at 30 %, the box's at 60 %.
    EXPECT_NEAR(Bar("oven").FillAmount(), 0.3f, 1e-3f);
    EXPECT_NEAR(Bar("box").FillAmount(), 0.6f, 1e-3f);
    Camera(480, 200);
    camera->Render();
    enginetest::KeepCapture("board_cooldowns", 480, 200, camera->TargetTexture()->Pixels());
    // Bars are rings of radius 0.27 around each item: lit clockwise from twelve by their fraction.
    auto ring = [&](float x, float degrees) {
        // Sine for x and cosine for y make 0 degrees point up and the angle grow clockwise. Depth
        // 0 will do although the items stand at 3, since an orthographic camera looking along z
        // shows both at the same pixel.
        const float a = degrees * 3.14159265f / 180;
        return At({x + 0.27f * std::sin(a), 0.27f * std::cos(a), 0}).g > 200;  // the white ring, not the icons
    };
    EXPECT_TRUE(ring(-0.5f, 45));    // 12.5 % of the way: inside the oven's 30 %
    EXPECT_FALSE(ring(-0.5f, 135));  // 37.5 %
    EXPECT_TRUE(ring(0.5f, 180));    // 50 %: inside the box's 60 %
    EXPECT_FALSE(ring(0.5f, 270));   // 75 %
    // The effect's object is still off while its producer cools down.
    EXPECT_FALSE(Item<Game::MergeNode>("box")->GetComponent<Game::ProducerEffect>()->Effect->ActiveSelf());

    // 12 more frames bring the total to 30, or 0.5 s: the box is done and the oven is halfway.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(Eval("log.join()"), "box ready");
    auto box = Item<Game::MergeNode>("box");
    EXPECT_TRUE(box->Anim->IsPlaying("smoke"));
    // Layer 2 lies between the idle's 1 and the hint's 3, so the effect shares a layer with
    // neither.
    EXPECT_EQ(box->Anim->FindState("smoke")->Layer(), 2);
    EXPECT_NEAR(box->Anim->FindState("smoke")->Time(), engine::Time::TimeSinceStart(), 1e-4);
    EXPECT_FALSE(box->GetComponent<Game::MergeCD>()->CD->GetSceneObject()->ActiveSelf());
    // 60 frames in all, which ends the oven's 1 s.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(Eval("log.join()"), "box ready,oven ready");
    auto oven = Item<Game::MergeNode>("oven");
    // Both loops run in step although they started 0.5 s apart.
    EXPECT_NEAR(oven->Anim->FindState("smoke")->Time(), box->Anim->FindState("smoke")->Time(), 1e-4);

    // Reset for the pool: the item, then its cooldown, then its effect.
    Run("oven.ResetNode(); coolDown('box', 2);");
    // The oven's effect was playing until the reset, so these checks show the reset reaching both
    // overlays as well as the item.
    EXPECT_FALSE(oven->Anim->IsPlaying("smoke"));
    EXPECT_FALSE(oven->GetComponent<Game::ProducerEffect>()->Effect->ActiveSelf());
    EXPECT_FALSE(oven->GetComponent<Game::MergeCD>()->CD->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(oven->AnimCtrl->States().empty());
    EXPECT_FALSE(box->Anim->IsPlaying("smoke")) << "a new cooldown stops the effect";
    // The last fraction was set one tick before the end: 1 - (1/60) / 1 = 0.983. The final tick
    // just hid the bar.
    EXPECT_GT(Bar("oven").FillAmount(), 0.98f) << "the reset keeps the fraction the bar was last given";
    // Covers the whole run: no step from loading the templates to the reset may have logged an
    // error or an exception.
    EXPECT_EQ(log->Count(engine::LogType::Error) + log->Count(engine::LogType::Exception), 0u);
}

}  // namespace

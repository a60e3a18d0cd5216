/*
 * Tests room decorations: lifting one to move it, ordering and tinting its renderers, playing
 * effects while it is triggered, and drawing the placement grid and shadow. StartEdit hangs the
 * decoration under a pivot that all decorations share, and a tween bobs it there; SetPosition then
 * moves the pivot, and EndEdit puts the decoration back into the room where the pivot stands.
 * Outside an edit, SetPosition moves the decoration itself. The tests call through script and
 * compare against the native transforms, renderers and the count of live tweens.
 */
#include <gtest/gtest.h>

#include "game/scene/fitment_node.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/system_info.h"
#include "runtime/engine/transform.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/tween/tween_manager.h"
#include "tests/game/scene/scene_content_fixture.h"
#include "tests/runtime/skeleton/skeleton_fixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using Game::FitmentNode;

// Gives the tests their decorations and a room to hang them in; sprites, skeleton and clip are
// registered by address, and the templates refer to them.
class FitmentTest : public scenetest::SceneContentTest {
protected:
    void AddContent() override {
        Add("Decor/wood.png", scenetest::SolidPng(40, 20, {150, 100, 50, 255}));
        Add("Decor/cloth.png", scenetest::SolidPng(20, 10, {210, 60, 60, 255}));
        Add("Decor/ok.png", scenetest::SolidPng(4, 4, {60, 220, 60, 255}));
        Add("Decor/no.png", scenetest::SolidPng(4, 4, {220, 60, 60, 255}));
        Add("Hero/hero.png", scenetest::SolidPng(16, 16, {40, 200, 90, 255}));
        Add("Hero/hero.atlas.json", R"({"pages": [{"texture": {"asset": "Hero/hero.png"}}],
            "regions": {"body": {"width": 8, "height": 16}, "hand": {"x": 8, "width": 4, "height": 4}}})");
        Add("Hero/hero.skeleton.json", skeleton_test::TinySkeleton);
        Add("Hero/hero.skeleton-data.json",
            R"({"skeleton": {"asset": "Hero/hero.skeleton.json"}, "atlas": {"asset": "Hero/hero.atlas.json"}})");
        Add("Clips/glow.anim", scenetest::ClipFile("Loop", 1));
        // The order of Renderers matters to the tests: index 0 is the top and index 1 the cloth.
        Add("Decor/table.template", R"({"objects": [{"name": "Table", "components": [{"type": "FitmentTemplate",
              "fields": {"Renderers": [{"ref": "top"}, {"ref": "cloth"}]}}],
            "children": [{"name": "Top", "components": [{"id": "top", "type": "SpriteRenderer",
                            "fields": {"Sprite": {"asset": "Decor/wood.png"}}}]},
                         {"name": "Cloth", "transform": {"position": [0, 0.05, -0.01]}, "components": [{"id": "cloth",
                            "type": "SpriteRenderer", "fields": {"Sprite": {"asset": "Decor/cloth.png"}}}]}]}]})");
        // The Glow object starts switched off and the particles do not play on awake, so whatever
        // runs after TriggerEnter was started by the trigger. Mark is there to be moved by the
        // clip.
        Add("Decor/lamp.template", R"({"objects": [{"name": "Lamp", "components": [{"type": "FitmentTemplateTrigger",
              "fields": {"Renderers": [], "triggerAnimation": {"ref": "glow"}, "triggerParticle": {"ref": "sparks"}}}],
            "children": [{"name": "Glow", "active": false, "components": [{"id": "glow", "type": "LegacyAnimation",
                            "fields": {"Clip": {"asset": "Clips/glow.anim"}}}], "children": [{"name": "Mark"}]},
                         {"name": "Sparks", "components": [{"id": "sparks", "type": "ParticleSystem",
                            "fields": {"Looping": true, "EmissionRate": 10, "PlayOnAwake": false}}]}]}]})");
        // Both trigger references are left out, for the case where a triggered decoration has
        // nothing to play.
        Add("Decor/plain_trigger.template", R"({"objects": [{"name": "Plain", "components": [
              {"type": "FitmentTemplateTrigger", "fields": {"Renderers": []}}]}]})");
        // The decoration reaches its renderer through the loader, so it depends on both references
        // being set.
        Add("Decor/plant.template", R"({"objects": [{"name": "Plant", "components": [{"id": "sr", "type": "SpriteRenderer"},
              {"id": "loader", "type": "SpriteLoader", "fields": {"Renderer": {"ref": "sr"}}},
              {"type": "FitmentSprite", "fields": {"Loader": {"ref": "loader"}}}]}]})");
        // Built without skeleton data, so the tree has no skeleton until its loader is asked for
        // one.
        Add("Decor/tree.template", R"({"objects": [{"name": "Tree", "components": [{"id": "sk", "type": "SkeletonAnimation"},
              {"type": "MeshRenderer"}, {"id": "loader", "type": "SkeletonLoader", "fields": {"Skeleton": {"ref": "sk"}}},
              {"type": "FitmentSkeleton", "fields": {"Loader": {"ref": "loader"}}}]}]})");
        Add("Decor/grid.template", R"({"objects": [{"name": "Grid", "components": [{"id": "sr", "type": "SpriteRenderer"},
              {"type": "FitmentGrid", "fields": {"render": {"ref": "sr"}}}]}]})");
        Add("Decor/shadow.template", R"({"objects": [{"name": "Shadow", "components": [{"id": "sr", "type": "SpriteRenderer"},
              {"type": "FitmentShadow", "fields": {"Render": {"ref": "sr"}, "Ok": {"asset": "Decor/ok.png"},
                                                   "Error": {"asset": "Decor/no.png"}}}]}]})");
    }
    void SetUp() override {
        SceneContentTest::SetUp();
        room = engine::SceneObject::Create("Room")->GetTransform();
        // The room stands away from the origin so that local and world coordinates differ; code
        // that mixes them up would fail the position checks.
        room->SetPosition({5, 3, 0});
        script::SetGlobal(*env, "room", room);
    }
    // A table decoration in the room at local (1, 2, 0.5).
    engine::Ref<Game::FitmentTemplate> Table(const char* name = "table") {
        Make(name, "Decor/table.template", "Host.Game.FitmentNode");
        auto table = Global<Game::FitmentTemplate>(name);
        // Passing false lets the room's offset act on the table instead of keeping its old world
        // place. With the local position set next, it stands at (6, 5, 0.5) in the world.
        table->GetTransform()->SetParent(room, false);
        table->GetTransform()->SetLocalPosition({1, 2, 0.5f});
        return table;
    }
    // Lists the sorting orders in the order of Renderers, so one comparison covers the whole
    // decoration.
    static std::vector<int> Orders(const Game::FitmentTemplate& t) {
        std::vector<int> out;
        for (const auto& r : t.Renderers) out.push_back(r->SortingOrder());
        return out;
    }
    engine::Ref<engine::Transform> room;
};

TEST_F(FitmentTest, EditLiftsTheDecorationOntoThePivotWhereItStoodAndBobsAboveIt) {
    auto table = Table();
    auto tf = table->GetTransform();
    // Noted before the edit, because the change of parent must not be visible: apart from the
    // lift, the table has to stay where it was.
    const Vector3 world = tf->Position();
    // The first number is the height at which the table is lifted, the second the top of the bob,
    // both measured above the pivot.
    Run("table.StartEdit(0.2, 0.5);");
    auto pivot = FitmentNode::EditTransform();
    EXPECT_EQ(pivot->Parent(), room);
    EXPECT_EQ(pivot->LocalPosition(), (Vector3{1, 2, 0.5f}));
    EXPECT_EQ(tf->Parent(), pivot);
    EXPECT_EQ(tf->LocalPosition(), (Vector3{0, 0.2f, 0}));
    EXPECT_NEAR(tf->Position().x, world.x, 1e-5);  // in place, lifted only
    EXPECT_NEAR(tf->Position().y, world.y + 0.2f, 1e-5);
    // Editing raises both renderers to order 2, and EndEdit sets them to 0 again.
    EXPECT_EQ(Orders(*table), (std::vector<int>{2, 2}));
    EXPECT_EQ(Eval("Host.Game.FitmentNode.EditTransform.localPosition.y"), "2");

    struct At {
        float seconds;
        float y;
    };
    // Up, down, up again, then halfway down with the default out-quad: 0.5 - 0.3 * 0.75.
    for (const At at : {At{1, 0.5f}, At{1, 0.2f}, At{1, 0.5f}, At{0.5f, 0.275f}}) {
        // The waits add up, so the last height is read 3.5 s after the start of the edit, each leg
        // of the bob taking one second.
        Seconds(at.seconds);
        EXPECT_NEAR(tf->LocalPosition().y, at.y, 0.01f);
    }
    Run("table.StartEdit(0, 3);");  // ignored while editing
    EXPECT_EQ(pivot->LocalPosition(), (Vector3{1, 2, 0.5f}));

    // The pivot moves, the bob goes on above it; put down mid-bob it lands on the pivot.
    Run("table.SetPosition(new Host.Engine.Vector3(4, 4, 0));");
    EXPECT_EQ(pivot->LocalPosition(), (Vector3{4, 4, 0}));
    // Had moving the pivot reset the bob, the table would be back at 0.2.
    EXPECT_GT(tf->LocalPosition().y, 0.2f);
    // An order set during the edit does not survive it: EndEdit puts 0 in place of this 7.
    table->SetOrder(7);
    // Counted before EndEdit, so that a lower number afterwards shows that the bob was stopped and
    // not merely left without effect.
    const auto live = tween::TweenManager::LiveCount();
    Run("table.EndEdit();");
    EXPECT_EQ(tf->Parent(), room);
    EXPECT_EQ(tf->LocalPosition(), (Vector3{4, 4, 0}));
    EXPECT_EQ(Orders(*table), (std::vector<int>{0, 0}));
    EXPECT_LT(tween::TweenManager::LiveCount(), live);
    // Long enough for a tween still running to show itself by moving the table off its place.
    Seconds(0.5f);
    EXPECT_EQ(tf->LocalPosition(), (Vector3{4, 4, 0}));
    EXPECT_EQ(pivot->Parent(), room);  // left where it was
    // A second EndEdit must be harmless. With no edit going on, SetPosition acts on the table's
    // own local position instead of the pivot.
    Run("table.EndEdit(); table.SetPosition(new Host.Engine.Vector3(6, 1, 0));");
    EXPECT_EQ(tf->LocalPosition(), (Vector3{6, 1, 0}));
}

TEST_F(FitmentTest, DestroyWhileEditingLeavesThePivotForTheNextEdit) {
    auto table = Table();
    // A second decoration in the same room, needed to show that the pivot can be used again after
    // the first is destroyed.
    auto chair = Table("chair");
    Run("table.StartEdit(0.2, 0.5);");
    Seconds(0.3f);
    auto pivot = FitmentNode::EditTransform();
    const auto live = tween::TweenManager::LiveCount();
    Run("table.Destroy();");
    Frame();
    EXPECT_FALSE(table.Alive());
    EXPECT_LT(tween::TweenManager::LiveCount(), live);
    // The destroyed table was a child of the pivot, not the other way round, so the pivot outlives
    // it and stays where the edit had put it.
    EXPECT_TRUE(pivot.Alive());
    EXPECT_EQ(pivot->LocalPosition(), (Vector3{1, 2, 0.5f}));
    chair->GetTransform()->SetLocalPosition({-1, 0, 0});
    Run("chair.StartEdit(0.1, 0.3);");
    // The next edit takes the same pivot and moves it to the chair's place; nothing from the
    // table's edit may carry over.
    EXPECT_EQ(FitmentNode::EditTransform(), pivot);
    EXPECT_EQ(pivot->LocalPosition(), (Vector3{-1, 0, 0}));
    Run("chair.EndEdit();");
    // A destroyed pivot is made anew at the scene root.
    engine::Object::DestroyImmediate(pivot->GetSceneObject());
    // Asking for the pivot is what creates it. Code that kept the old reference would hold a dead
    // one, so it should be fetched again when needed.
    auto fresh = FitmentNode::EditTransform();
    EXPECT_TRUE(fresh.Alive());
    EXPECT_TRUE(fresh->Parent().IsNull());
    EXPECT_EQ(Eval("Host.Game.FitmentNode.EditTransform.sceneObject.name"), fresh->GetSceneObject()->Name());
}

TEST_F(FitmentTest, EachLookSetsOrderAndColourOnItsOwnRenderers) {
    auto table = Table();
    Make("plant", "Decor/plant.template", "Host.Game.FitmentNode");
    Make("tree", "Decor/tree.template", "Host.Game.FitmentNode");
    // Make looks them up by the base type, yet each global holds the real type, which the C++ side
    // needs to get at the loader.
    auto plant = Global<Game::FitmentSprite>("plant");
    auto tree = Global<Game::FitmentSkeleton>("tree");
    Check({
        {"plant instanceof Host.Game.FitmentSprite", "true"},
        {"tree instanceof Host.Game.FitmentSkeleton", "true"},
        {"table instanceof Host.Game.FitmentTemplate", "true"},
        {"new Host.Game.FitmentNode()", "!invalid arguments to Game.FitmentNode constructor"},
        {"new Host.Game.FitmentTemplateTrigger()", "!invalid arguments to Game.FitmentTemplateTrigger constructor"},
        {"new Host.Game.FitmentSprite().Loader", "null"},
        {"new Host.Game.FitmentTemplate().Request", "null"},
        {"table.Renderers", "undefined"},
    });
    // These fractions are exact in binary, so the colours can be compared for equality after the
    // trip through script.
    const Color tint{0.5f, 0.25f, 1, 0.75f};
    script::SetGlobal(*env, "tint", tint);
    // One call on the common base reaches three kinds of renderer: the listed sprites, the
    // loader's sprite and the mesh beside the skeleton.
    Run("for (const d of [table, plant, tree]) d.SetOrder(5);");
    EXPECT_EQ(Orders(*table), (std::vector<int>{5, 5}));
    EXPECT_EQ(plant->Loader->Renderer->SortingOrder(), 5);
    EXPECT_EQ(tree->GetComponent<engine::MeshRenderer>()->SortingOrder(), 5);
    Run("table.SetColor(tint); plant.SetColor(tint);");
    EXPECT_EQ(table->Renderers[1]->GetColor(), tint);
    EXPECT_EQ(plant->Loader->Renderer->GetColor(), tint);

    // The skeleton's tint and animation need a loaded skeleton; before it, the animation does nothing.
    EXPECT_EQ(Eval("tree.SetColor(tint)").substr(0, 1), "!");
    // The comma expression yields ok only if SetAnimation returns without an error, which sets it
    // apart from SetColor just above.
    EXPECT_EQ(Eval("(tree.SetAnimation('idle', true), 'ok')"), "ok");
    Run("tree.Loader.LoadAsset('Hero/hero.skeleton-data.json', () => log.push('loaded'));");
    // Loading finishes in a later frame. The check that follows stops the test if it did not,
    // because the lines after it use the skeleton directly.
    Frame(3);
    ASSERT_EQ(Eval("log.join()"), "loaded");
    Run("tree.SetColor(tint); tree.SetAnimation('idle', true);");
    auto* skeleton = tree->Loader->Skeleton->GetSkeleton();
    EXPECT_EQ(skeleton->Color, tint);
    ASSERT_NE(tree->Loader->Skeleton->GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(tree->Loader->Skeleton->GetAnimationState()->GetCurrent(0)->Name(), "idle");
    // Without a loader there is no renderer to set, and the script gets an error for it.
    EXPECT_EQ(Eval("new Host.Game.FitmentSprite().SetOrder(1)").substr(0, 1), "!");
}

TEST_F(FitmentTest, TemplateDecorationGivesItsRequestBackWhenDestroyed) {
    Run("globalThis.request = Host.Tovik.AssetManager.LoadTemplate('Decor/table.template');");
    Frame(2);
    // The script makes the copy itself and then sets Request. That link is what lets Destroy find
    // the request it has to release.
    Run("globalThis.table = Host.Engine.Object.Instantiate(request.Result, null).GetComponent(Host.Game.FitmentTemplate);"
        "table.Request = request;");
    // Still 1 after the table got the request: handing it over adds no count, so the table now
    // owns the reference the script loaded, and destroying it brings the count to 0.
    EXPECT_EQ(Eval("request.RefCount"), "1");
    Run("table.Destroy();");
    Frame();
    EXPECT_EQ(Eval("request.RefCount"), "0");
}

TEST_F(FitmentTest, TriggerPlaysItsClipAndParticlesWhileTriggered) {
    Make("lamp", "Decor/lamp.template", "Host.Game.FitmentTemplateTrigger");
    auto lamp = Global<Game::FitmentTemplateTrigger>("lamp");
    auto& anim = *lamp->triggerAnimation;
    auto& sparks = *lamp->triggerParticle;
    // Its x follows the clip, so it shows how far the animation has got and whether the pose was
    // put back.
    auto mark = anim.GetTransform()->Descendant("Mark");
    Run("lamp.TriggerEnter();");
    EXPECT_TRUE(anim.GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(anim.IsPlaying("glow"));
    EXPECT_TRUE(sparks.IsPlaying());
    Seconds(0.5f);
    EXPECT_GT(mark->LocalPosition().x, 0.3f);
    Run("lamp.TriggerExit();");
    // The first pose is restored before the object is switched off; otherwise Mark would show its
    // old place for a moment on the next trigger.
    EXPECT_EQ(mark->LocalPosition().x, 0);  // first frame
    EXPECT_FALSE(anim.GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(anim.IsPlaying("glow"));
    // Asks about emission and not playing, since particles already in the air may live on after
    // the stop.
    EXPECT_FALSE(sparks.IsEmitting());
    Run("lamp.TriggerEnter();");
    EXPECT_EQ(anim.FindState("glow")->Time(), 0);  // from the start again
    Frame();
    EXPECT_LT(mark->LocalPosition().x, 0.1f);

    // Enabled again while triggered, it plays again.
    lamp->GetSceneObject()->SetActive(false);
    // Stopped by hand while the lamp is off, so that playing afterwards must come from the lamp
    // being enabled again.
    sparks.Stop();
    lamp->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("glow"));
    EXPECT_TRUE(sparks.IsPlaying());

    // Without clip or particles only the flag changes.
    Make("plain", "Decor/plain_trigger.template", "Host.Game.FitmentTemplateTrigger");
    EXPECT_EQ(Eval("(plain.TriggerEnter(), plain.TriggerExit(), 'ok')"), "ok");
}

TEST_F(FitmentTest, GridTextureAndShadow) {
    Make("grid", "Decor/grid.template", "Host.Game.FitmentGrid");
    Make("shadow", "Decor/shadow.template", "Host.Game.FitmentShadow");
    auto grid = Global<Game::FitmentGrid>("grid");
    struct Case {
        bool singleChannel;
        engine::TextureFormat format;
    };
    for (const Case c : {Case{true, engine::TextureFormat::R8}, Case{false, engine::TextureFormat::RGB24}}) {
        SCOPED_TRACE(c.singleChannel);
        // The grid prefers the single-channel format and falls back to RGB24 where that is not
        // supported. The switch is global, so it is put back after the loop.
        engine::SystemInfo::SetTextureFormatSupported(engine::TextureFormat::R8, c.singleChannel);
        Run("globalThis.texture = grid.CreateGrid(8, 6);");
        auto texture = script::GetGlobal<engine::Ref<engine::Texture2D>>(*env, "texture");
        EXPECT_EQ(texture->Format(), c.format);
        EXPECT_EQ(texture->Width(), 8);
        EXPECT_EQ(texture->Height(), 6);
        // Point filtering keeps neighbouring grid cells from blending into each other when the
        // sprite is enlarged.
        EXPECT_EQ(texture->GetFilterMode(), engine::FilterMode::Point);
        const auto& sprite = grid->render->GetSprite();
        EXPECT_EQ(sprite->Texture(), texture);
        EXPECT_EQ(sprite->PixelsPerUnit(), 100);
        EXPECT_EQ(sprite->Pivot(), (engine::Vector2{0.5f, 0.5f}));
        // The sprite covers the full width of the texture; at 100 pixels per unit, 8 pixels come
        // to 0.08 units.
        EXPECT_EQ(sprite->TextureRect().width, 8);
    }
    engine::SystemInfo::SetTextureFormatSupported(engine::TextureFormat::R8, true);
    auto shadow = Global<Game::FitmentShadow>("shadow");
    Run("shadow.SetCanPut(false);");
    EXPECT_EQ(shadow->Render->GetSprite(), shadow->Error);
    Run("shadow.SetCanPut(true);");
    EXPECT_EQ(shadow->Render->GetSprite(), shadow->Ok);
}

// A table lifted in edit mode over its shadow, drawn from the front.
TEST_F(FitmentTest, CaptureOfADecorationInEditMode) {
    auto table = Table();
    // Room and table go to the origin, so world positions equal local ones and the pixel sums
    // below stay simple.
    room->SetPosition({0, 0, 0});
    table->GetTransform()->SetLocalPosition({0, 0, 0});
    Make("shadow", "Decor/shadow.template", "Host.Game.FitmentShadow");
    Run("shadow.SetCanPut(true); shadow.sceneObject.transform.localScale = new Host.Engine.Vector3(12, 4, 1);"
        "table.StartEdit(0.2, 0.5);");
    // One second is exactly the first leg of the bob, so the table is caught at its top, 0.5 above
    // the pivot.
    Seconds(1);
    auto pixels = Capture("fitment_edit", 120, 120, {0, 0.2f, 0}, 0.5f);
    auto at = [&](float x, float y) {  // world point to pixel
        // The view is 1 unit high over 120 pixels and centred on (0, 0.2), with rows counted
        // upwards. The point (-0.15, 0.5) lands at about column 42, row 96, and the origin at
        // column 60, row 36.
        const int px = static_cast<int>(60 + x * 120), py = static_cast<int>(60 + (y - 0.2f) * 120);
        return pixels[static_cast<std::size_t>(py * 120 + px)];
    };
    EXPECT_GT(at(0, 0).g, 150);       // the shadow says it fits
    EXPECT_GT(at(-0.15f, 0.5f).r, 120);  // the table top at the top of its bob
    EXPECT_LT(at(-0.15f, 0.5f).b, 80);
}

}  // namespace

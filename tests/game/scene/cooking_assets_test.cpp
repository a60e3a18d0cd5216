/*
 * Runs the two cooking data assets against a real skeleton, loader, sound and stage, with all
 * content built in memory. A script calls SetData on an asset with the loader, the pictures and a
 * finish callback; the asset swaps pictures into the skeleton's slots, plays "show" and reports
 * once when it completes. The tests step time past the event at 0.5 s and the end at 1 s, and look
 * at attachments, sounds, rendered pixels and the script's log. They also pin down ownership:
 * material copies and sound objects belong to the asset that made them, while the loaded content
 * outlives a Clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/menu_develop_asset.h"
#include "game/scene/skeleton_cooking_asset.h"
#include "runtime/engine/audio_source.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/scene.h"
#include "runtime/engine/scene_manager.h"
#include "runtime/engine/screen.h"
#include "runtime/skeleton/skeleton.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/stage_camera.h"
#include "tests/game/scene/scene_content_fixture.h"
#include "tests/runtime/engine/wav_fixture.h"

namespace {

using engine::Color8;
using skeleton::RegionAttachment;

// Our cooking skeleton, in pixels (the data's scale makes them 0.01 units each): a 90 x 30 bowl "wan",
// three 20 x 20 balls that drop into it during "show" (1 s, one "put" event at 0.5 s) and a 50 x 50
// "caipin" above them; "idle" (1 s) sways the root.
const char* CookSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "balls", "parent": "root", "y": 90}],
  "slots": [
    {"name": "wan", "bone": "root", "attachment": "wan"},
    {"name": "wanzi1", "bone": "balls", "attachment": "wanzi1"},
    {"name": "wanzi2", "bone": "balls", "attachment": "wanzi2"},
    {"name": "wanzi3", "bone": "balls", "attachment": "wanzi3"},
    {"name": "caipin", "bone": "root", "attachment": "caipin"}
  ],
  "skins": {"default": {
    "wan": {"wan": {"region": "bowl", "y": 15, "width": 90, "height": 30}},
    "wanzi1": {"wanzi1": {"region": "ball", "x": -25, "width": 20, "height": 20}},
    "wanzi2": {"wanzi2": {"region": "ball", "width": 20, "height": 20}},
    "wanzi3": {"wanzi3": {"region": "ball", "x": 25, "width": 20, "height": 20}},
    "caipin": {"caipin": {"region": "plate", "y": 200, "width": 50, "height": 50}}
  }},
  "events": {"put": {}},
  "animations": {
    "show": {"duration": 1,
             "bones": {"balls": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": -60}]}},
             "events": [{"time": 0.5, "name": "put"}]},
    "idle": {"duration": 1, "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 5},
                                                          {"time": 1, "angle": 0}]}}}
  }
})";

// The assets through the asset manager, as the game's scripts get them, and a 3D loader `ld` under
// the UI root at (300, 500) on a 900 x 1600 screen (1.5 screen pixels a design pixel).
class CookingAssetTest : public scenetest::SceneContentTest {
protected:
    // The files refer to each other by address: each .asset names the skeleton data, which names
    // the skeleton and the atlas, which names its page picture. Renaming one means changing the
    // files that point to it.
    void AddContent() override {
        Add("Cook/cook.png", scenetest::SolidPng(32, 16, {200, 200, 200, 255}));
        // The regions are much smaller than the attachments that use them, for example 16 x 8 for
        // the 90 x 30 bowl; the sizes the tests expect come from the skeleton's own widths and
        // heights.
        Add("Cook/cook.atlas.json", R"({"pages": [{"texture": {"asset": "Cook/cook.png"}}],
            "regions": {"bowl": {"width": 16, "height": 8}, "ball": {"x": 16, "width": 8, "height": 8},
                        "plate": {"x": 24, "width": 8, "height": 8}}})");
        Add("Cook/cook.skeleton.json", CookSkeleton);
        Add("Cook/cook.skeleton-data.json",
            R"({"skeleton": {"asset": "Cook/cook.skeleton.json"}, "atlas": {"asset": "Cook/cook.atlas.json"}})");
        Add("Cook/cook.mat", R"({"shader": "Skeleton"})");
        const auto wav = enginetest::Wav(16000);  // 2 s at 8000 frames a second
        Add("Cook/cook.wav", std::string(wav.begin(), wav.end()));
        // At 0.01 units a pixel this is 0.8 x 0.8, a different shape from the 0.9 x 0.3 bowl, so
        // fitting it needs a different scale on each axis.
        Add("Cook/dish.png", scenetest::SolidPng(80, 80, {220, 40, 40, 255}));   // larger than the bowl
        Add("Cook/bowl.png", scenetest::SolidPng(60, 20, {240, 230, 200, 255}));
        Add("Cook/ball.png", scenetest::SolidPng(10, 10, {250, 200, 40, 255}));
        Add("Cook/cooking.asset", R"({"type": "SkeletonCookingAsset", "fields": {
            "SkeletonData": {"asset": "Cook/cook.skeleton-data.json"}, "CookingMaterial": {"asset": "Cook/cook.mat"},
            "Wan": {"asset": "Cook/bowl.png"}, "Audio": {"asset": "Cook/cook.wav"}}})");
        // The 0.5 s delay and the 2 s clip together put the end of the reveal's sound at 2.5 s.
        Add("Cook/develop.asset", R"({"type": "MenuDevelopAsset", "fields": {
            "SkeletonData": {"asset": "Cook/cook.skeleton-data.json"}, "Material": {"asset": "Cook/cook.mat"},
            "Audio": {"asset": "Cook/cook.wav"}, "AudioDelay": 0.5}})");
    }
    void SetUp() override {
        SceneContentTest::SetUp();
        engine::Screen::SetSize(900, 1600);
        ui::Root::Reset();
        ui::Stage::Reset();
        ui::Root::SetContentScale(600, 1000, ui::ScreenMatchMode::MatchWidth);
        // Has to run before the Load calls, which use the globals AM and G set here.
        Run("globalThis.AM = Host.Tovik.AssetManager; globalThis.G = Host.Game;"
            "globalThis.ld = new Host.UI.Loader3D(); ld.SetXY(300, 500); Host.UI.Root.inst.AddChild(ld);"
            "globalThis.finish = () => log.push('finish');");
        Load("ck", "Cook/cooking.asset", "G.SkeletonCookingAsset");
        Load("md", "Cook/develop.asset", "G.MenuDevelopAsset");
        for (const char* picture : {"dish", "ball"}) Load(picture, std::string("Cook/") + picture + ".png", "Host.Engine.Sprite");
        // The script's loader is child 0 because it is the first one added after the root was
        // reset.
        loader = std::static_pointer_cast<ui::Loader3D>(ui::Root::Instance()->GetChildAt(0));
    }
    void TearDown() override {
        // The fixture's own reference to the loader goes before the UI root that holds it.
        loader.reset();
        ui::Root::Reset();
        ui::Stage::Reset();
        SceneContentTest::TearDown();
    }
    // As the scripts load content: data assets under the data asset type, pictures as sprites.
    void Load(const std::string& name, const std::string& address, const std::string& type) {
        // The prefix "G." marks the game's data assets, which are requested under their common
        // base type; the check at the end still asks for the exact class.
        const std::string loadType = type.rfind("G.", 0) == 0 ? "Host.Engine.DataAsset" : type;
        Run("AM.LoadAsset('" + address + "', " + loadType + ", true);");
        // The request is given three frames to finish before the asset is fetched.
        Frame(3);
        Run("globalThis." + name + " = AM.GetAsset('" + address + "', " + loadType + ");");
        // A failed ASSERT leaves only this helper, not SetUp, so the remaining loads still run.
        ASSERT_EQ(Eval(name + " instanceof " + type), "true") << address;
    }
    // Null when the slot is empty or holds another kind of attachment. The slot itself must exist,
    // as the result of FindSlot is used unchecked.
    std::shared_ptr<RegionAttachment> Shown(const char* slot) const {
        return std::dynamic_pointer_cast<RegionAttachment>(
            loader->SkeletonAnimation()->GetSkeleton()->FindSlot(slot)->GetAttachment());
    }
    // Gives the first root object of that name in the current scene, or a null reference when
    // there is none, so callers check Alive() first.
    static engine::Ref<engine::SceneObject> Root(const std::string& name) {
        for (const auto& root : engine::SceneManager::CurrentScene()->RootObjects())
            if (root->Name() == name) return root;
        return {};
    }
    // The picture's texture behind an attachment (its material copy's main texture).
    static const engine::Texture* TextureOf(const RegionAttachment& attachment) {
        return attachment.Region->Page->Material->MainTexture().Get();
    }
    // The texture of the sprite a script expression gives.
    const engine::Texture* Picture(const std::string& expression) {
        // Each call overwrites the same script global, so only the returned texture pointer should
        // be kept, not the global.
        Run("globalThis.__picture = " + expression + ";");
        return Global<engine::Sprite>("__picture")->Texture().Get();
    }

    std::shared_ptr<ui::Loader3D> loader;
};

TEST_F(CookingAssetTest, RevealShowsTheDishAtItsOwnSizeThenIdlesAndFinishesOnce) {
    Run("md.SetData(ld, dish, finish);");
    auto dish = Shown("caipin");
    ASSERT_TRUE(dish);
    EXPECT_EQ(TextureOf(*dish), Picture("dish"));
    EXPECT_FLOAT_EQ(dish->Width, 0.8f);  // its own 80 pixels, not the slot's 50
    EXPECT_FLOAT_EQ(dish->ScaleX, 0.75f);
    EXPECT_FLOAT_EQ(dish->ScaleY, 0.75f);
    // The slot's own attachment sits at y 200 pixels, which is 2.0 units at 0.01 a pixel.
    EXPECT_FLOAT_EQ(dish->Y, 2.0f);  // the old attachment's place
    auto* state = loader->SkeletonAnimation()->GetAnimationState();
    EXPECT_EQ(state->GetCurrent(0)->Name(), "show");

    // "show" lasts 1 s, so 0.9 s is just short of its end and 1.1 s just past it.
    Seconds(0.9f);
    EXPECT_EQ(Eval("log.join()"), "");
    Seconds(0.2f);
    EXPECT_EQ(Eval("log.join()"), "finish");
    EXPECT_EQ(state->GetCurrent(0)->Name(), "idle");
    EXPECT_TRUE(state->GetCurrent(0)->Loop);
    Seconds(4);  // four loops of "idle" complete
    EXPECT_EQ(Eval("log.join()"), "finish");
    // With no handler left on Complete, the loops of "idle" cannot call finish again.
    EXPECT_EQ(state->Complete.Count(), 0u);
}

TEST_F(CookingAssetTest, RevealSoundWaitsForItsDelayPlaysToItsEndAndTakesItsObjectAway) {
    using State = engine::AudioSource::PlaybackState;
    Run("md.SetData(ld, dish, finish);");
    // The sound has an object of its own at the scene's root, found here by its name.
    auto sound = Root(Game::MenuDevelopAsset::SoundObjectName);
    ASSERT_TRUE(sound.Alive());
    auto source = sound->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->Clip()->Length(), 2.0f);
    // 0.45 s is still inside the 0.5 s delay; the next step, to 0.55 s, is past it.
    Seconds(0.45f);
    EXPECT_EQ(source->State(), State::Waiting);
    Seconds(0.1f);
    EXPECT_EQ(source->State(), State::Playing);
    Seconds(1.9f);  // 2.45 s after SetData
    EXPECT_EQ(source->State(), State::Playing);
    EXPECT_TRUE(sound.Alive());
    // Now 2.55 s have passed, beyond the 0.5 s delay plus the 2 s clip, and the object has gone
    // without a Clear.
    Seconds(0.1f);
    EXPECT_FALSE(sound.Alive());
}

TEST_F(CookingAssetTest, CookingFillsBowlAndBallsAndFitsTheDishIntoTheBowlAtTheEvent) {
    Run("ck.SetData(ld, dish, ball, ball, ball, finish);");
    auto bowl = Shown("wan");
    ASSERT_TRUE(bowl);
    EXPECT_EQ(TextureOf(*bowl), Picture("ck.Wan"));
    // The 60 x 20 picture is enlarged 1.5 times on both axes: 0.6 becomes 0.9 and 0.2 becomes 0.3.
    EXPECT_FLOAT_EQ(bowl->Width * bowl->ScaleX, 0.9f);  // fitted to the 90 x 30 bowl
    EXPECT_FLOAT_EQ(bowl->Height * bowl->ScaleY, 0.3f);
    for (const char* slot : {"wanzi1", "wanzi2", "wanzi3"}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(Shown(slot));
        EXPECT_EQ(TextureOf(*Shown(slot)), Picture("ball"));
        // A 10 pixel ball is 0.1 wide and is doubled to fill the slot's 0.2.
        EXPECT_FLOAT_EQ(Shown(slot)->Width * Shown(slot)->ScaleX, 0.2f);
    }
    auto sound = Global<Game::SkeletonCookingAsset>("ck")->AudioSource();
    ASSERT_TRUE(sound.Alive());
    EXPECT_EQ(sound->State(), engine::AudioSource::PlaybackState::Playing);  // at once

    // The "put" event comes at 0.5 s: at 0.4 s the slot still holds the same bowl attachment, at
    // 0.6 s a new one.
    Seconds(0.4f);
    EXPECT_EQ(Shown("wan"), bowl);
    Seconds(0.2f);
    auto dish = Shown("wan");
    ASSERT_NE(dish, bowl);
    EXPECT_EQ(TextureOf(*dish), Picture("dish"));
    EXPECT_FLOAT_EQ(dish->ScaleX, 1.125f);  // 0.9 / 0.8: the bowl's size, not its own
    // The height is fitted separately: 0.3 / 0.8 = 0.375, so the square dish is flattened into the
    // bowl's shape.
    EXPECT_FLOAT_EQ(dish->ScaleY, 0.375f);
    // The dish takes the fifth place, after the bowl at 0 and the three balls, instead of
    // overwriting the bowl's entry. That keeps the bowl's material copy within reach of Clear.
    EXPECT_EQ(Global<Game::SkeletonCookingAsset>("ck")->Attachments()[4], dish);

    // The stage after the event: the red dish stretched over the bowl, the yellow balls dropped into it.
    auto target = engine::RenderTexture::Create({.width = 900, .height = 1600});
    target->SetPixels(std::vector<Color8>(900 * 1600, Color8{20, 20, 30, 255}));
    auto camera = ui::StageCamera::Main();
    camera->SetTargetTexture(target);
    camera->Render();
    // The camera is given back its default target, so it no longer holds on to this one.
    camera->SetTargetTexture({});
    const auto pixels = target->Pixels();
    enginetest::KeepCapture("cooking_after_event", 900, 1600, pixels);
    auto at = [&](float x, float y) {  // design pixels from the skeleton's root, y up
        const int sx = static_cast<int>((300 + x) * 1.5f), sy = static_cast<int>((500 - y) * 1.5f);
        // Rows are stored bottom up, so y is flipped. For (-40, 5): sx = 260 * 1.5 = 390, sy = 495
        // * 1.5 = 742 after truncation, and the row is 1599 - 742 = 857.
        return pixels[static_cast<std::size_t>(1600 - 1 - sy) * 900 + static_cast<std::size_t>(sx)];
    };
    // The bowl spans -45 to 45 across and 0 to 30 up, so this point lies just inside its left
    // edge.
    EXPECT_EQ(at(-40, 5).r, 220);  // the dish, out to the bowl's edge
    EXPECT_EQ(at(-40, 5).g, 40);
    // At its own 80 pixels the dish would reach up to 15 + 40 = 55 and cover this height;
    // flattened to the bowl it stops at 30.
    EXPECT_LT(at(-40, 45).r, 100);  // beside the balls, above the bowl: nothing
    EXPECT_EQ(at(0, 30).b, 40);    // a ball (yellow) at 90 - 60 above the root
    // Red tells the two pictures apart: it is 250 in the ball and 220 in the dish, while blue is
    // 40 in both.
    EXPECT_EQ(at(0, 30).r, 250);

    Seconds(0.5f);
    EXPECT_EQ(Eval("log.join()"), "finish");
    // Three more seconds of "idle" complete several loops, and finish must not be called for them.
    Seconds(3);
    EXPECT_EQ(Eval("log.join()"), "finish");
    EXPECT_TRUE(sound.Alive());  // kept until Clear, past the clip's end
}

TEST_F(CookingAssetTest, ClearDestroysEveryMaterialCopyMadeAndTheCookingSound) {
    struct Case {
        float seconds;
        int copies;
    };
    // Before the event there are four copies, for the bowl and three balls. After it the dish adds
    // a fifth, and the bowl's copy still counts although its slot now shows the dish.
    for (const Case c : {Case{0.3f, 4}, Case{0.7f, 5}}) {
        SCOPED_TRACE(c.seconds);
        Run("ck.SetData(ld, dish, ball, ball, ball, finish);");
        Seconds(c.seconds);
        auto asset = Global<Game::SkeletonCookingAsset>("ck");
        std::vector<engine::Ref<engine::Material>> copies;
        for (const auto& attachment : asset->Attachments())
            if (attachment) copies.push_back(attachment->Region->Page->Material);
        ASSERT_EQ(static_cast<int>(copies.size()), c.copies);
        auto sound = asset->AudioSource()->GetSceneObject();
        // Clearing twice must do no harm: the second call finds the sound reference null and the
        // attachment list empty.
        Run("ck.Clear(); ck.Clear();");
        // Destruction may be pending or already done, and either one counts as released.
        for (const auto& copy : copies) EXPECT_TRUE(copy.Get()->IsDestroyPending() || !copy.Alive());
        EXPECT_TRUE(sound.Get()->IsDestroyPending());
        EXPECT_TRUE(asset->AudioSource().IsNull());
        for (const auto& attachment : asset->Attachments()) EXPECT_FALSE(attachment);
        EXPECT_EQ(Eval("ck.CookingMaterial !== null && ck.CookingMaterial.IsValid()"), "true");  // the content's own stays
        Frame();
    }

    // A sound object already gone is only forgotten; destroying the asset clears it.
    Run("ck.SetData(ld, dish, ball, ball, ball, finish); md.SetData(ld, dish, finish);");
    auto cooking = Global<Game::SkeletonCookingAsset>("ck");
    // The sound object is destroyed behind the asset's back, so the Clear below meets a reference
    // whose object is dead.
    engine::Object::DestroyImmediate(cooking->AudioSource()->GetSceneObject());
    // Taken from the asset's own list rather than from a slot, because md has since been given the
    // same loader.
    const auto bowlCopy = cooking->Attachments()[0]->Region->Page->Material;
    const auto dishCopy = Shown("caipin")->Region->Page->Material;
    // A script exception would come back as text here, so "undefined" shows that Clear ran
    // through.
    EXPECT_EQ(Eval("ck.Clear()"), "undefined");
    EXPECT_FALSE(bowlCopy.Alive() && !bowlCopy.Get()->IsDestroyPending());
    Run("md.Clear();");
    EXPECT_TRUE(dishCopy.Get()->IsDestroyPending());

    // The new asset borrows the skeleton data and material of md but has no Audio, and SetData
    // still puts the dish in. Destroying it has to release its own material copy.
    Run("globalThis.fresh = new G.MenuDevelopAsset(); fresh.SkeletonData = md.SkeletonData;"
        "fresh.Material = md.Material; fresh.SetData(ld, dish, finish);");
    const auto second = Shown("caipin")->Region->Page->Material;
    engine::Object::DestroyImmediate(Global<Game::MenuDevelopAsset>("fresh"));
    EXPECT_TRUE(second.Get()->IsDestroyPending() || !second.Alive());
    // Longer than the 1 s "show". No SetData in this test was left uncleared for that long, so the
    // log has to be empty for the whole test.
    Seconds(1.5f);  // a destroyed asset reports no completion
    EXPECT_EQ(Eval("log.join()"), "");
}

TEST_F(CookingAssetTest, MissingPartsFailWithANullReferenceTheScriptReceives) {
    // One asset has no fields set at all; the other lacks only its material, so it gets further
    // before it fails.
    Run("globalThis.bare = new G.MenuDevelopAsset(); globalThis.noMaterial = new G.SkeletonCookingAsset();"
        "noMaterial.SkeletonData = ck.SkeletonData; noMaterial.Wan = ck.Wan;");
    const scenetest::Expect fresh[] = {
        {"[bare.SkeletonData, bare.Material, bare.Audio, bare.AudioDelay, bare instanceof Host.Engine.DataAsset].join()",
         ",,,0,true"},
        {"(bare.AudioDelay = 1.5, bare.AudioDelay)", "1.5"},
        {"[md.AudioDelay, md.Audio.length, ck.Wan.texture.width].join()", "0.5,2,60"},
    };
    for (const auto& c : fresh) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;

    struct Case {
        const char* call;
        const char* after;  // what the steps before the failing one left
        const char* expected;
    };
    // The order matters: the first two calls fail before the loader receives a skeleton, which can
    // only be seen while it has none. The later ones leave a skeleton behind, with nothing playing
    // on track 0 where that is checked.
    const Case cases[] = {
        {"md.SetData(null, dish, finish)", "ld.skeletonAnimation", "null"},
        {"bare.SetData(ld, dish, finish)", "ld.skeletonAnimation", "null"},
        {"md.SetData(ld, null, finish)", "ld.skeletonAnimation.AnimationState.GetCurrent(0)", "null"},
        {"noMaterial.SetData(ld, dish, ball, ball, ball, finish)", "ld.skeletonAnimation !== null", "true"},
        {"ck.SetData(ld, dish, ball, null, ball, finish)", "ld.skeletonAnimation.AnimationState.GetCurrent(0)", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string got = Eval(c.call);
        EXPECT_EQ(got.rfind("!c# exception:", 0), 0u) << got;
        EXPECT_EQ(Eval(c.after), c.expected);
    }
    // The ball before the missing one was put in, the one after it not; nothing plays, nothing finishes.
    ASSERT_TRUE(Shown("wanzi1"));
    // 0.1 is the width of the 10 pixel picture; the skeleton's own ball attachment is 0.2 wide.
    EXPECT_FLOAT_EQ(Shown("wanzi1")->Width, 0.1f);
    EXPECT_EQ(Shown("wanzi3")->Region->Name, "ball");  // still the skeleton's own
    // Longer than "show" would take, so a callback left behind by one of the failed calls would
    // have shown up in the log.
    Seconds(1.5f);
    EXPECT_EQ(Eval("log.join()"), "");

    // Without a callback the animation plays and completes all the same.
    Run("ck.SetData(ld, dish, ball, ball, ball);");
    Seconds(1.1f);
    EXPECT_EQ(loader->SkeletonAnimation()->GetAnimationState()->Complete.Count(), 0u);
    EXPECT_EQ(Eval("log.join()"), "");
}

TEST_F(CookingAssetTest, AFinishThatPlaysAgainKeepsItsNewCallback) {
    // The first callback starts a new reveal from inside the completion of the old one. If the old
    // handler were cleaned up only after its callback returned, it could take the new callback
    // with it and "second" would never be logged.
    Run("md.SetData(ld, dish, () => { log.push('first'); md.SetData(ld, dish, () => log.push('second')); });");
    Seconds(1.1f);
    EXPECT_EQ(Eval("log.join()"), "first");
    // The second "show" starts at about 1 s and ends at about 2 s, so it is over by 2.2 s.
    Seconds(1.1f);
    EXPECT_EQ(Eval("log.join()"), "first,second");
}

}  // namespace

/*
 * Drives producer effects from script and reads the outcome back from the item in C++. A play call
 * should show the effect object, start its clip on the item's animation and register that clip
 * with the item's controller, while a stop or an item reset undoes this. Tests therefore look at
 * three separate things: the object's active flag, whether the clip plays, and how many clips the
 * controller holds. The later fixture adds a frame animation and two assets to check the effect
 * kinds that also swap frames.
 */
#include <gtest/gtest.h>

#include "presentation/animation/frame_animation_asset.h"
#include "runtime/engine/log.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/time.h"
#include "tests/game/board/overlay_fixture.h"

namespace {

using Game::ProducerEffect;

class ProducerEffectTest : public boardtest::OverlayTest {
protected:
    // Dereferences the lookup, so the name must be one of the clips the item was made with. The
    // test for a missing clip asks the effect's EffectState() instead.
    engine::AnimationState& State(const char* clip) const { return *item->Anim->FindState(clip); }
    bool Playing(const char* clip) const { return item->Anim->IsPlaying(clip); }
    // Being registered differs from playing: a clip pushed off its layer by another one is no
    // longer playing but still counts here until its effect is stopped.
    std::size_t Registered() const { return item->AnimCtrl->States().size(); }
    static float Clock() { return engine::Time::TimeSinceStart(); }
};

TEST_F(ProducerEffectTest, AnEffectPlaysItsClipOnLayerTwoInStepWithTheClock) {
    auto smoke = AddEffect(item, "smoke", "smoke");
    EXPECT_EQ(State("smoke").Layer(), ProducerEffect::ClipLayer);
    EXPECT_EQ(State("smoke").Layer(), 2);
    Frames(20);
    Run("smoke.PlayEffect();");
    EXPECT_TRUE(Active(smoke->Effect));
    EXPECT_TRUE(Playing("smoke"));
    EXPECT_NEAR(State("smoke").Time(), Clock(), 1e-4);
    // A second producer started later runs in phase with the first.
    auto other = MakeProducer("other");
    // This effect sits on a second item with its own animation, so the clock is all the two have
    // in common. Started from zero, the first clip would stand at 20 frames (13 + 7) and this one
    // at 7.
    auto otherSmoke = AddEffect(other, "otherSmoke", "smoke");
    Frames(13);
    Run("otherSmoke.PlayEffect();");
    Frames(7);
    EXPECT_NEAR(State("smoke").Time(), other->Anim->FindState("smoke")->Time(), 1e-4);
    // Played again it restarts at the clock and is held once.
    Run("smoke.PlayEffect(); smoke.PlayEffect();");
    EXPECT_NEAR(State("smoke").Time(), Clock(), 1e-4);
    EXPECT_EQ(Registered(), 1u);
    // Switched off and on, the item resumes its playing effect in phase.
    item->GetSceneObject()->SetActive(false);
    // A clip that merely paused with its item would come back nine frames behind the clock.
    Frames(9);
    item->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(Playing("smoke"));
    EXPECT_NEAR(State("smoke").Time(), Clock(), 1e-4);
}

TEST_F(ProducerEffectTest, StoppingForgetsTheClipShowsItsFirstFrameAndHidesTheEffect) {
    auto smoke = AddEffect(item, "smoke", "smoke");
    auto spark = AddEffect(item, "spark", "spark");
    Run("smoke.PlayEffect();");
    Frames(30);
    // The mark has to have moved by now, or finding it at 0 after the stop would prove nothing
    // about the return to the first frame.
    EXPECT_GT(MarkX(*item), 0);
    // Another effect's clip stops it: one clip plays on the layer at a time.
    Run("spark.PlayEffect();");
    EXPECT_FALSE(Playing("smoke"));
    EXPECT_TRUE(Playing("spark"));
    Run("spark.StopEffect();");
    EXPECT_FALSE(Playing("spark"));
    EXPECT_EQ(MarkX(*item), 0);
    EXPECT_FALSE(Active(spark->Effect));
    EXPECT_EQ(Registered(), 1u) << "smoke stays registered until stopped";
    // A stopped effect does not come back when the item is switched on again.
    Run("smoke.StopEffect();");
    // When smoke was stopped it had already lost the layer to spark, so the stop's remaining work
    // was to unregister it. Left registered, it could be resumed by this switch off and on.
    item->GetSceneObject()->SetActive(false);
    item->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(Playing("smoke"));
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(ProducerEffectTest, StoppingAnEffectNeverPlayedLeavesItsClipAlone) {
    auto smoke = AddEffect(item, "smoke", "smoke");
    // Playing directly registers nothing with the controller, so StopEffect finds no clip of its
    // own to stop and the animation keeps running.
    item->Anim->Play("smoke");  // by other means, not through the controller
    // AddEffect leaves the effect object inactive, so it is shown by hand to make the hiding below
    // visible.
    smoke->Effect->SetActive(true);
    Run("smoke.StopEffect();");
    EXPECT_TRUE(Playing("smoke"));
    EXPECT_FALSE(Active(smoke->Effect));
}

TEST_F(ProducerEffectTest, TheItemsResetHidesTheEffectAndKeepsTheChosenFrames) {
    auto texture = engine::Object::Make<engine::Texture2D>(2, 2);
    Tovik::SpriteList frames;
    for (int i = 0; i < 6; ++i) frames.push_back(engine::Sprite::Create(texture, {0, 0, 1, 1}));
    auto fire = Tovik::FrameAnimationAsset::Create("fire", frames, 1, true);
    auto ember = Tovik::FrameAnimationAsset::Create("ember", frames, 1, true);
    auto animObject = Child(item, "frames", true);
    animObject->AddComponent<engine::SpriteRenderer>();
    auto frameAnimation = animObject->AddComponent<Tovik::FrameAnimation>();
    auto smoke = AddEffect<Game::ProducerEffectWithFrame>(item, "smoke", "smoke", [&](auto& o) {
        o.frameAnimation = frameAnimation;
        o.defaultAnimation = fire;
    });
    script::SetGlobal(*env, "ember", ember);
    Run("smoke.PlayEffect(); smoke.ChangeFrameAnim(ember);");
    // Resets the item, not the effect: the effect has to hear of it through its MergeNode.
    Run("item.ResetNode();");
    EXPECT_FALSE(Active(smoke->Effect));
    EXPECT_FALSE(Playing("smoke"));
    EXPECT_EQ(Registered(), 0u);
    // A return to the default would show fire here. Playing again below must not bring fire back
    // either.
    EXPECT_EQ(frameAnimation->AnimationAsset, ember);
    Run("smoke.PlayEffect();");
    EXPECT_EQ(frameAnimation->AnimationAsset, ember);
}

// Gives both frame kinds the same frame animation, with fire as the default asset and ember as the
// one to swap in.
class FrameVariantTest : public ProducerEffectTest {
protected:
    engine::Ref<Tovik::FrameAnimationAsset> fire, ember;
    engine::Ref<Tovik::FrameAnimation> frameAnimation;
    void SetUp() override {
        ProducerEffectTest::SetUp();
        auto texture = engine::Object::Make<engine::Texture2D>(2, 2);
        Tovik::SpriteList frames;
        // Both assets share these eight sprites, so a frame index reached in one also exists in
        // the other.
        for (int i = 0; i < 8; ++i) frames.push_back(engine::Sprite::Create(texture, {0, 0, 1, 1}));
        fire = Tovik::FrameAnimationAsset::Create("fire", frames, 1, true);
        ember = Tovik::FrameAnimationAsset::Create("ember", frames, 2, true);
        auto object = Child(item, "frames", true);
        object->AddComponent<engine::SpriteRenderer>();
        frameAnimation = object->AddComponent<Tovik::FrameAnimation>();
        script::SetGlobal(*env, "ember", ember);
    }
    // Returns the base type so that one variable can hold either kind. Both kinds use the script
    // name "effect", and the second pass replaces the first.
    template <class T>
    engine::Ref<ProducerEffect> Make() {
        return AddEffect<T>(item, "effect", "smoke", [&](T& o) {
            o.frameAnimation = frameAnimation;
            o.defaultAnimation = fire;
        });
    }
};

TEST_F(FrameVariantTest, BothFrameKindsShowTheirDefaultAndSwapAssetsWithoutRestarting) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "ProducerEffectWithFrame" : "AutoProducerEffectWithFrame");
        // With the asset cleared, finding fire after Make can only be the work of this pass's
        // effect.
        frameAnimation->AnimationAsset = nullptr;
        auto effect = kind == 0 ? Make<Game::ProducerEffectWithFrame>() : Make<Game::AutoProducerEffectWithFrame>();
        EXPECT_EQ(frameAnimation->AnimationAsset, fire) << "the default from creation";
        EXPECT_EQ(Eval("effect.frameAnimation.IsPlaying + ',' + (effect.defaultAnimation === null)"), "false,false");
        frameAnimation->Play();
        Frames(3);
        // Taken after three frames of play, so a swap that restarted the animation would show up
        // as a different index.
        const int before = frameAnimation->FrameIndex();
        Run("effect.ChangeFrameAnim(ember);");
        EXPECT_TRUE(frameAnimation->IsPlaying());
        EXPECT_EQ(frameAnimation->FrameIndex(), before) << "not restarted";
        EXPECT_EQ(frameAnimation->AnimationAsset, ember);
        Run("effect.ResetDefaultAnim();");
        EXPECT_EQ(frameAnimation->AnimationAsset, fire);
        // The frame kinds' own entry is unchecked: no argument passes null.
        Run("effect.ChangeFrameAnim();");
        EXPECT_TRUE(frameAnimation->AnimationAsset.IsNull());
        // The frame animation outlives the pass. It must be stopped, because the next pass expects
        // IsPlaying to be false right after creation.
        frameAnimation->Stop();
        effect->GetSceneObject()->SetActive(false);
    }
}

TEST_F(ProducerEffectTest, ThePlainEffectChecksItsChangeFrameAnimArguments) {
    AddEffect(item, "smoke", "smoke");
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    script::SetGlobal(*env, "ember", Tovik::FrameAnimationAsset::Create("ember", {engine::Sprite::Create(texture, {0, 0, 1, 1})}, 1, true));
    // The comma expressions turn calls without a result into 'ok', and a leading "!" marks an
    // error. No argument, null, undefined or one frame asset is accepted; a number, another kind
    // of object or a second argument is refused.
    Check({
        {"(smoke.ChangeFrameAnim(), 'ok')", "ok"},
        {"(smoke.ChangeFrameAnim(null), smoke.ChangeFrameAnim(undefined), smoke.ChangeFrameAnim(ember), 'ok')", "ok"},
        {"smoke.ChangeFrameAnim(1)", "!invalid arguments to ChangeFrameAnim"},
        {"smoke.ChangeFrameAnim(ember, ember)", "!invalid arguments to ChangeFrameAnim"},
        {"smoke.ChangeFrameAnim(item)", "!invalid arguments to ChangeFrameAnim"},
        {"(smoke.ResetDefaultAnim(), 'ok')", "ok"},
        {"typeof Host.Game.ProducerEffectWithFrame", "function"},
        {"typeof Host.Game.AutoProducerEffectWithFrame", "function"},
        {"new Host.Game.ProducerEffect(7).Effect", "null"},
    });
}

TEST_F(ProducerEffectTest, AnEffectWithoutItsClipIsSubscribedButCannotPlay) {
    // Must exist before AddEffect, since the missing clip is reported while the effect is being
    // created.
    engine::LogCapture captured;
    auto puff = AddEffect(item, "puff", "puff");  // the item has no clip "puff"
    EXPECT_TRUE(captured.Contains("no clip named \"puff\""));
    EXPECT_EQ(puff->EffectState(), nullptr);
    EXPECT_TRUE(StartsWith(Eval("puff.PlayEffect()"), "!c# exception:the producer effect puff has no clip to play"));
    EXPECT_FALSE(Active(puff->Effect));
    puff->Effect->SetActive(true);
    Run("puff.StopEffect();");  // only hides it
    EXPECT_FALSE(Active(puff->Effect));
    puff->Effect->SetActive(true);
    Run("item.ResetNode();");  // subscribed before the clip was looked for
    EXPECT_FALSE(Active(puff->Effect));
    EXPECT_TRUE(StartsWith(Eval("(globalThis.made = new Host.Game.ProducerEffect(), made.PlayEffect())"),
                           "!c# exception:the producer effect"));
}

TEST_F(ProducerEffectTest, TheClipIsTheOneNamedAtCreation) {
    auto smoke = AddEffect(item, "smoke", "smoke");
    // Named after another clip the item has, so looking the clip up again by the new object's name
    // would start spark. The object to show does follow the Effect field, while the clip stays
    // smoke.
    auto renamed = Child(item, "spark", false);
    script::SetGlobal(*env, "renamed", renamed);
    Run("smoke.Effect = renamed; smoke.PlayEffect();");
    EXPECT_TRUE(Playing("smoke"));
    EXPECT_FALSE(Playing("spark"));
    EXPECT_TRUE(Active(renamed));
}

}  // namespace

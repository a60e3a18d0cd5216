// Idle board items: 200 item views with their looping clips, a cooldown bar shown and a producer
// effect playing cost per frame at most twice what 200 bare scene objects playing the same clips cost.

#include <benchmark/benchmark.h>

#include <vector>

#include "assets/sprite_loader.h"
#include "bench/ratio_reporter.h"
#include "game/board/cd_node.h"
#include "game/board/merge_cd.h"
#include "game/board/merge_producer_node.h"
#include "game/board/producer_effect.h"
#include "presentation/bars/sprite_bar.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/log.h"
#include "runtime/engine/material.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/transform.h"

namespace {

// Both benchmarks build this many objects, so their frame times divide into a ratio per item.
constexpr int Items = 200;

// Builds a looping clip that scales the part at `path` along x from 1 to 1.1 at half time and back
// to 1. A length of 2 puts the keys at 0, 1 and 2 seconds. The first and last values are equal, so
// the loop restarts without a jump.
engine::Ref<engine::AnimationClip> loop(const char* name, const char* path, float length) {
    auto clip = engine::Object::Make<engine::AnimationClip>(name);
    clip->SetCurve(path, engine::ClipChannel::LocalScaleX, engine::AnimationCurve{{0, 1}, {length / 2, 1.1f}, {length, 1}});
    clip->SetWrap(engine::ClipWrap::Loop);
    return clip;
}

// The clips of a producer: its idle and its effect loop, with the hints it does not play.
struct Clips {
    // The paths are relative to the animated object and must match the hierarchy that addParts
    // builds. A renamed part would have to be renamed here too.
    engine::Ref<engine::AnimationClip> click = loop("click", "IconRoot", 0.3f), tip = loop("merge_tip", "IconRoot", 1),
                                       idle = loop("idle_producer", "IconRoot/Icon", 2), smoke = loop("smoke", "smoke", 1.5f);
    void AddTo(engine::LegacyAnimation& anim) const {
        for (const auto& c : {click, tip, idle, smoke}) anim.AddState(c);
    }
};

// The parts the clips move, under `root`.
void addParts(const engine::Ref<engine::SceneObject>& root) {
    // Builds root/IconRoot/Icon and root/smoke. BM_IdleItemViews also looks these parts up by
    // name, so it needs them in place before it wires its view.
    auto iconRoot = engine::SceneObject::Create("IconRoot");
    iconRoot->GetTransform()->SetParent(root->GetTransform(), false);
    auto icon = engine::SceneObject::Create("Icon");
    icon->GetTransform()->SetParent(iconRoot->GetTransform(), false);
    icon->AddComponent<engine::SpriteRenderer>();
    engine::SceneObject::Create("smoke")->GetTransform()->SetParent(root->GetTransform(), false);
}

// Runs at both ends of each benchmark, so that one does not start from the player state the other
// left.
void reset() {
    engine::Log::SetEcho(false);
    engine::Player::Reset();
}

// Scene objects playing the idle and the effect loop, and nothing else.
void BM_BareObjects(benchmark::State& state) {
    reset();
    // One set of clips serves all the objects; each object adds its own states for them.
    Clips clips;
    for (int i = 0; i < Items; ++i) {
        auto object = engine::SceneObject::Create("bare");
        addParts(object);
        auto anim = object->AddComponent<engine::LegacyAnimation>();
        clips.AddTo(*anim);
        // The two loops are meant to run together, so each gets its own layer before either is
        // played.
        anim->FindState("smoke")->SetLayer(2);
        anim->FindState("idle_producer")->SetLayer(1);
        anim->Play("idle_producer");
        anim->Play("smoke");
    }
    // One frame is stepped before timing starts, which keeps first-frame work out of the measured
    // loop.
    engine::Player::Step(1.0f / 60);
    for (auto _ : state) engine::Player::Step(1.0f / 60);
    reset();
}
// The repetition count becomes part of the reported name, "BM_BareObjects/repeats:5", which main
// uses to find the result. Change both together.
BENCHMARK(BM_BareObjects)->Repetitions(5)->ReportAggregatesOnly(true);

// Producer item views with the same loops through their controller, a cooldown bar shown at a
// fraction that no longer changes, and the producer effect playing.
void BM_IdleItemViews(benchmark::State& state) {
    reset();
    Clips clips;
    // The texture and material are created once and shared by all 200 bars.
    auto texture = engine::Object::Make<engine::Texture2D>(64, 64);
    auto material = engine::Material::Create(engine::Shader::Find("Sprite"));
    material->SetMainTexture(texture);
    std::vector<engine::Ref<Game::MergeCD>> cooldowns;
    std::vector<engine::Ref<Game::ProducerEffect>> effects;
    std::vector<engine::Ref<Game::MergeProducerNode>> views;
    for (int i = 0; i < Items; ++i) {
        auto object = engine::SceneObject::Create("item");
        // The item stays inactive while its components are added and their references filled in,
        // and is switched on only once the wiring is complete.
        object->SetActive(false);
        addParts(object);
        auto anim = object->AddComponent<engine::LegacyAnimation>();
        clips.AddTo(*anim);
        auto view = object->AddComponent<Game::MergeProducerNode>();
        view->Anim = anim;
        view->IconRoot = object->GetTransform()->Descendant("IconRoot");
        auto icon = view->IconRoot->Descendant("Icon")->GetSceneObject();
        auto loader = icon->AddComponent<Tovik::SpriteLoader>();
        loader->Renderer = icon->GetComponent<engine::SpriteRenderer>();
        view->Icon = loader;

        auto barObject = engine::SceneObject::Create("CD");
        // The bar object has its own active flag, so it starts switched off whatever the item's
        // state. SetCDActive(true) in the second loop asks for it to be shown.
        barObject->SetActive(false);
        barObject->GetTransform()->SetParent(object->GetTransform(), false);
        auto renderer = barObject->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        auto bar = barObject->AddComponent<Tovik::SpriteBar>();
        bar->MeshRenderer = renderer;
        bar->MeshFilter = barObject->AddComponent<engine::MeshFilter>();
        auto node = barObject->AddComponent<Game::CDNode>();
        node->Bar = bar;
        // The cooldown reaches its bar through a chain: this component holds the CDNode, which
        // holds the SpriteBar, which holds the mesh renderer and filter. Cooldown and effect both
        // refer to the same item view.
        auto cd = object->AddComponent<Game::ClickMergeCdProducer>();
        cd->MergeNode = view;
        cd->CD = node;
        auto effect = object->AddComponent<Game::ProducerEffect>();
        effect->MergeNode = view;
        effect->Effect = object->GetTransform()->Descendant("smoke")->GetSceneObject();
        object->SetActive(true);
        // Index i means the same item in all three vectors, which the start-up loop below relies
        // on.
        cooldowns.push_back(cd);
        effects.push_back(effect);
        views.push_back(view);
    }
    // Starts the items only after all of them are built and active. The loops are started through
    // the view and the effect component, not by calling Play on the animation as the bare objects
    // do.
    for (int i = 0; i < Items; ++i) {
        views[i]->PlayIdle();
        cooldowns[i]->SetCDActive(true);
        // Set once, before timing, so the measured frames include no call that changes the
        // fraction.
        cooldowns[i]->SetCD(0.4f);
        effects[i]->PlayEffect();
    }
    engine::Player::Step(1.0f / 60);
    for (auto _ : state) engine::Player::Step(1.0f / 60);
    // A check on the set-up, sampled from the first item only: 1 when its smoke loop is still
    // playing after the timed frames, 0 when it is not.
    state.counters["clips playing"] = static_cast<double>(views[0]->Anim->IsPlaying("smoke"));
    // The references held here are dropped before the player is reset.
    cooldowns.clear();
    effects.clear();
    views.clear();
    reset();
}
BENCHMARK(BM_IdleItemViews)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Passes the reporter one comparison: item views over bare objects, with 2.0 as the bound. If 200
// bare objects took 100 microseconds a frame, the item views would have up to 200.
int main(int argc, char** argv) {
    return benchratio::Main(argc, argv,
                            {{"idle frame: 200 item views with loops, cooldown bars and effects / 200 bare objects",
                              "BM_IdleItemViews/repeats:5", "BM_BareObjects/repeats:5", 2.0}});
}

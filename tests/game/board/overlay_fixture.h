#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/board/cd_node.h"
#include "game/board/merge_cd.h"
#include "game/board/merge_node_sprite.h"
#include "game/board/producer_effect.h"
#include "presentation/animation/frame_animation_manager.h"
#include "tests/game/board/merge_item_fixture.h"
#include "tests/presentation/bars/sprite_bar_fixture.h"

namespace boardtest {

// Overlays that note their resets in a journal before doing what their class does.
template <class T>
struct Noting : T {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    std::function<void()> atReset;  // looks at the item while the overlay resets
    void ResetNode() override {
        if (journal) journal->push_back(tag);
        if (atReset) atReset();
        T::ResetNode();
    }
};

// Sprite items with the clips of the item view and of its producer effects ("smoke" and "spark",
// looping on the mark), and overlays added the way templates carry them.
class OverlayTest : public MergeItemTest {
protected:
    static constexpr std::initializer_list<Clip> ProducerClips = {
        {"click", 0.3f, false}, {"merge_tip", 1, true}, {"smoke", 2, true}, {"spark", 1.5f, true}};

    void SetUp() override {
        MergeItemTest::SetUp();
        Tovik::FrameAnimationManager::Destroy();
        // Scripts reach the noting overlays through their classes' bindings.
        script::DeclareType<Noting<Game::MergeCD>, Game::MergeCD>("Test.NotingMergeCD");
        script::DeclareType<Noting<Game::BoxMergeCdProducer>, Game::BoxMergeCdProducer>("Test.NotingBox");
        item = MakeProducer("item");
    }
    void TearDown() override {
        Run("for (const k of Object.keys(globalThis)) if (k !== 'log') globalThis[k] = null;");
        item = nullptr;
        Tovik::FrameAnimationManager::Destroy();
        MergeItemTest::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            BoardScriptTest::Frames(1);
            Tovik::FrameAnimationManager::Instance()->Update();
        }
    }

    engine::Ref<Game::MergeNodeSprite> MakeProducer(const char* global) {
        return MakeItem<Game::MergeNodeSprite>(global, ProducerClips);
    }
    // A child object of `parent`, inactive or active.
    static engine::Ref<engine::SceneObject> Child(const engine::Ref<Game::MergeNodeSprite>& parent, const std::string& name,
                                                  bool active) {
        auto object = engine::SceneObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        object->SetActive(active);
        return object;
    }
    // The bar of a cooldown under the item, hidden as templates leave it.
    engine::Ref<Game::CDNode> MakeCD(const engine::Ref<Game::MergeNodeSprite>& item) {
        auto bar = bartest::MakeBar("cd", bartest::Gradient(100, 100));
        bar->GetTransform()->SetParent(item->GetTransform(), false);
        auto node = bar->GetSceneObject()->AddComponent<Game::CDNode>();
        node->Bar = bar;
        bar->GetSceneObject()->SetActive(false);
        return node;
    }
    // An overlay component of kind T on its own child of the item, created once `setUp` filled it.
    template <class T>
    engine::Ref<T> AddOverlay(const engine::Ref<Game::MergeNodeSprite>& item, const char* global,
                              const std::function<void(T&)>& setUp) {
        auto holder = Child(item, global, false);
        auto overlay = holder->AddComponent<T>();
        setUp(*overlay);
        holder->SetActive(true);
        if (global) script::SetGlobal(*env, global, overlay);
        return overlay;
    }
    engine::Ref<Game::MergeCD> AddCooldown(const engine::Ref<Game::MergeNodeSprite>& item, const char* global) {
        auto cd = MakeCD(item);
        return AddOverlay<Game::MergeCD>(item, global, [&](Game::MergeCD& o) {
            o.MergeNode = item;
            o.CD = cd;
        });
    }
    // A producer effect whose effect object (inactive) is named like the clip it plays.
    template <class T = Game::ProducerEffect>
    engine::Ref<T> AddEffect(const engine::Ref<Game::MergeNodeSprite>& item, const char* global, const char* clip,
                             const std::function<void(T&)>& more = {}) {
        auto effect = Child(item, clip, false);
        return AddOverlay<T>(item, global, [&](T& o) {
            o.MergeNode = item;
            o.Effect = effect;
            if (more) more(o);
        });
    }
    // The producer every test starts with.
    engine::Ref<Game::MergeNodeSprite> item;

    static bool Active(const engine::Ref<engine::SceneObject>& object) { return object->ActiveSelf(); }
    static float Drawn(const Game::MergeCD& cd) { return bartest::FilledArea(*cd.CD->Bar->Mesh()); }
};

}  // namespace boardtest

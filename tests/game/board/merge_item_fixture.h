#pragma once

#include <initializer_list>
#include <string>

#include "game/board/merge_node_sprite.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"
#include "tests/game/board/board_fixture.h"

namespace boardtest {

struct Clip {
    const char* name;
    float length;
    bool loop;
};

// A clip that moves the item's child "mark" along x from 0 to 1 over its length, so its pose shows
// which clip applied last and at what time.
inline engine::Ref<engine::AnimationClip> MakeMarkClip(const Clip& spec) {
    auto clip = engine::Object::Make<engine::AnimationClip>(spec.name);
    clip->SetCurve("mark", engine::ClipChannel::LocalPositionX, engine::AnimationCurve{{0, 0}, {spec.length, 1}});
    clip->SetWrap(spec.loop ? engine::ClipWrap::Loop : engine::ClipWrap::Once);
    return clip;
}

// Items built the way their templates are laid out: the item with its clips and a "mark" the clips
// move, an icon root, and the icon object with its renderer and loader under it.
class MergeItemTest : public BoardScriptTest {
protected:
    static constexpr std::initializer_list<Clip> BaseClips = {{"click", 0.3f, false}, {"merge_tip", 1, true}};

    template <class T>
    engine::Ref<T> MakeItem(const char* global, std::initializer_list<Clip> clips = BaseClips) {
        auto object = engine::SceneObject::Create(global);
        object->GetTransform()->SetLocalPosition({0, 0, 3});
        engine::SceneObject::Create("mark")->GetTransform()->SetParent(object->GetTransform(), false);
        auto root = engine::SceneObject::Create("iconRoot");
        root->GetTransform()->SetParent(object->GetTransform(), false);
        auto icon = engine::SceneObject::Create("icon");
        icon->GetTransform()->SetParent(root->GetTransform(), false);
        auto anim = object->AddComponent<engine::LegacyAnimation>();
        for (const auto& spec : clips) anim->AddState(MakeMarkClip(spec));
        object->SetActive(false);
        auto item = object->AddComponent<T>();
        item->Anim = anim;
        item->IconRoot = root->GetTransform();
        if constexpr (std::is_base_of_v<Game::MergeNodeSprite, T>) {
            auto loader = icon->AddComponent<Tovik::SpriteLoader>();
            loader->Renderer = icon->AddComponent<engine::SpriteRenderer>();
            item->Icon = loader;
        }
        object->SetActive(true);
        script::SetGlobal(*env, global, item);
        return item;
    }
    static float MarkX(const Game::MergeNode& item) {
        return item.GetTransform()->Descendant("mark")->LocalPosition().x;
    }
};

}  // namespace boardtest

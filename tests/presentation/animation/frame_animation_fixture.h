/*
 * Gives the frame animation tests numbered frames, a playable object and a clock they advance by
 * hand. Each frame carries its number in the sprite name, so a test can read back from the
 * renderer which one is shown. The manager is a shared instance, so it is dropped before and after
 * each test, and the player is reset with it.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/animation/frame_animation.h"
#include "presentation/animation/frame_animation_manager.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/texture.h"

namespace frameanim_test {

using Tovik::FrameAnimation;
using Tovik::FrameAnimationAsset;
using Tovik::FrameAnimationManager;
using Tovik::WrapModeType;

inline Tovik::SpriteList MakeFrames(int count) {
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    Tovik::SpriteList frames;
    for (int i = 0; i < count; ++i) {
        auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, 1, 1});
        sprite->SetName("f" + std::to_string(i));
        frames.push_back(sprite);
    }
    return frames;
}

// Objects with a sprite renderer and an animation; a frame is one engine step followed by the
// manager's update, as the start-up component runs it.
class FrameAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        FrameAnimationManager::Destroy();
        FrameAnimationAsset::AssetPrefix.clear();
    }
    void TearDown() override {
        // Objects go before the manager, so animations that still play are torn down while the
        // manager they joined exists.
        engine::Object::DestroyAll();
        FrameAnimationManager::Destroy();
        engine::Player::Reset();
    }

    static FrameAnimationManager& Manager() { return *FrameAnimationManager::Instance(); }
    // Time has to move before the update reads it. With the default step the tick count rises by
    // one per frame only at first: the float sum truncates, and the 44th frame still counts 43.
    static void Frame(float frameTime = 1.0f / 60.0f, int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine::Player::Step(frameTime);
            Manager().Update();
        }
    }
    static engine::Ref<FrameAnimationAsset> Asset(int frames, std::int32_t interval = 1, bool loop = false,
                                                  float speed = 1) {
        return FrameAnimationAsset::Create("anim", MakeFrames(frames), interval, loop, speed);
    }
    static engine::Ref<FrameAnimation> Animation(const engine::Ref<FrameAnimationAsset>& asset,
                                                 const std::string& name = "Anim") {
        auto object = engine::SceneObject::Create(name);
        object->AddComponent<engine::SpriteRenderer>();
        // The object is already active, so the component is enabled before it has an asset; tests
        // of automatic play build their object inactive instead.
        auto animation = object->AddComponent<FrameAnimation>();
        animation->AnimationAsset = asset;
        return animation;
    }
    // The shown frame's number ("f3" -> 3), -1 for no sprite.
    static int Shown(const engine::Ref<FrameAnimation>& animation) {
        const auto& sprite = animation->Renderer()->GetSprite();
        if (sprite.IsNull()) return -1;
        return std::stoi(sprite->Name().substr(1));
    }
};

}  // namespace frameanim_test

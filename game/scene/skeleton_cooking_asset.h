#pragma once

#include <array>
#include <functional>
#include <memory>

#include "game/scene/menu_skeleton_asset.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/audio_source.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/material.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/skeleton/skeleton_data.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/loader_3d.h"

namespace Game {

// The cooking animation in a UI 3D loader: the bowl Wan in the slot "wan" and three balls in
// "wanzi1".."wanzi3"; at the skeleton's event the dish takes the bowl's place. The sound plays at once
// and stays until Clear.
class SkeletonCookingAsset : public MenuSkeletonAsset {
public:
    engine::Ref<skeleton::SkeletonDataAsset> SkeletonData;
    engine::Ref<engine::Material> CookingMaterial;
    engine::Ref<engine::Sprite> Wan;
    engine::Ref<engine::AudioClip> Audio;

    // `finish` runs once, when "show" completes. A missing loader, picture, skeleton data or material
    // raises a null-reference error; the steps before it stay done.
    void SetData(const std::shared_ptr<ui::Loader3D>& loader3D, const engine::Ref<engine::Sprite>& recipe,
                 const engine::Ref<engine::Sprite>& ball1, const engine::Ref<engine::Sprite>& ball2,
                 const engine::Ref<engine::Sprite>& ball3, std::function<void()> finish);
    // Destroys the sound's object and the material copy of every kept attachment.
    void Clear();

    // 0 the bowl, 1-3 the balls, 4 the dish; empty entries are null.
    const std::array<std::shared_ptr<skeleton::RegionAttachment>, 5>& Attachments() const { return _attachments; }
    const engine::Ref<engine::AudioSource>& AudioSource() const { return _audioSource; }

    // The authored data type "SkeletonCookingAsset" (once).
    static void RegisterAuthoredType();

    static constexpr const char* SoundObjectName = "SkeletonCookingAudio";

protected:
    void OnDestruction() override { Clear(); }

private:
    void onEvent(skeleton::SkeletonAnimation& animation);

    std::array<std::shared_ptr<skeleton::RegionAttachment>, 5> _attachments;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace Game

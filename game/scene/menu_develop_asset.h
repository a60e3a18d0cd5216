#pragma once

#include <functional>
#include <memory>

#include "game/scene/menu_skeleton_asset.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/material.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/skeleton/skeleton_data.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/loader_3d.h"

namespace Game {

// The reveal of a newly developed dish in a UI 3D loader: the dish picture in the slot "caipin", "show"
// once then "idle" looping, and a sound that starts AudioDelay seconds after SetData.
class MenuDevelopAsset : public MenuSkeletonAsset {
public:
    engine::Ref<skeleton::SkeletonDataAsset> SkeletonData;
    engine::Ref<engine::Material> Material;
    engine::Ref<engine::AudioClip> Audio;
    float AudioDelay = 0;

    // `finish` runs once, when "show" completes. A missing loader, picture, skeleton data or material
    // raises a null-reference error; the steps before it stay done.
    void SetData(const std::shared_ptr<ui::Loader3D>& loader3D, const engine::Ref<engine::Sprite>& recipe,
                 std::function<void()> finish);
    // Destroys the dish picture's material copy and forgets its attachment.
    void Clear();

    // The authored data type "MenuDevelopAsset" (once).
    static void RegisterAuthoredType();

    // Name of the scene object that plays the sound and destroys itself when it has ended.
    static constexpr const char* SoundObjectName = "MenuDevelopAudio";

protected:
    void OnDestruction() override { Clear(); }

private:

    std::shared_ptr<skeleton::RegionAttachment> _attachment;
};

}  // namespace Game

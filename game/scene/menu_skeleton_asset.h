#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/engine/audio_clip.h"
#include "runtime/engine/audio_source.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/loader_3d.h"

namespace Game {

// What the menu's skeleton data assets share: the loader, picture and callback of the animation they
// play in a UI 3D loader, and its end at the state's first completion.
class MenuSkeletonAsset : public engine::DataAsset {
protected:
    // Keeps the loader, the picture and the callback, shows `data` in the loader as a fresh skeleton
    // animation and makes its first completion the end step, replacing every other completion handler.
    // A null loader or data raises a null-reference error after the three are kept.
    skeleton::SkeletonAnimation& play(const std::shared_ptr<ui::Loader3D>& loader3D,
                                      const engine::Ref<skeleton::SkeletonDataAsset>& data,
                                      const engine::Ref<engine::Sprite>& recipe, std::function<void()> finish);
    // A new scene object with an audio source holding the clip (which may be null).
    static engine::Ref<engine::AudioSource> soundObject(const std::string& name, const engine::Ref<engine::AudioClip>& clip);

    std::shared_ptr<ui::Loader3D> _loader;
    std::function<void()> _finish;
    engine::Ref<engine::Sprite> _recipe;

private:
    void onShowComplete();
};

}  // namespace Game

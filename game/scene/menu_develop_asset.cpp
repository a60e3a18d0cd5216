/*
 * Plays the reveal of a dish: the base class's play() fills the loader and hooks the end step,
 * then SetData() puts the picture in, starts the animations and schedules the sound. The picture's
 * attachment is held until Clear(), which destruction also runs.
 */
#include "game/scene/menu_develop_asset.h"

#include <algorithm>
#include <utility>

#include "game/scene/skeleton_helper.h"
#include "runtime/skeleton/animation_state.h"

namespace Game {

void MenuDevelopAsset::SetData(const std::shared_ptr<ui::Loader3D>& loader3D, const engine::Ref<engine::Sprite>& recipe,
                               std::function<void()> finish) {
    skeleton::SkeletonAnimation& animation = play(loader3D, SkeletonData, recipe, std::move(finish));
    skeleton::AnimationState& state = *animation.GetAnimationState();

    // Needs the animation that play() has just put in the loader.
    _attachment = SkeletonHelper::ReplaceAttachment(animation, recipe, Material, "caipin", "caipin", false);
    _attachment->ScaleX = 0.75f;
    _attachment->ScaleY = 0.75f;
    _attachment->UpdateOffsets();

    // "show" must go first on the track, because the handler set in play() reacts to the first
    // completion.
    state.SetAnimation(0, "show", false);
    state.AddAnimation(0, "idle", true, 0);

    auto sound = soundObject(SoundObjectName, Audio);
    sound->PlayDelayed(AudioDelay);
    // Gone once the delayed sound has ended (a negative delay plays at once).
    const float length = Audio ? Audio->Length() : 0;
    // A delay of 0.5 with a 2 second clip gives 2.5; a delay of -1 gives 2.
    engine::Object::DestroyAfter(sound->GetSceneObject(), std::max(AudioDelay, 0.0f) + length);
}

void MenuDevelopAsset::Clear() {
    if (_attachment) SkeletonHelper::DestroyMaterial(*_attachment);
    _attachment.reset();
}

void MenuDevelopAsset::RegisterAuthoredType() {
    static const bool registered = [] {
        engine::AuthoredData::Data<MenuDevelopAsset>("MenuDevelopAsset")
            .Field("SkeletonData", &MenuDevelopAsset::SkeletonData)
            .Field("Material", &MenuDevelopAsset::Material)
            .Field("Audio", &MenuDevelopAsset::Audio)
            .Field("AudioDelay", &MenuDevelopAsset::AudioDelay);
        return true;
    }();
    (void)registered;
}

}  // namespace Game

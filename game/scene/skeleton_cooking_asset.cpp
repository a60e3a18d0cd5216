/*
 * Plays the "show" clip of a cooking skeleton with four of its pictures replaced by sprites, and
 * swaps in the dish when the skeleton raises an event. SetData starts the animation, subscribes to
 * its events, fills the slots, sets the clip and then starts the sound. The attachments it keeps
 * lead to material copies that this object must destroy, which Clear does along with the sound's
 * object. Clear also runs on destruction.
 */
#include "game/scene/skeleton_cooking_asset.h"

#include <utility>

#include "game/scene/skeleton_helper.h"
#include "game/scene/while_alive.h"
#include "runtime/engine/scene_object.h"
#include "runtime/skeleton/animation_state.h"

namespace Game {

void SkeletonCookingAsset::SetData(const std::shared_ptr<ui::Loader3D>& loader3D,
                                   const engine::Ref<engine::Sprite>& recipe, const engine::Ref<engine::Sprite>& ball1,
                                   const engine::Ref<engine::Sprite>& ball2, const engine::Ref<engine::Sprite>& ball3,
                                   std::function<void()> finish) {
    skeleton::SkeletonAnimation& animation = play(loader3D, SkeletonData, recipe, std::move(finish));
    // The event handler holds the animation weakly: the state it owns holds the handler.
    std::weak_ptr<skeleton::SkeletonAnimation> weakShown =
        std::static_pointer_cast<skeleton::SkeletonAnimation>(animation.shared_from_this());
    // Subscribed before "show" is set below, so the handler is in place for the clip's first
    // event. Locking the pointer is not enough: the memory can outlive the component's
    // destruction, hence the extra IsAlive test.
    animation.GetAnimationState()->EventRaised.Add(
        WhileAlive(*this, [weakShown](SkeletonCookingAsset& self, skeleton::TrackEntry*, const skeleton::Event&) {
            if (auto target = weakShown.lock(); target && target->IsAlive()) self.onEvent(*target);
        }));

    _attachments[0] = SkeletonHelper::ReplaceAttachment(animation, Wan, CookingMaterial, "wan", "wan", true);
    const engine::Ref<engine::Sprite>* balls[] = {&ball1, &ball2, &ball3};
    const char* slots[] = {"wanzi1", "wanzi2", "wanzi3"};
    // Ball i goes to entry i + 1 because entry 0 is the bowl: ball2 has i = 1, so it fills slot
    // "wanzi2" and entry 2.
    for (int i = 0; i < 3; ++i)
        _attachments[i + 1] = SkeletonHelper::ReplaceAttachment(animation, *balls[i], CookingMaterial, slots[i], slots[i], true);

    animation.GetAnimationState()->SetAnimation(0, "show", false);

    _audioSource = soundObject(SoundObjectName, Audio);
    _audioSource->Play();
}

// By now "wan" holds the bowl's sprite from SetData, so the dish takes its position and covered
// size from that one. The bowl's attachment stays in entry 0, where Clear still finds its material
// copy.
void SkeletonCookingAsset::onEvent(skeleton::SkeletonAnimation& animation) {
    // A further event replaces the kept dish without destroying its copy: one event is expected.
    _attachments[4] = SkeletonHelper::ReplaceAttachment(animation, _recipe, CookingMaterial, "wan", "wan", true);
}

void SkeletonCookingAsset::Clear() {
    // The object may be gone already (destroyed with its scene, or by a script): then it is only forgotten.
    if (_audioSource.Alive()) {
        auto object = _audioSource->GetSceneObject();
        if (object.Alive()) engine::Object::Destroy(object);
    }
    // Forgetting the reference and the entries makes a repeated Clear harmless, as when
    // destruction follows an explicit call.
    _audioSource = nullptr;
    for (auto& attachment : _attachments) {
        // The material goes first, because it is reached through the attachment that the next line
        // lets go.
        if (attachment) SkeletonHelper::DestroyMaterial(*attachment);
        attachment.reset();
    }
}

void SkeletonCookingAsset::RegisterAuthoredType() {
    // The static's initialiser runs on the first call and never again, so later calls register
    // nothing.
    static const bool registered = [] {
        engine::AuthoredData::Data<SkeletonCookingAsset>("SkeletonCookingAsset")
            .Field("SkeletonData", &SkeletonCookingAsset::SkeletonData)
            .Field("CookingMaterial", &SkeletonCookingAsset::CookingMaterial)
            .Field("Wan", &SkeletonCookingAsset::Wan)
            .Field("Audio", &SkeletonCookingAsset::Audio);
        return true;
    }();
    (void)registered;
}

}  // namespace Game

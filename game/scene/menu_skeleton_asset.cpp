/*
 * Starts a skeleton in a UI loader and turns its first completion into one call of the caller's
 * callback. play() only prepares the state and returns the animation; the derived asset then
 * chooses what runs on it. The loader, picture and callback stay in the members until
 * onShowComplete() lets them go.
 */
#include "game/scene/menu_skeleton_asset.h"

#include <utility>

#include "game/scene/ui_object_ex.h"
#include "game/scene/while_alive.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"
#include "runtime/skeleton/animation_state.h"

namespace Game {

skeleton::SkeletonAnimation& MenuSkeletonAsset::play(const std::shared_ptr<ui::Loader3D>& loader3D,
                                                     const engine::Ref<skeleton::SkeletonDataAsset>& data,
                                                     const engine::Ref<engine::Sprite>& recipe,
                                                     std::function<void()> finish) {
    _loader = loader3D;
    _recipe = recipe;
    _finish = std::move(finish);
    if (!loader3D) throw engine::NullReferenceException("no UI 3D loader to play in");
    if (data.IsNull()) throw engine::NullReferenceException("the asset has no skeleton data");
    UiObjectEx::SetSkeletonEx(*loader3D, data);
    skeleton::SkeletonAnimation& animation = *loader3D->SkeletonAnimation();
    skeleton::AnimationState& state = *animation.GetAnimationState();
    // The state stores this handler, so a shared pointer captured in it would keep the state alive
    // through itself.
    std::weak_ptr<skeleton::AnimationState> weakState = state.weak_from_this();
    state.SetComplete(WhileAlive(*this, [weakState](MenuSkeletonAsset& self, skeleton::TrackEntry*) {
        // Later completions, such as the loops that follow, call nothing; event handlers stay.
        if (auto held = weakState.lock()) held->ClearEntryHandlers();
        self.onShowComplete();
    }));
    return animation;
}

// Cleared before `finish` runs, so a SetData made from inside it keeps what it stored.
void MenuSkeletonAsset::onShowComplete() {
    // Moved to a local so that the callable survives its own run, even if it stores a new _finish.
    auto finish = std::move(_finish);
    _finish = nullptr;
    _loader.reset();
    _recipe = nullptr;
    if (finish) finish();
}

// The caller starts the sound and sees to the object's destruction; here the clip is only
// assigned.
engine::Ref<engine::AudioSource> MenuSkeletonAsset::soundObject(const std::string& name,
                                                                const engine::Ref<engine::AudioClip>& clip) {
    auto source = engine::SceneObject::Create(name)->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    return source;
}

}  // namespace Game

/*
 * Loads a skeleton and plays one animation on it when the load reports back. Play stores the
 * callback and starts the load, onShown sets up the animation state, and onComplete calls the
 * stored callback.
 */
#include "game/board/global_speed.h"

#include "game/board/while_alive.h"
#include "runtime/engine/exception.h"

namespace Game {

void GlobalSpeed::Play(const std::string& path, const std::string& anim, std::function<void()> action) {
    if (!Loader) throw engine::NullReferenceException("GlobalSpeed " + Name() + " has no Loader");
    _action = std::move(action);
    // anim is captured by value, because the load may finish after Play has returned and its
    // reference argument is gone.
    Loader->LoadAsset(path, WhileAlive(*this, [anim](GlobalSpeed& self) { self.onShown(anim); }));
}

void GlobalSpeed::onShown(const std::string& anim) {
    // Loader is a public field and the load may end later, so the check in Play does not cover
    // this point.
    if (!Loader || !Loader->Skeleton)
        throw engine::NullReferenceException("the Loader of GlobalSpeed " + Name() + " has no skeleton");
    skeleton::AnimationState* state = Loader->Skeleton->GetAnimationState();
    if (!state) throw engine::NullReferenceException("the skeleton of GlobalSpeed " + Name() + " has no animation state");
    state->SetComplete(WhileAlive(*this, [](GlobalSpeed& self, skeleton::TrackEntry*) { self.onComplete(); }));
    state->SetAnimation(0, anim, false);
}

void GlobalSpeed::onComplete() {
    // A copy: the callback may call Play and replace it.
    if (auto action = _action) action();
}

}  // namespace Game

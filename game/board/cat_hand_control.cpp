/*
 * Drives a pointing hand that is in one mode at a time, held in _state. OnStart subscribes to the
 * skeleton's completion event and creates the move loop, so it has to run before the Play calls.
 * PlayClick and PlayTouch loop one animation on track 0, while PlayMove hands control to the
 * CatHandMove that _curMove points at. Completions reach that loop through _onCompleteListener,
 * and endMove cuts the link before another mode takes over.
 */
#include "game/board/cat_hand_control.h"

#include "game/board/while_alive.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/transform.h"

namespace Game {

void CatHandControl::RegisterAuthoredType() {
    // The initializer of a static local runs once, so later calls register nothing again.
    static const bool registered = [] {
        engine::AuthoredData::Component<CatHandControl>("CatHandControl")
            .Field("root", &CatHandControl::root)
            .Field("skel", &CatHandControl::skel)
            .Field("skeleton", &CatHandControl::skeleton);
        return true;
    }();
    (void)registered;
}

engine::SceneObject& CatHandControl::rootObject() const {
    if (!root) throw engine::NullReferenceException("the hand has no root object");
    return *root;
}

skeleton::AnimationState& CatHandControl::state() const {
    if (!skeletonState) throw engine::NullReferenceException("the hand has no skeleton state");
    return *skeletonState;
}

void CatHandControl::setRootXY(float x, float y) const {
    // The current z is written back, so moving the hand in the plane keeps its depth.
    engine::Transform& t = *rootObject().GetTransform();
    t.SetLocalPosition({x, y, t.LocalPosition().z});
}

void CatHandControl::OnStart() {
    if (!skeleton) throw engine::NullReferenceException("the hand has no skeleton");
    skeleton::AnimationState* animationState = skeleton->GetAnimationState();
    if (!animationState) throw engine::NullReferenceException("the hand's skeleton has no animation state");
    // Shares ownership of the state, so the pointer kept here stays valid even if the skeleton
    // lets go of it.
    skeletonState = animationState->shared_from_this();
    skeletonState->Complete.Add(WhileAlive(*this, [](CatHandControl& hand, skeleton::TrackEntry* entry) {
        hand._onCompleteListener(entry);
    }));
    _state = HandState::None;
    // The root's z at start becomes the z of the glide target. rootObject() throws here when there
    // is no root, which lets the next line use root unchecked.
    _catHandMove = std::make_unique<CatHandMove>(*this, rootObject().GetTransform()->LocalPosition().z);
    root->SetActive(false);
}

void CatHandControl::_onCompleteListener(skeleton::TrackEntry*) {
    // _curMove is null outside the move mode, so completions of the looping click and touch
    // advance nothing.
    if (_curMove) _curMove->NextMoveStep();
}

void CatHandControl::endMove() {
    if (_catHandMove) _catHandMove->Reset();
    _curMove = nullptr;
}

void CatHandControl::Reset() {
    endMove();
    state().ClearTracks();
    setRootXY(0, 0);
    root->SetActive(false);
    _state = HandState::None;
}

void CatHandControl::playLooping(HandState mode, const char* animation) {
    if (_state == mode) return;
    // Fetched before anything changes, so a hand that has not started throws with its mode
    // untouched.
    skeleton::AnimationState& s = state();
    // A switch ends the move loop: its steps would otherwise replace this animation and move the hand.
    endMove();
    _state = mode;
    s.SetAnimation(0, animation, true);
    rootObject().SetActive(true);
}

void CatHandControl::PlayClick() { playLooping(HandState::Click, "click"); }

void CatHandControl::PlayTouch() { playLooping(HandState::Touch, "touch"); }

void CatHandControl::PlayMove(float x, float y, float duration) {
    if (_state == HandState::Move) return;
    // Called only for its check; together with the next two lines it makes a missing part throw
    // before the mode or the target changes.
    state();
    engine::SceneObject& r = rootObject();
    if (!_catHandMove) throw engine::NullReferenceException("the hand has not started");
    _curMove = _catHandMove.get();
    _state = HandState::Move;
    _curMove->duration = duration;
    _curMove->targetPosition.x = x;
    _curMove->targetPosition.y = y;
    r.SetActive(true);
    _curMove->ResetMoveStep();
    _curMove->NextMoveStep();
}

}  // namespace Game

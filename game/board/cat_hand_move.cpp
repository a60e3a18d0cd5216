/*
 * Steps a hand through a two-step cycle in which the end of one step starts the other. The touch
 * ends when the skeleton reports completion, which the owner forwards to NextMoveStep; the glide
 * ends when its tween sequence completes. _moveStep is the index of the running step, and _tween
 * holds the glide so that Reset can kill it.
 */
#include "game/board/cat_hand_move.h"

#include "game/board/cat_hand_control.h"
#include "game/board/while_alive.h"
#include "game/scene/transform_tween_ex.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"

namespace Game {

CatHandMove::CatHandMove(CatHandControl& owner, float rootZ)
    : targetPosition{0, 0, rootZ},
      _steps{[this] { playTouch(); }, [this] { playMove(); }},
      _catHandControl(owner) {}

void CatHandMove::NextMoveStep() {
    // From -1 the index goes to 0, then to 1, then (1 + 1) % 2 brings it back to 0.
    _moveStep = (_moveStep + 1) % static_cast<std::int32_t>(_steps.size());
    _steps[static_cast<std::size_t>(_moveStep)]();
}

void CatHandMove::Reset() {
    _moveStep = -1;
    _tween.Kill();
    _tween = {};
}

void CatHandMove::playTouch() {
    _catHandControl.setRootXY(0, 0);
    _catHandControl.state().SetAnimation(0, "touch", false);
}

void CatHandMove::playMove() {
    engine::Ref<engine::Transform> tf = _catHandControl.rootObject().GetTransform();
    tween::Sequence s = tween::TweenManager::NewSequence();
    s.Append(TransformTweenEx::DoDelay(*tf, 0.5f));
    // duration covers the glide alone: with a duration of 1 the whole step takes 0.5 + 1 + 0.2 =
    // 1.7 s.
    s.Append(tween::TransformTweens::MoveLocal(tf, targetPosition, duration));
    s.Append(TransformTweenEx::DoDelay(*tf, 0.2f));
    // The loop belongs to the hand: once the hand is gone its glide ends nothing.
    s.SetOnComplete(WhileAlive(_catHandControl, [this](CatHandControl&) { NextMoveStep(); }));
    _tween = s;
}

}  // namespace Game

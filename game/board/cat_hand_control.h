#pragma once

#include <memory>

#include "game/board/cat_hand_move.h"
#include "game/board/hand_state.h"
#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace Game {

// The tutorial's pointing hand: a looping click, a looping touch, or the move loop of CatHandMove.
// Switching to another mode ends the move loop, so the hand never glides during a click or touch.
class CatHandControl : public engine::Component {
public:
    void Reset();
    void PlayClick();
    void PlayTouch();
    // Ignored while moving; otherwise the loop starts over at its touch step.
    void PlayMove(float x, float y, float duration);
    void PlayMoveUp() { PlayMove(0, 1, 1); }
    void PlayMoveRight() { PlayMove(1, 0, 1); }

    HandState State() const { return _state; }

    // "CatHandControl" with its "root", "skel" and "skeleton"; once is enough.
    static void RegisterAuthoredType();

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> skel;
    engine::Ref<skeleton::SkeletonAnimation> skeleton;
    std::shared_ptr<skeleton::AnimationState> skeletonState;

protected:
    void OnStart() override;

private:
    friend class CatHandMove;

    engine::SceneObject& rootObject() const;
    skeleton::AnimationState& state() const;
    void setRootXY(float x, float y) const;
    void playLooping(HandState mode, const char* animation);
    void endMove();
    void _onCompleteListener(skeleton::TrackEntry* entry);

    HandState _state = HandState::None;
    std::unique_ptr<CatHandMove> _catHandMove;
    CatHandMove* _curMove = nullptr;
};

}  // namespace Game

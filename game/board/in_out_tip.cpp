#include "game/board/in_out_tip.h"

#include "presentation/extensions/animation_extensions.h"

namespace Game {

engine::AnimationState& InOutTip::idle() {
    // Looked up again so that a state the content replaced is never used after it is gone.
    _idleState = &stateOf("idle");
    return *_idleState;
}

void InOutTip::ShowTip(const engine::Ref<engine::Transform>& parent, float x, float y, bool first) {
    _fistShow = first;
    Show(parent, x, y);
}

void InOutTip::OnAnimEnd() {
    if (!_waitEnd) return;
    _waitEnd = false;
    NormalTip::OnAnimEnd();
}

void InOutTip::PlayShow() {
    idle().SetSpeed(1);
    Tovik::AnimationExtensions::Replay(anim(), "idle", !_fistShow);
}

void InOutTip::OnAwake() { idle(); }

void InOutTip::PlayHide() {
    engine::AnimationState& state = idle();
    state.SetSpeed(state.Length() / 0.3f);
    _waitEnd = true;
}

void InOutTip::OnHide() {
    _waitEnd = false;
    NormalTip::OnHide();
}

}  // namespace Game

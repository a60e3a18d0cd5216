#pragma once

#include "game/board/normal_tip.h"

namespace Game {

// A tip with only its looping "idle": it leaves by racing the loop to its end (0.3 s at most), whose
// end event then takes it away.
class InOutTip : public NormalTip {
public:
    void ShowTip(const engine::Ref<engine::Transform>& parent, float x, float y, bool first);

    void OnAnimEnd() override;
    void PlayShow() override;
    void OnAwake() override;
    void PlayHide() override;
    void OnHide() override;

private:
    engine::AnimationState& idle();

    bool _waitEnd = false;
    bool _fistShow = false;
    engine::AnimationState* _idleState = nullptr;
};

}  // namespace Game

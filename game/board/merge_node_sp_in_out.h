#pragma once

#include "game/board/merge_node_sprite.h"

namespace Game {

// A sprite item with a status mark drawn on the icon's layer, an in/out hint ("inout_tip", layer 3,
// shared with the merge hint) and an idle loop ("idle", layer 1).
class MergeNodeSpInOut : public MergeNodeSprite {
public:
    // The icon's renderer, then the status mark.
    void SetIconLayer(int layer) override;
    void PlayIdle();
    // From its start when `first`, else at the engine's clock.
    void SetInOutTip(bool show, bool first);

    engine::Ref<engine::SpriteRenderer> Status;

protected:
    void OnCreate() override;

private:
    engine::AnimationState* _inoutTipState = nullptr;
    engine::AnimationState* _idleState = nullptr;
};

}  // namespace Game

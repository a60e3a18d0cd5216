#pragma once

#include "game/board/merge_node_sprite.h"

namespace Game {

// A producer's sprite item, with its idle loop "idle_producer" (layer 1).
class MergeProducerNode : public MergeNodeSprite {
public:
    void PlayIdle();
    void StopIdle();

protected:
    void OnCreate() override;

private:
    engine::AnimationState* _idleState = nullptr;
};

}  // namespace Game

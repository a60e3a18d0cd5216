#pragma once

#include "game/board/merge_node_skeleton.h"

namespace Game {

// A producer's skeleton item, with its idle loop "idle_producer" (layer 1).
class MergeNodeProducerSkeleton : public MergeNodeSkeleton {
public:
    void PlayIdle();
    void StopIdle();

protected:
    void OnCreate() override;

private:
    engine::AnimationState* _idleState = nullptr;
};

}  // namespace Game

/*
 * Finds the producer idle loop once the skeleton item's own creation hook has run, then plays or
 * stops it through MergeNode's helpers.
 */
#include "game/board/merge_node_producer_skeleton.h"

namespace Game {

void MergeNodeProducerSkeleton::OnCreate() {
    MergeNodeSkeleton::OnCreate();
    _idleState = &findProducerIdle();
}

void MergeNodeProducerSkeleton::PlayIdle() { playProducerIdle(_idleState); }

void MergeNodeProducerSkeleton::StopIdle() { stopProducerIdle(_idleState); }

}  // namespace Game

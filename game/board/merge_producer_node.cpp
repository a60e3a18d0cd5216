/*
 * Finds the producer idle loop after the sprite item's own creation hook, then plays or stops it.
 */
#include "game/board/merge_producer_node.h"

namespace Game {

void MergeProducerNode::OnCreate() {
    MergeNodeSprite::OnCreate();
    _idleState = &findProducerIdle();
}

void MergeProducerNode::PlayIdle() { playProducerIdle(_idleState); }

void MergeProducerNode::StopIdle() { stopProducerIdle(_idleState); }

}  // namespace Game

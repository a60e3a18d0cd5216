/*
 * Adds a status mark and two clips to the sprite item. OnCreate finds both clips by name and sets
 * their layers; the play methods later pass them to the item's controller, after need() has
 * checked that they still belong to the animation found at creation.
 */
#include "game/board/merge_node_sp_in_out.h"

#include "runtime/engine/exception.h"

namespace Game {

void MergeNodeSpInOut::OnCreate() {
    MergeNodeSprite::OnCreate();
    _inoutTipState = &findState("inout_tip");
    _inoutTipState->SetLayer(3);
    _idleState = &findState("idle");
    _idleState->SetLayer(1);
}

void MergeNodeSpInOut::SetIconLayer(int layer) {
    // The icon moves first, so a missing Status throws after the icon has already changed layer.
    MergeNodeSprite::SetIconLayer(layer);
    if (Status.IsNull()) throw engine::NullReferenceException("the item view has no Status");
    Status->SetSortingLayerID(layer);
}

void MergeNodeSpInOut::PlayIdle() { controller().Play(&need(_idleState, "idle"), true, true); }

void MergeNodeSpInOut::SetInOutTip(bool show, bool first) {
    engine::AnimationState& state = need(_inoutTipState, "inout_tip");
    if (show) controller().Play(&state, true, !first);
    else controller().Stop(&state);
}

}  // namespace Game

/*
 * Drives an overlay made of a progress bar, a speed marker and a frame animation that belongs to
 * an item view. OnCreate ties ResetNode to the item's reset; after that, scripts show, fill and
 * remove the parts. The bar, marker and animation are reached through accessors that throw with
 * the overlay's name when a reference is unset.
 */
#include "game/board/merge_sp_assistor_node.h"

#include "game/board/while_alive.h"
#include "runtime/engine/exception.h"

namespace Game {

void MergeSpAssistorNode::OnCreate() {
    if (!MergeNode) throw engine::NullReferenceException("MergeSpAssistorNode " + Name() + " has no MergeNode");
    // ResetNode is virtual, so an override in a derived overlay is what the item's reset runs.
    MergeNode->AddOnReset(WhileAlive(*this, [](MergeSpAssistorNode& self) { self.ResetNode(); }));
}

CDNode& MergeSpAssistorNode::cdNode() const {
    if (!CdNode) throw engine::NullReferenceException("MergeSpAssistorNode " + Name() + " has no CdNode");
    return *CdNode;
}

engine::SceneObject& MergeSpAssistorNode::barObject() const {
    auto object = cdNode().GetSceneObject();
    if (!object)
        throw engine::NullReferenceException("the CdNode of MergeSpAssistorNode " + Name() + " is on no scene object");
    return *object;
}

engine::SceneObject& MergeSpAssistorNode::speedNode() const {
    if (!SpeedNode) throw engine::NullReferenceException("MergeSpAssistorNode " + Name() + " has no SpeedNode");
    return *SpeedNode;
}

Tovik::FrameAnimation& MergeSpAssistorNode::frameAnimation() const {
    if (!FrameAnimation)
        throw engine::NullReferenceException("MergeSpAssistorNode " + Name() + " has no FrameAnimation");
    return *FrameAnimation;
}

void MergeSpAssistorNode::ResetNode() {
    barObject().SetActive(false);
    speedNode().SetActive(false);
}

void MergeSpAssistorNode::Enable() {
    barObject().SetActive(true);
    // CdNode can be used directly here because barObject() has just thrown if it was unset.
    CdNode->SetCD(0);
}

void MergeSpAssistorNode::SetProgress(float percent) { cdNode().SetCD(percent); }

void MergeSpAssistorNode::PlayAnimation() {
    // Fetched before the marker is shown, so a missing frame animation throws with nothing
    // changed.
    auto& animation = frameAnimation();
    speedNode().SetActive(true);
    if (!animation.IsPlaying()) animation.Play();
}

void MergeSpAssistorNode::onWillRemove() {
    // All three references are resolved before the first change, so a missing one cannot leave the
    // overlay half removed.
    auto& animation = frameAnimation();
    auto& bar = cdNode();
    auto& marker = speedNode();
    animation.Stop(true);
    bar.SetCD(0);
    marker.SetActive(false);
}

}  // namespace Game

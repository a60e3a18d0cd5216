#pragma once

#include "game/board/cd_node.h"
#include "game/board/merge_node.h"
#include "presentation/animation/frame_animation.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// The overlay of an assistor item: a progress bar, a speed marker and its frame animation. The
// scripts give every value; the item's reset hides the bar and the marker.
class MergeSpAssistorNode : public engine::Behaviour {
public:
    engine::Ref<Game::MergeNode> MergeNode;
    engine::Ref<CDNode> CdNode;
    engine::Ref<engine::SceneObject> SpeedNode;
    engine::Ref<Tovik::FrameAnimation> FrameAnimation;

    // Hides the bar's object, then the marker; the frame animation and the fraction stay as they are.
    virtual void ResetNode();
    // Shows the bar, empty.
    void Enable();
    void SetProgress(float percent);
    // Shows the marker and starts the frame animation unless it already runs.
    void PlayAnimation();
    // Stops the frame animation (back to its first frame when it ran), empties the bar and hides the
    // marker; the bar's object stays as it was.
    void onWillRemove();

protected:
    // Joins the item view's reset once for the overlay's whole life.
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    CDNode& cdNode() const;
    engine::SceneObject& barObject() const;
    engine::SceneObject& speedNode() const;
    Tovik::FrameAnimation& frameAnimation() const;
};

}  // namespace Game

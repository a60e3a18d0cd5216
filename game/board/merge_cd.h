#pragma once

#include "game/board/cd_node.h"
#include "game/board/merge_node.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/scene_object.h"

namespace Game {

// The cooldown overlay of a producing item: shows the fraction the scripts give on the bar of its
// CDNode and hides the bar whenever the item view is reset. It holds no timer of its own.
class MergeCD : public engine::Behaviour {
public:
    engine::Ref<Game::MergeNode> MergeNode;
    engine::Ref<CDNode> CD;

    // The authored components "MergeCD", "AutoMergeCdProducer", "ClickMergeCdProducer" and
    // "BoxMergeCdProducer".
    static void RegisterAuthoredTypes();

    void SetCD(float percent);
    // Shows or hides the object that carries the bar.
    void SetCDActive(bool active);
    // Hides the bar; the fraction it holds stays.
    virtual void ResetNode();

protected:
    // Joins the item view's reset once for the overlay's whole life.
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }

    engine::SceneObject& cdObject() const;
};

// Producer kinds that behave as the plain overlay does.
class AutoMergeCdProducer : public MergeCD {};
class ClickMergeCdProducer : public MergeCD {};

// A box producer also hides its closed-box object on reset.
class BoxMergeCdProducer : public MergeCD {
public:
    engine::Ref<engine::SceneObject> UnOpen;

    void ResetNode() override;
};

}  // namespace Game

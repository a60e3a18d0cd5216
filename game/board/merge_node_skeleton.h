#pragma once

#include <optional>
#include <string>

#include "assets/skeleton_loader.h"
#include "game/board/merge_node.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/skeleton/animation_state.h"

namespace Game {

// An item whose icon is a skeleton shown by a skeleton loader. A colour given while there is no
// skeleton, and an animation or completion handler given while there is no animation state or a new
// skeleton is on its way, wait for the next load and are applied then (colour, handler, animation).
class MergeNodeSkeleton : public MergeNode {
public:
    engine::Ref<engine::Transform> IconTransform() const override;
    // Loads the skeleton; the address already shown applies what waits at once.
    void SetIcon(const std::string& icon) override;
    void SetIconColor(engine::Color color) override;
    // Scale 1, white, track 0 cleared; the skeleton stays loaded and on its layer.
    void ResetIcon() override;
    void SetIconLayer(int layer) override;

    void SetAnimation(const std::string& anim, bool loop);
    // Replaces the state's completion handler (null removes it).
    void SetAnimComplete(skeleton::AnimationState::EntryHandler skeletonComplete);
    // No handler, no tracks, setup pose; nothing waits any more but the colour.
    void Clear();

    // The mesh renderer drawing the skeleton, found on first use.
    engine::Ref<engine::MeshRenderer> Renderer() const;

    engine::Ref<Tovik::SkeletonLoader> Icon;

protected:
    void OnDestruction() override;

private:
    Tovik::SkeletonLoader& icon() const;
    skeleton::Skeleton* currentSkeleton() const;
    // The state that settings go to now; null while none exists or a new skeleton will replace it.
    skeleton::AnimationState* settledState() const;
    skeleton::AnimationState* currentState() const;
    void onLoaded();

    mutable engine::Ref<engine::MeshRenderer> _renderer;
    skeleton::AnimationState::EntryHandler _onSkeletonComplete;
    engine::Color _color = engine::Color::White();
    std::optional<std::string> _anim;
    bool _loop = false;
};

}  // namespace Game

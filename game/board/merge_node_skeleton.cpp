/*
 * Shows an item's icon as a skeleton that may still be loading when settings arrive. SetIcon
 * starts the load, and onLoaded then hands over whatever was kept in _color, _onSkeletonComplete
 * and _anim. The setters write straight to the skeleton or its state when that is possible and
 * otherwise fill those members. Clear and ResetIcon act on the skeleton that is there now, even if
 * another is about to replace it.
 */
#include "game/board/merge_node_skeleton.h"

#include "game/board/while_alive.h"
#include "runtime/engine/exception.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace Game {

Tovik::SkeletonLoader& MergeNodeSkeleton::icon() const {
    if (Icon.IsNull()) throw engine::NullReferenceException("the item view has no Icon");
    return *Icon;
}

skeleton::Skeleton* MergeNodeSkeleton::currentSkeleton() const {
    const auto& animation = icon().Skeleton;
    return animation.Alive() ? animation->GetSkeleton() : nullptr;
}

skeleton::AnimationState* MergeNodeSkeleton::currentState() const {
    const auto& animation = icon().Skeleton;
    return animation.Alive() ? animation->GetAnimationState() : nullptr;
}

skeleton::AnimationState* MergeNodeSkeleton::settledState() const {
    // While another skeleton loads, the state there now is the one the load replaces.
    return icon().IsLoading() ? nullptr : currentState();
}

// The cached renderer is looked up again once it is no longer alive. The result can be null when
// the skeleton's object has no mesh renderer, which is why SetIconLayer checks it.
engine::Ref<engine::MeshRenderer> MergeNodeSkeleton::Renderer() const {
    if (!_renderer.Alive()) {
        const auto& animation = icon().Skeleton;
        if (animation.IsNull()) throw engine::NullReferenceException("the item's icon loader has no Skeleton");
        _renderer = animation->GetSceneObject()->GetComponent<engine::MeshRenderer>();
    }
    return _renderer;
}

engine::Ref<engine::Transform> MergeNodeSkeleton::IconTransform() const { return icon().GetTransform(); }

void MergeNodeSkeleton::SetIcon(const std::string& icon) {
    this->icon().LoadAsset(icon, WhileAlive(*this, [](MergeNodeSkeleton& node) { node.onLoaded(); }));
}

void MergeNodeSkeleton::onLoaded() {
    if (skeleton::Skeleton* s = currentSkeleton()) s->Color = _color;
    if (skeleton::AnimationState* state = currentState()) {
        // Set on each load, even when no handler waits: a null one removes the handler the state
        // had.
        state->SetComplete(_onSkeletonComplete);
        // An empty name counts as nothing to play. The waiting name is dropped either way, so the
        // next load does not play it again.
        if (_anim && !_anim->empty()) state->SetAnimation(0, *_anim, _loop);
        _anim.reset();
    }
    _onSkeletonComplete = nullptr;
}

// A colour put straight on a skeleton is not kept in _color; the next load applies the last colour
// that was stored there.
void MergeNodeSkeleton::SetIconColor(engine::Color color) {
    if (skeleton::Skeleton* s = currentSkeleton()) s->Color = color;
    else _color = color;
}

void MergeNodeSkeleton::SetAnimation(const std::string& anim, bool loop) {
    if (skeleton::AnimationState* state = settledState()) {
        state->SetAnimation(0, anim, loop);
        return;
    }
    // Only the latest request waits: SetAnimation("a", true) followed by SetAnimation("b", false)
    // during a load leaves "b", played without looping.
    _anim = anim;
    _loop = loop;
}

void MergeNodeSkeleton::SetAnimComplete(skeleton::AnimationState::EntryHandler skeletonComplete) {
    if (skeleton::AnimationState* state = settledState()) state->SetComplete(std::move(skeletonComplete));
    else _onSkeletonComplete = std::move(skeletonComplete);
}

void MergeNodeSkeleton::Clear() {
    if (skeleton::AnimationState* state = currentState()) {
        state->SetComplete(nullptr);
        state->ClearTracks();
    }
    if (skeleton::Skeleton* s = currentSkeleton()) s->SetToSetupPose();
    _onSkeletonComplete = nullptr;
    _anim.reset();
}

// Unlike Clear, this keeps the completion handler and a waiting animation. A waiting colour
// survives only while there is no skeleton, since _color turns white together with the skeleton.
void MergeNodeSkeleton::ResetIcon() {
    icon().GetTransform()->SetLocalScale(engine::Vector3::One());
    if (skeleton::Skeleton* s = currentSkeleton()) {
        _color = engine::Color::White();
        s->Color = _color;
    }
    if (skeleton::AnimationState* state = currentState()) state->ClearTrack(0);
}

void MergeNodeSkeleton::SetIconLayer(int layer) {
    engine::Ref<engine::MeshRenderer> renderer = Renderer();
    if (renderer.IsNull()) throw engine::NullReferenceException("the item's skeleton has no mesh renderer");
    renderer->SetSortingLayerID(layer);
}

void MergeNodeSkeleton::OnDestruction() {
    MergeNode::OnDestruction();
    // Releases a handler that still waits, along with whatever it captured.
    _onSkeletonComplete = nullptr;
}

}  // namespace Game

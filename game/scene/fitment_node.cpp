/*
 * Places, tints, orders and animates decorations, and carries them through an edit mode.
 * FitmentNode does the moving: StartEdit puts a shared pivot between the decoration and its
 * parent, SetPosition then moves that pivot, and EndEdit takes the decoration off it again. The
 * subclasses supply order and colour for sprite renderers, a skeleton or a single sprite, and the
 * trigger variant adds a clip and particles. FitmentGrid and FitmentShadow are separate components
 * that only supply what a sprite renderer shows.
 */
#include "game/scene/fitment_node.h"

#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/system_info.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tween_manager.h"

namespace Game {

// One pivot for all nodes, so two decorations edited at the same time would move together.
engine::Ref<engine::Transform> FitmentNode::_editTransform;

engine::Ref<engine::Transform> FitmentNode::EditTransform() {
    // The pivot is parented under scene content during an edit and can be destroyed along with it;
    // the check then makes a new one.
    if (!_editTransform.Alive()) _editTransform = engine::SceneObject::Create("FitmentEditPivot")->GetTransform();
    return _editTransform;
}

void FitmentNode::OnCreate() { _transform = GetTransform(); }

void FitmentNode::StartEdit(float minHeight, float maxHeight) {
    if (_editing) return;
    _editing = true;
    SetOrder(2);
    // Read before the next step overwrites the local position; the pivot needs it to stand where
    // the decoration stood.
    const engine::Vector3 place = _transform->LocalPosition();
    _transform->SetLocalPosition({0, minHeight, 0});
    _sequence = tween::TweenManager::NewSequence();
    // The decoration already stands at minHeight, so the loop begins without a jump. With heights
    // 20 and 40 it rises from 20 to 40 in one second, returns in the next and repeats until
    // killed.
    _sequence.Append(tween::TransformTweens::MoveLocalY(_transform, maxHeight, 1));
    _sequence.Append(tween::TransformTweens::MoveLocalY(_transform, minHeight, 1));
    _sequence.SetLoops(-1);
    auto pivot = EditTransform();
    // The pivot joins the decoration's parent before the decoration joins the pivot; in the other
    // order, Parent() would return the pivot itself.
    pivot->SetParent(_transform->Parent(), true);
    pivot->SetLocalPosition(place);
    _transform->SetParent(pivot, false);
}

void FitmentNode::EndEdit() {
    if (_editing) {
        SetOrder(0);
        // Killed before the decoration is put down, since a running bob would go on writing its
        // local Y.
        _sequence.Kill();
        _sequence = {};
        auto pivot = EditTransform();
        _transform->SetParent(pivot->Parent(), true);
        // Both now share a parent, so the pivot's local position can be copied as it is. A pivot
        // moved to (10, 5, 0) leaves the decoration at (10, 5, 0), whatever height the bob had
        // reached.
        _transform->SetLocalPosition(pivot->LocalPosition());
    }
    _editing = false;
}

void FitmentNode::SetPosition(engine::Vector3 pos) {
    if (_editing) {
        // The bob owns the decoration's local Y during an edit, so a position written there would
        // be overwritten; moving the pivot carries the bob along.
        EditTransform()->SetLocalPosition(pos);
        return;
    }
    // Lets a position be set even before OnCreate has stored the transform.
    if (!_transform.Alive()) _transform = GetTransform();
    _transform->SetLocalPosition(pos);
}

void FitmentNode::Destroy() {
    // The sequence loops without end and would not finish by itself, so it is killed before its
    // transform goes.
    _sequence.Kill();
    _sequence = {};
    engine::Object::Destroy(GetSceneObject());
}

// Checks the whole list before returning, so one missing renderer throws before any order or
// colour has changed.
std::vector<engine::SpriteRenderer*> FitmentTemplate::renderers() const {
    std::vector<engine::SpriteRenderer*> out;
    out.reserve(Renderers.size());
    for (const auto& r : Renderers) {
        if (!r.Alive()) throw engine::NullReferenceException("a renderer of the decoration's Renderers is missing");
        out.push_back(r.Get());
    }
    return out;
}

void FitmentTemplate::SetOrder(int order) {
    for (auto* r : renderers()) r->SetSortingOrder(order);
}

void FitmentTemplate::SetColor(engine::Color color) {
    for (auto* r : renderers()) r->SetColor(color);
}

void FitmentTemplate::OnDestruction() {
    // The pointer is dropped together with the reference, so a second call cannot release it
    // twice.
    if (Request) {
        Request->DecRef();
        Request.reset();
    }
}

void FitmentTemplateTrigger::OnCreate() {
    // The base class stores the transform that moving and editing rely on.
    FitmentTemplate::OnCreate();
    // Presence is recorded once, here; an animation or particle system assigned later is not
    // picked up.
    _hasAnim = triggerAnimation.Alive();
    _hasParticle = triggerParticle.Alive();
    if (_hasAnim) {
        _clipName = triggerAnimation->DefaultClipName();
        _animState = triggerAnimation->FindState(_clipName);
        if (_clipName.empty() || !_animState)
            throw engine::Exception("the decoration's trigger animation has no default clip");
    }
}

// The stored state is a raw pointer owned by the animation, so ownership is confirmed again before
// each use in case the clip has been removed since OnCreate.
engine::AnimationState& FitmentTemplateTrigger::state() const {
    if (!triggerAnimation.Alive() || !_animState || !triggerAnimation->Owns(_animState))
        throw engine::NullReferenceException("the decoration's trigger animation has no default clip");
    return *_animState;
}

void FitmentTemplateTrigger::playTrigger() {
    if (_hasAnim) {
        // Called for its check alone: it throws before the object is activated.
        state();
        triggerAnimation->GetSceneObject()->SetActive(true);
        triggerAnimation->Play(_clipName);
    }
    if (_hasParticle) triggerParticle->Play(true);
}

void FitmentTemplateTrigger::TriggerEnter() {
    // Stays set until TriggerExit, so OnEnabled can start the trigger again after the decoration
    // was switched off and on.
    _isTrigger = true;
    playTrigger();
}

void FitmentTemplateTrigger::TriggerExit() {
    _isTrigger = false;
    if (_hasAnim) {
        engine::AnimationState& s = state();
        // The time is set before sampling, so the pose applied is that of time 0 and not the one
        // where the clip stood.
        s.SetTime(0);
        s.SampleNow();
        s.SetEnabled(false);
        triggerAnimation->GetSceneObject()->SetActive(false);
    }
    if (_hasParticle) triggerParticle->Stop(true, engine::ParticleStopBehaviour::StopEmitting);
}

void FitmentTemplateTrigger::OnEnabled() {
    if (_isTrigger) playTrigger();
}

void FitmentSkeleton::SetOrder(int order) {
    // Looked up on first use, and again if the renderer found earlier has been destroyed.
    if (!_meshRenderer.Alive()) {
        _meshRenderer = GetComponent<engine::MeshRenderer>();
        if (!_meshRenderer.Alive()) throw engine::NullReferenceException("the decoration has no mesh renderer");
    }
    _meshRenderer->SetSortingOrder(order);
}

namespace {
skeleton::SkeletonAnimation& shownSkeleton(const engine::Ref<Tovik::SkeletonLoader>& loader) {
    if (!loader.Alive()) throw engine::NullReferenceException("the decoration has no Loader");
    if (!loader->Skeleton.Alive()) throw engine::NullReferenceException("the decoration's loader has no Skeleton");
    return *loader->Skeleton;
}
}  // namespace

void FitmentSkeleton::SetColor(engine::Color color) {
    auto* skeleton = shownSkeleton(Loader).GetSkeleton();
    if (!skeleton) throw engine::NullReferenceException("the decoration's skeleton has not loaded");
    skeleton->Color = color;
}

// Where SetColor throws for a skeleton that has not loaded, this skips the call; a missing Loader
// or Skeleton throws in both.
void FitmentSkeleton::SetAnimation(const std::string& anim, bool loop) {
    if (auto* state = shownSkeleton(Loader).GetAnimationState()) state->SetAnimation(0, anim, loop);
}

engine::SpriteRenderer& FitmentSprite::renderer() const {
    if (!Loader.Alive()) throw engine::NullReferenceException("the decoration has no Loader");
    if (!Loader->Renderer.Alive()) throw engine::NullReferenceException("the decoration's loader has no Renderer");
    return *Loader->Renderer;
}

void FitmentSprite::SetOrder(int order) { renderer().SetSortingOrder(order); }

void FitmentSprite::SetColor(engine::Color color) { renderer().SetColor(color); }

engine::Ref<engine::Texture2D> FitmentGrid::CreateGrid(int width, int height) {
    if (!render.Alive()) throw engine::NullReferenceException("the grid has no render");
    // Whoever writes raw texel data has to allow for both layouts: one byte per texel in R8, three
    // in RGB24.
    const auto format = engine::SystemInfo::SupportsTextureFormat(engine::TextureFormat::R8)
                            ? engine::TextureFormat::R8
                            : engine::TextureFormat::RGB24;
    auto texture = engine::Object::Make<engine::Texture2D>(width, height, format, false);
    texture->SetFilterMode(engine::FilterMode::Point);
    // The rectangle covers the whole texture, so a 200 x 100 grid shows as 2 x 1 units around the
    // renderer's position.
    render->SetSprite(engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                             {0.5f, 0.5f}, 100));
    return texture;
}

void FitmentShadow::SetCanPut(bool canPut) {
    if (!Render.Alive()) throw engine::NullReferenceException("the shadow has no Render");
    Render->SetSprite(canPut ? Ok : Error);
}

}  // namespace Game

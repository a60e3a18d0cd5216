/*
 * Moves falling leaves and plays clips loaded on demand. A leaf's fall is one tween plus a looping
 * frame animation, both started by Play(). The area animator keeps a request in _pending while it
 * loads and in _assetRequest once its clip plays, and each of these stands for one reference to
 * give back. Load(), EndAnim() and destruction all go through cancelPending(), so a late answer
 * finds nothing to act on.
 */
#include "game/scene/scene_ambience.h"

#include <memory>
#include <utility>

#include "assets/asset_manager.h"
#include "game/scene/transform_tween_ex.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/random.h"
#include "runtime/engine/scene_object.h"

namespace Game {

void Leaflet::OnCreate() { _transform = GetTransform(); }

void Leaflet::Play(const engine::Ref<engine::Transform>& parent, engine::Vector3 position) {
    if (!Animation.Alive()) throw engine::NullReferenceException("the leaf has no Animation");
    if (!Animation->AnimationAsset.Alive())
        throw engine::NullReferenceException("the leaf's Animation has no AnimationAsset");
    // Covers a Play that comes before OnCreate has run.
    if (!_transform.Alive()) _transform = GetTransform();
    _transform->SetParent(parent, true);
    _transform->SetLocalPosition(position);
    // The curve's points are offsets from the start: from (10, 8) with r = 4 and a = -2.5 they are
    // (7, 5.5), (6, c) and (6, 1), with c between 1 and 8.
    const float x = position.x, y = position.y;
    // Drawn in this order, both bounds included.
    const float r = engine::Random::Float(2, 7);
    const float a = engine::Random::Float(-3, -2.5f);
    const float c = engine::Random::Float(y - 7, y);
    const float d = engine::Random::Float(1.5f, 2);
    // The curve runs linear in time by itself.
    auto fall = TransformTweenEx::DoBezier(*_transform, {x - r + 1, y + a}, {x - r, c}, {x - r, y - 7}, d);
    if (OnFinish) fall.SetOnComplete(OnFinish);
    // The last frame never starts a fall; one frame always starts at 0.
    const int frames = static_cast<int>(Animation->AnimationAsset->Frames().size());
    // With 12 frames the start lies between 0 and 10.
    Animation->PlayFrom(true, engine::Random::Int(0, frames > 1 ? frames - 1 : 0));
}

void AreaAnimator::Load(const std::string& assetName, std::function<void(float)> endCallback) {
    // What an earlier Load still holds or waits for is ended first, so nothing of it leaks or plays late.
    EndAnim();
    _animation = GetSceneObject()->AddComponent<engine::LegacyAnimation>();
    auto request = Tovik::AssetManager::LoadAsset(assetName, typeid(engine::AnimationClip), true);
    // Set before the callback is attached, because the callback compares its request with _pending
    // to see whether it is still wanted.
    _pending = request;
    std::weak_ptr<engine::Object> life = weak_from_this();
    _pendingToken = request->AddCompleted([life, endCallback = std::move(endCallback)](const Tovik::AssetRequestPtr& done) {
        auto self = std::static_pointer_cast<AreaAnimator>(life.lock());
        // A destroyed component or a newer load makes this answer stale, and its reference is
        // given back here.
        if (!self || !self->IsAlive() || self->_pending != done) {
            done->DecRef();
            return;
        }
        self->arrived(done, endCallback);
    });
}

void AreaAnimator::arrived(const Tovik::AssetRequestPtr& request, const std::function<void(float)>& endCallback) {
    // Cleared first, so that a later cancelPending() cannot release the reference which this
    // method now settles.
    _pending.reset();
    _pendingToken = 0;
    auto clip = request->Asset().As<engine::AnimationClip>();
    if (!clip.Alive() || !_animation.Alive()) {  // its animation was taken away meanwhile
        request->DecRef();
        return;
    }
    // The reference taken by the load passes to _assetRequest; EndAnim() or destruction gives it
    // back.
    _assetRequest = request;
    const std::string name = clip->Name();
    _animation->AddState(clip, name);
    _animation->Play(name);
    if (endCallback) endCallback(clip->Length());
}

void AreaAnimator::cancelPending() {
    if (!_pending) return;
    // The callback goes before the reference does; otherwise it could still run and give back the
    // same reference again.
    _pending->RemoveCompleted(_pendingToken);
    _pending->DecRef();
    _pending.reset();
    _pendingToken = 0;
}

void AreaAnimator::EndAnim() {
    cancelPending();
    if (_animation.Alive()) _animation->StopAll();
    if (_assetRequest) {
        _assetRequest->DecRef();
        _assetRequest.reset();
    }
}

// Releases what EndAnim() releases but does not touch the animation.
void AreaAnimator::OnDestruction() {
    cancelPending();
    if (_assetRequest) {
        _assetRequest->DecRef();
        _assetRequest.reset();
    }
}

}  // namespace Game

#pragma once

#include <functional>
#include <string>

#include "assets/asset_request.h"
#include "assets/skeleton_loader.h"
#include "presentation/animation/frame_animation.h"
#include "runtime/engine/component.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"

namespace Game {

// A falling leaf: drops 7 units along a random curve, 2 to 7 units to the left, in 1.5 to 2 s, its
// frames looping from a random one, then calls the OnFinish it had when the fall began.
class Leaflet : public engine::Component {
public:
    void Play(const engine::Ref<engine::Transform>& parent, engine::Vector3 position);

    engine::Ref<Tovik::FrameAnimation> Animation;
    std::function<void()> OnFinish;

protected:
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    engine::Ref<engine::Transform> _transform;
};

// A clip loaded by address onto an area of the scene and played. It holds one reference on the
// clip's request from its arrival until EndAnim, the next Load or its own destruction; a load
// ended or replaced before its clip arrived is given back and never plays.
class AreaAnimator : public engine::Component {
public:
    // `endCallback` hears the clip's length in seconds once it plays.
    void Load(const std::string& assetName, std::function<void(float)> endCallback);
    void EndAnim();

    engine::Ref<engine::LegacyAnimation> _animation;
    Tovik::AssetRequestPtr _assetRequest;

protected:
    void OnDestruction() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    void cancelPending();
    void arrived(const Tovik::AssetRequestPtr& request, const std::function<void(float)>& endCallback);

    Tovik::AssetRequestPtr _pending;
    int _pendingToken = 0;
};

// A non-player character's skeleton, for the scripts.
class NPCNode : public engine::Component {
public:
    engine::Ref<Tovik::SkeletonLoader> Skeleton;

protected:
    bool takesFrameCallbacks() const override { return false; }
};

// Anchors of the scene template; nothing here reads them.
class SceneTemplate : public engine::Component {
public:
    engine::Ref<engine::Transform> nodeRoot;
    engine::Ref<engine::Transform> nodeTask;
    engine::Ref<engine::Transform> nodeBubble;

protected:
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "presentation/animation/frame_animation_asset.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/sprite_renderer.h"

namespace Tovik {

class FrameAnimationManager;

enum class WrapModeType : std::int32_t { Positive = 0, Reverse = 1, PingPong = 2 };

// Shows the frames of a frame asset one after another on the sprite renderer of its object. It keeps
// no clock: while playing it holds a slot in a manager, which steps it on the shared tick.
class FrameAnimation : public engine::Behaviour {
public:
    using CompleteEvent = std::function<void(engine::Ref<FrameAnimation>)>;

    engine::Ref<FrameAnimationAsset> AnimationAsset;
    bool AutoPlay = false;
    bool UseGlobalFrame = false;
    bool Loop = false;
    WrapModeType WrapMode = WrapModeType::Positive;
    CompleteEvent OnComplete;

    // Owned by the manager that holds the slot.
    std::int32_t NextFrameIndex = 0;
    std::int32_t TimerIndex = -1;
    std::int32_t NextIndex = -1;
    std::int32_t PrevIndex = -1;

    // The authored component "FrameAnimation".
    static void RegisterAuthoredTypes();

    bool IsPlaying() const { return TimerIndex != -1; }
    void Play(bool loop, WrapModeType wrapModeType = WrapModeType::Positive);
    void Play();
    void PlayFrom(bool loop, std::int32_t frameIndex);
    void SetFrame(std::int32_t frameIndex, bool stopIfPlaying = true);
    void Stop(bool resetToFirstFrame = false);
    void ChangeFrameAnim(engine::Ref<FrameAnimationAsset> animationAsset) { AnimationAsset = std::move(animationAsset); }

    // Advances by `delta` frame steps; the manager's call.
    void FrameUpdate(std::int32_t delta);
    float Speed() const { return AnimationAsset->Speed; }
    std::int32_t FrameInterval() const { return AnimationAsset->FrameInterval; }

    // The playing position, for tests and tools.
    std::int32_t FrameIndex() const { return _frameIndex; }
    const engine::Ref<engine::SpriteRenderer>& Renderer() const { return _spriteRenderer; }
    void SetRenderer(engine::Ref<engine::SpriteRenderer> renderer) { _spriteRenderer = std::move(renderer); }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestruction() override;

private:
    friend class FrameAnimationManager;

    const FrameAnimationAsset& asset() const;
    std::int32_t frameCount() const { return AnimationAsset ? AnimationAsset->FrameCount : 0; }
    std::int32_t clamped(std::int32_t frameIndex) const;
    void showFrame(std::int32_t index);
    void startInManager();
    void raiseComplete();

    std::int32_t _frameIndex = 0;
    bool _isReverse = false;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    // The manager holding the slot and a token of its life: a manager dropped meanwhile is not reached.
    FrameAnimationManager* _manager = nullptr;
    std::weak_ptr<void> _managerLife;
};

}  // namespace Tovik

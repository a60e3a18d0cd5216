#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "presentation/animation/frame_animation.h"
#include "presentation/animation/frame_animation_asset.h"

namespace Tovik {

// The shared clock (60 ticks a second of accumulated frame time) and scheduler of frame animations,
// and the staggered loader of frame data assets. Playing animations sit in a slot table linked into
// the play order by slot numbers, so starts and stops are constant-time and safe inside a handler.
class FrameAnimationManager {
public:
    static constexpr std::int32_t InitialCapacity = 32;
    // Ticks per second of the shared clock.
    static constexpr float TicksPerSecond = 60;

    std::int32_t LoadFrameInterval = 6;
    std::function<void()> OnLoadAllAssets;

    FrameAnimationManager();
    FrameAnimationManager(const FrameAnimationManager&) = delete;
    FrameAnimationManager& operator=(const FrameAnimationManager&) = delete;

    // The single manager, made on first use.
    static const std::shared_ptr<FrameAnimationManager>& Instance();
    // The single manager when it exists, else null; never makes one.
    static FrameAnimationManager* Existing();
    // Forgets the single manager; the next Instance() makes a new one.
    static void Destroy();

    // The loading step, then the animation step; once per frame.
    void Update();
    std::int32_t TotalFrameCount() const { return _totalFrameCount; }

    void StartAnimation(const engine::Ref<FrameAnimation>& frameAnimation);
    void StopAnimation(const engine::Ref<FrameAnimation>& frameAnimation);
    void StopAllAnimations();

    void AddWaitLoaded(const engine::Ref<FrameAnimationAsset>& asset);
    void RemoveWaitLoaded(const engine::Ref<FrameAnimationAsset>& asset) { RemoveWaitLoaded(asset.Get()); }
    void RemoveWaitLoaded(const FrameAnimationAsset* asset);
    bool TryLoadAssets();

    // From the asset: FrameInterval / Speed in 32-bit float, truncated, at least 1.
    static std::int32_t EffectiveInterval(const FrameAnimationAsset& asset);

    // For tests and tools.
    std::size_t SlotCount() const { return _frameAnimations.size(); }
    std::size_t WaitCount() const { return _waitLoadAssets.size(); }
    bool IsLoading() const { return _isLoading; }
    // The playing animations in play order.
    std::vector<engine::Ref<FrameAnimation>> PlayOrder() const;

private:
    void updateLoadAssets();
    void updateAnimations();
    bool owns(const FrameAnimation& animation) const {
        return animation._manager == this && !animation._managerLife.expired() &&
               animation._managerLife.lock() == _life;
    }

    std::int32_t _curLoadFrameInterval = 0;
    std::vector<engine::Ref<FrameAnimationAsset>> _waitLoadAssets;
    bool _isLoading = false;
    std::int32_t _waitLoadIndex = 0;
    std::vector<engine::Ref<FrameAnimation>> _frameAnimations;
    std::vector<std::int32_t> _freeIndices;
    std::int32_t _currentUpdateIndex = -1;
    std::int32_t _headIndex = -1;
    std::int32_t _tailIndex = -1;
    std::int32_t _totalFrameCount = 0;
    float _time = 0;
    // Animations hold a weak copy, so a manager that is gone is never reached through them.
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

}  // namespace Tovik

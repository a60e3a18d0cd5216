/*
 * Keeps frame animations in step with one accumulated clock and starts the loads of waiting frame
 * data some updates apart. Update runs the loading step, then advances the clock and follows links
 * of slot numbers from the head to the tail, stepping the animations that are due. Starting links
 * an animation at the tail, in a freed slot if there is one, and stopping unlinks it and frees its
 * slot. The walk keeps its next slot in a member, so stops made from inside FrameUpdate can
 * correct it. Loading needs AddWaitLoaded first and then TryLoadAssets to open a batch.
 */
#include "presentation/animation/frame_animation_manager.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/time.h"

namespace Tovik {
namespace {

std::shared_ptr<FrameAnimationManager>& instanceSlot() {
    static std::shared_ptr<FrameAnimationManager> instance;
    return instance;
}

// Keeps a scheduled tick within range whatever the interval.
constexpr std::int32_t MaxInterval = 1 << 24;

// Adds in 64 bits and clamps, so a far-off tick stays at the 32-bit limit instead of wrapping to a
// negative one that would be due at once.
std::int32_t saturatedAdd(std::int32_t a, std::int64_t b) {
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

FrameAnimationManager::FrameAnimationManager() {
    _frameAnimations.reserve(InitialCapacity);
    _freeIndices.reserve(InitialCapacity);
}

const std::shared_ptr<FrameAnimationManager>& FrameAnimationManager::Instance() {
    auto& instance = instanceSlot();
    if (!instance) instance = std::make_shared<FrameAnimationManager>();
    return instance;
}

FrameAnimationManager* FrameAnimationManager::Existing() { return instanceSlot().get(); }

// Drops this reference alone: a caller still holding the shared pointer keeps the old manager
// alive beside a new one.
void FrameAnimationManager::Destroy() { instanceSlot().reset(); }

// The result is at least 1 because updateAnimations divides by it. An interval of 2 gives 4 ticks
// at speed 0.5, and 1 tick at speed 3, where the quotient is about 0.67.
std::int32_t FrameAnimationManager::EffectiveInterval(const FrameAnimationAsset& asset) {
    float quotient = static_cast<float>(asset.FrameInterval) / asset.Speed;
    // A speed of 0 or below, or a non-finite quotient, has no meaningful interval: the nearest
    // sound one (1 for nonsense, the cap for a standstill).
    if (std::isnan(quotient) || quotient < 1) return 1;
    // Compared before the cast, since converting a float beyond the integer range is undefined; 2
    // / 0 is infinity and ends here.
    if (quotient >= static_cast<float>(MaxInterval)) return MaxInterval;
    return static_cast<std::int32_t>(quotient);
}

void FrameAnimationManager::Update() {
    updateLoadAssets();
    updateAnimations();
}

void FrameAnimationManager::updateAnimations() {
    _time += engine::Time::FrameTime();
    _totalFrameCount = static_cast<std::int32_t>(_time * TicksPerSecond);
    std::int32_t t = _totalFrameCount;
    _currentUpdateIndex = _headIndex;
    while (_currentUpdateIndex != -1) {
        engine::Ref<FrameAnimation> a = _frameAnimations[static_cast<std::size_t>(_currentUpdateIndex)];
        // The next slot is taken before the step, because the step may stop this animation and
        // free its slot. One started during the walk may still be reached, but its first tick lies
        // ahead of t, so it is skipped.
        _currentUpdateIndex = a.Get()->NextIndex;
        if (t < a.Get()->NextFrameIndex) continue;
        if (!a.Get()->IsAlive() || !a.Get()->AnimationAsset) {
            // Its asset was taken away or destroyed while it played: nothing to step by.
            StopAnimation(a);
            continue;
        }
        // Catches up on a late frame in one step. With NextFrameIndex 10, an interval of 4 and t
        // at 19, e is 9 and k is 2: ticks 10, 14 and 18 have passed, so it advances 3 frames and
        // is next due at 22.
        std::int32_t e = t - a->NextFrameIndex;
        std::int32_t v = EffectiveInterval(*a->AnimationAsset);
        std::int32_t k = e / v;
        // Set before FrameUpdate, so a restart made inside it keeps the tick that StartAnimation
        // chose.
        a->NextFrameIndex = saturatedAdd(a->NextFrameIndex, (static_cast<std::int64_t>(k) + 1) * v);
        a->FrameUpdate(k + 1);
    }
}

void FrameAnimationManager::updateLoadAssets() {
    if (!_isLoading) return;
    _curLoadFrameInterval += 1;
    // The counter starts at 0, so with an interval of 6 the first load comes on the sixth update
    // after TryLoadAssets.
    if (_curLoadFrameInterval < LoadFrameInterval) return;
    if (static_cast<std::size_t>(_waitLoadIndex) < _waitLoadAssets.size()) {
        engine::Ref<FrameAnimationAsset> entry = _waitLoadAssets[static_cast<std::size_t>(_waitLoadIndex)];
        _waitLoadIndex += 1;
        // An entry emptied by RemoveWaitLoaded leaves the counter as it is, so the following entry
        // is tried on the very next update.
        if (entry) {
            _curLoadFrameInterval = 0;
            entry->Load();
        }
    }
    // Checked in the same update that took the last entry, so the handler runs once the loads are
    // started, not once they have finished.
    if (static_cast<std::size_t>(_waitLoadIndex) >= _waitLoadAssets.size()) {
        // The batch is closed before the handler runs, which lets the handler add assets and open
        // a new batch.
        _waitLoadAssets.clear();
        _isLoading = false;
        auto handler = std::move(OnLoadAllAssets);
        OnLoadAllAssets = nullptr;
        if (handler) handler();
        // One-shot: also a value the handler assigned is dropped.
        OnLoadAllAssets = nullptr;
    }
}

// An animation already playing here keeps its place in the play order and has just its next tick
// set anew.
void FrameAnimationManager::StartAnimation(const engine::Ref<FrameAnimation>& frameAnimation) {
    if (frameAnimation.IsNull()) engine::ThrowNullReference();
    FrameAnimation& a = *frameAnimation.Get();
    if (a.TimerIndex != -1 && !owns(a)) {
        // Playing in another manager: leave that one first (or forget a manager that is gone).
        if (a._manager && !a._managerLife.expired()) a._manager->StopAnimation(frameAnimation);
        a.TimerIndex = -1;
    }
    if (a.TimerIndex == -1) {
        std::int32_t slot;
        if (!_freeIndices.empty()) {
            slot = _freeIndices.back();
            _freeIndices.pop_back();
            _frameAnimations[static_cast<std::size_t>(slot)] = frameAnimation;
        } else {
            slot = static_cast<std::int32_t>(_frameAnimations.size());
            _frameAnimations.push_back(frameAnimation);
        }
        a.TimerIndex = slot;
        a.NextIndex = -1;
        a.PrevIndex = _tailIndex;
        a._manager = this;
        a._managerLife = _life;
        if (_headIndex == -1) _headIndex = slot;
        if (_tailIndex >= 0) _frameAnimations[static_cast<std::size_t>(_tailIndex)]->NextIndex = slot;
        _tailIndex = slot;
    }
    std::int32_t interval = a.AnimationAsset ? EffectiveInterval(*a.AnimationAsset) : 1;
    // The first step comes one interval from now: started at tick 100 with an interval of 4, it is
    // due at 104.
    a.NextFrameIndex = saturatedAdd(_totalFrameCount, interval);
}

void FrameAnimationManager::StopAnimation(const engine::Ref<FrameAnimation>& frameAnimation) {
    engine::Ref<FrameAnimation> keep = frameAnimation;  // the argument may be the slot's own entry
    FrameAnimation& a = *keep.Get();
    // Stopping an animation that is idle or belongs to another manager does nothing.
    if (a.TimerIndex < 0 || !owns(a)) return;
    std::int32_t slot = a.TimerIndex;
    _frameAnimations[static_cast<std::size_t>(slot)].Reset();
    _freeIndices.push_back(slot);
    a.TimerIndex = -1;
    a._manager = nullptr;
    a._managerLife.reset();
    if (a.PrevIndex >= 0) _frameAnimations[static_cast<std::size_t>(a.PrevIndex)]->NextIndex = a.NextIndex;
    else _headIndex = a.NextIndex;
    if (a.NextIndex >= 0) _frameAnimations[static_cast<std::size_t>(a.NextIndex)]->PrevIndex = a.PrevIndex;
    else _tailIndex = a.PrevIndex;
    // If the walk was about to visit this slot, it moves on to the successor; otherwise it would
    // land on an emptied slot.
    if (_currentUpdateIndex == slot) _currentUpdateIndex = a.NextIndex;
}

// Unlinks the playing animations and also sets the clock back to 0, which is sound because none is
// left holding a tick of the old time. The list of waiting assets is untouched.
void FrameAnimationManager::StopAllAnimations() {
    for (std::int32_t slot = _headIndex; slot != -1;) {
        FrameAnimation& a = *_frameAnimations[static_cast<std::size_t>(slot)].Get();
        slot = a.NextIndex;
        a.PrevIndex = -1;
        a.TimerIndex = -1;
        a.NextIndex = -1;
        a._manager = nullptr;
        a._managerLife.reset();
    }
    _frameAnimations.clear();
    _freeIndices.clear();
    // Clearing the walk's index ends an update in progress when this is called from inside
    // FrameUpdate.
    _headIndex = _tailIndex = _currentUpdateIndex = -1;
    _totalFrameCount = 0;
    _time = 0;
}

void FrameAnimationManager::AddWaitLoaded(const engine::Ref<FrameAnimationAsset>& asset) {
    if (asset.IsNull()) return;
    if (std::find(_waitLoadAssets.begin(), _waitLoadAssets.end(), asset) != _waitLoadAssets.end()) return;
    // An asset added while a batch runs joins that batch, since the loading step compares its
    // index with the current size.
    _waitLoadAssets.push_back(asset);
}

void FrameAnimationManager::RemoveWaitLoaded(const FrameAnimationAsset* asset) {
    if (!asset) return;
    for (auto& entry : _waitLoadAssets)
        if (entry.Get() == asset) {
            // Emptied rather than erased, so the later entries keep their positions and
            // _waitLoadIndex stays right during a batch.
            entry.Reset();
            return;
        }
}

bool FrameAnimationManager::TryLoadAssets() {
    if (_isLoading || _waitLoadAssets.empty()) return false;
    _waitLoadIndex = 0;
    _curLoadFrameInterval = 0;
    _isLoading = true;
    return true;
}

std::vector<engine::Ref<FrameAnimation>> FrameAnimationManager::PlayOrder() const {
    std::vector<engine::Ref<FrameAnimation>> order;
    // Follows the links and not the slot numbers, as a late start can sit in a low, reused slot.
    for (std::int32_t slot = _headIndex; slot != -1; slot = _frameAnimations[static_cast<std::size_t>(slot)]->NextIndex)
        order.push_back(_frameAnimations[static_cast<std::size_t>(slot)]);
    return order;
}

}  // namespace Tovik

/*
 * Plays a frame asset by keeping a frame index and a direction and setting the matching sprite
 * whenever the index moves. Play and PlayFrom first take a slot in the manager, then set and show
 * the starting frame; after that FrameUpdate moves the index until Stop gives the slot back.
 * TimerIndex is the mark of playing, with -1 for no slot.
 */
#include "presentation/animation/frame_animation.h"

#include "presentation/animation/frame_animation_manager.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"

namespace Tovik {

void FrameAnimation::RegisterAuthoredTypes() {
    // The static's initialiser registers the types once, however often this is called.
    static const bool registered = [] {
        FrameAnimationAsset::RegisterAuthoredTypes();
        engine::AuthoredData::Component<FrameAnimation>("FrameAnimation")
            .Field("AnimationAsset", &FrameAnimation::AnimationAsset)
            .Field("AutoPlay", &FrameAnimation::AutoPlay)
            .Field("UseGlobalFrame", &FrameAnimation::UseGlobalFrame)
            .Field("Loop", &FrameAnimation::Loop)
            .Field("WrapMode", &FrameAnimation::WrapMode)
            .Field("_spriteRenderer", &FrameAnimation::SetRenderer);
        return true;
    }();
    (void)registered;
}

const FrameAnimationAsset& FrameAnimation::asset() const {
    if (!AnimationAsset) throw engine::NullReferenceException("the frame animation has no AnimationAsset");
    return *AnimationAsset;
}

// With 5 frames, 9 becomes 4 and -2 becomes 0. With no frames, 0 and above become -1, which
// showFrame answers by clearing the sprite.
std::int32_t FrameAnimation::clamped(std::int32_t frameIndex) const {
    if (frameIndex < 0) return 0;
    std::int32_t n = frameCount();
    return frameIndex >= n ? n - 1 : frameIndex;
}

void FrameAnimation::showFrame(std::int32_t index) {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_spriteRenderer) return;
    const FrameAnimationAsset* current = AnimationAsset ? AnimationAsset.Get() : nullptr;
    // The index must fit both FrameCount and the list itself, since the count is stored
    // separately. Anything else clears the sprite instead of leaving an old frame on screen.
    if (current && current->FrameCount != 0 && index >= 0 && index < current->FrameCount &&
        static_cast<std::size_t>(index) < current->Frames().size())
        _spriteRenderer->SetSprite(current->Frames()[static_cast<std::size_t>(index)]);
    else
        _spriteRenderer->SetSprite(nullptr);
}

void FrameAnimation::startInManager() {
    // Refused before joining: an animation without an asset in the play order would be reached by
    // every later update.
    asset();
    FrameAnimationManager::Instance()->StartAnimation(engine::Ref<FrameAnimation>(this));
}

void FrameAnimation::Play(bool loop, WrapModeType wrapModeType) {
    startInManager();
    Loop = loop;
    WrapMode = wrapModeType;
    _isReverse = wrapModeType == WrapModeType::Reverse;
    std::int32_t n = AnimationAsset->FrameCount;
    // An asset still without frames has joined the play order by now; only the starting frame is
    // skipped, which also keeps the remainder below from dividing by zero.
    if (n == 0) return;
    std::int32_t t = FrameAnimationManager::Instance()->TotalFrameCount();
    // The second remainder brings a negative count into range: with n = 5, t = 8 gives 3 and t =
    // -3 gives 2. Reverse play counts from the other end, so 3 becomes 1. Animations of equal
    // length that use the global frame thus start in step.
    std::int32_t global = ((t % n) + n) % n;
    if (wrapModeType == WrapModeType::Reverse) _frameIndex = UseGlobalFrame ? n - 1 - global : n - 1;
    else _frameIndex = UseGlobalFrame ? global : 0;
    showFrame(_frameIndex);
}

// The asset's Loop is used and overwrites the component's; WrapMode stays as set.
void FrameAnimation::Play() { Play(asset().Loop, WrapMode); }

void FrameAnimation::PlayFrom(bool loop, std::int32_t frameIndex) {
    startInManager();
    Loop = loop;
    _isReverse = WrapMode == WrapModeType::Reverse;
    _frameIndex = clamped(frameIndex);
    showFrame(_frameIndex);
}

// Changes only the picture, not _frameIndex: an animation left playing goes on from its old
// position at the next update.
void FrameAnimation::SetFrame(std::int32_t frameIndex, bool stopIfPlaying) {
    asset();
    if (stopIfPlaying && IsPlaying()) Stop(false);
    showFrame(clamped(frameIndex));
}

void FrameAnimation::Stop(bool resetToFirstFrame) {
    // Without a slot nothing happens, and resetToFirstFrame is ignored too.
    if (!IsPlaying()) return;
    if (_manager && !_managerLife.expired()) _manager->StopAnimation(engine::Ref<FrameAnimation>(this));
    else TimerIndex = -1;  // its manager was dropped: nothing to unlink
    if (resetToFirstFrame && frameCount() >= 1) showFrame(0);
}

void FrameAnimation::raiseComplete() {
    if (OnComplete) {
        auto handler = OnComplete;  // the handler may replace itself
        handler(engine::Ref<FrameAnimation>(this));
    }
}

void FrameAnimation::FrameUpdate(std::int32_t delta) {
    std::int32_t n = frameCount();
    std::int32_t p = _frameIndex;
    bool pingPong = WrapMode == WrapModeType::PingPong;
    if (!_isReverse) {
        // Added in 64 bits, so a large delta cannot overflow. With n = 5 and p = 3, a delta of 1
        // shows frame 4, while 2 gives 5 and falls through to the end handling. Steps past the end
        // are not carried over.
        std::int64_t q = static_cast<std::int64_t>(p) + delta;
        if (q < n) {
            _frameIndex = static_cast<std::int32_t>(q);
            showFrame(_frameIndex);
            return;
        }
        if (!Loop) {
            _frameIndex = p;
            Stop(false);
        } else if (pingPong) {
            // Turns back at the frame before the last, so the end frame is not shown twice in a
            // row: 5 frames give 3, and one or two give 0.
            _frameIndex = n - 2 > 0 ? n - 2 : 0;
            _isReverse = true;
            showFrame(_frameIndex);
        } else {
            _frameIndex = 0;
            showFrame(0);
        }
    } else {
        std::int64_t q = static_cast<std::int64_t>(p) - delta;
        if (q >= 0) {
            _frameIndex = static_cast<std::int32_t>(q);
            showFrame(_frameIndex);
            return;
        }
        if (!Loop) {
            _frameIndex = 0;
            Stop(false);
        } else if (pingPong) {
            // The same turn at the front: frame 1 follows frame 0, unless there is only one frame.
            _frameIndex = n >= 2 ? 1 : 0;
            _isReverse = false;
            showFrame(_frameIndex);
        } else {
            _frameIndex = n - 1;
            showFrame(_frameIndex);
        }
    }
    // Reached only when an end was passed, so a looping animation reports every wrap and ping-pong
    // both turns. It comes last so that a handler may call Play without its new state being
    // overwritten here.
    raiseComplete();
}

void FrameAnimation::OnCreate() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void FrameAnimation::OnEnabled() {
    // The asset is tested first because Play would throw without one.
    if (AutoPlay && AnimationAsset) Play();
}

// Enabling the object again starts playback afresh, and only with AutoPlay; the old position is
// not resumed.
void FrameAnimation::OnDisabled() { Stop(false); }

void FrameAnimation::OnDestruction() { Stop(false); }

}  // namespace Tovik

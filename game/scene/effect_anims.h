#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/component.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"

namespace Game {

// Replays one named clip of a pooled effect from its start.
class EffectAnim : public engine::Component {
public:
    std::string defaultAnim;
    engine::Ref<engine::LegacyAnimation> Animation;

    void Play();
    void Stop();

protected:
    bool takesFrameCallbacks() const override { return false; }
};

// Plays the default clip and tells the owning script when the clip's end event arrives.
class EffectAnimEndRecycle : public engine::Component {
public:
    engine::Ref<engine::LegacyAnimation> Animation;
    std::function<void()> OnAnimEnd;

    void Play();
    // The clip's end event.
    void OnAnimComplete();

protected:
    bool takesFrameCallbacks() const override { return false; }
};

// A pooled clip effect that reports how its play ended: 0 when the clip completed or the effect was
// stopped, 1 when it was switched off (object deactivated or destroyed) while playing. `poolId` is
// the scripts' own.
class EffectAnimHandlerRecycle : public engine::Behaviour {
public:
    static constexpr std::int32_t Completed = 0;
    static constexpr std::int32_t Disabled = 1;

    engine::Ref<engine::LegacyAnimation> Animation;
    std::function<void(std::int32_t)> OnAnimEnd;
    std::int32_t poolId = 0;

    virtual void Play();
    // Reports 0 whether or not it was playing; its own deactivation reports nothing.
    virtual void Stop();
    // The clip's end event: reports 0 and leaves the object active.
    void OnAnimComplete();

    bool IsPlay() const { return _isPlay; }

protected:
    void OnDisabled() override;
    bool takesFrameCallbacks() const override { return false; }
    void report(std::int32_t reason);
    engine::LegacyAnimation& animation() const;

private:
    bool _isPlay = false;
};

// Plays clips by name in the stop-same-layer mode.
class SpecialEffect : public engine::Component {
public:
    engine::Ref<engine::LegacyAnimation> Animation;

    void PlayAnimation(const std::string& name);

protected:
    bool takesFrameCallbacks() const override { return false; }
};

void RegisterEffectAnimAuthoredTypes();

}  // namespace Game

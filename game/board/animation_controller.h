#pragma once

#include <string>
#include <vector>

#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/ref.h"

namespace Game {

// The looping clip states of one item that must survive the item being hidden and shown: each is
// remembered when first played, and Resume starts them all again at the engine's clock so that every
// item's loop runs in step.
class AnimationController {
public:
    explicit AnimationController(engine::Ref<engine::LegacyAnimation> anim);

    // Remembers the state (once) and starts it. A null state is refused before it is remembered.
    void Play(engine::AnimationState* state, bool forceReplay, bool useGlobalTime);
    // Forgets and stops a remembered state, showing its first frame; others are left alone.
    void Stop(engine::AnimationState* state);
    // The first remembered state of that name, as Stop does.
    void StopByName(const std::string& anim);
    // Every remembered state again, in order, at the engine's clock.
    void Resume();
    // Forgets every state without stopping its clip.
    void Reset();

    // The remembered states that still exist, in order.
    std::vector<engine::AnimationState*> States() const;

private:
    // A state with the component that owns it, so one removed by content is never touched.
    struct Entry {
        engine::Ref<engine::LegacyAnimation> owner;
        engine::AnimationState* state;
        bool live() const { return owner.Alive() && owner->Owns(state); }
    };

    engine::LegacyAnimation& animation() const;
    std::vector<Entry>::iterator find(const engine::AnimationState* state);
    void stop(std::vector<Entry>::iterator it);

    std::vector<Entry> _states;
    engine::Ref<engine::LegacyAnimation> _animation;
};

}  // namespace Game

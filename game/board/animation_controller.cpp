/*
 * Keeps a registry of clip states in the order they were added, so that they can all be started
 * again later. Play adds a state and starts it, the stop methods remove it before stopping it, and
 * Resume replays whatever is left. States can vanish while remembered, so an entry is checked with
 * live() before its state pointer is dereferenced.
 */
#include "game/board/animation_controller.h"

#include <algorithm>

#include "presentation/extensions/animation_extensions.h"
#include "runtime/engine/exception.h"

namespace Game {

using Tovik::AnimationExtensions;

AnimationController::AnimationController(engine::Ref<engine::LegacyAnimation> anim) : _animation(std::move(anim)) {}

engine::LegacyAnimation& AnimationController::animation() const {
    if (_animation.IsNull()) throw engine::NullReferenceException("the animation controller has no animation");
    return *_animation;
}

// Compares addresses without reading the state, so entries whose state is gone can be searched
// too.
std::vector<AnimationController::Entry>::iterator AnimationController::find(const engine::AnimationState* state) {
    return std::ranges::find_if(_states, [state](const Entry& e) { return e.state == state; });
}

void AnimationController::Play(engine::AnimationState* state, bool forceReplay, bool useGlobalTime) {
    // Refused before it is remembered: a remembered null would break every later Resume.
    if (!state) throw engine::NullReferenceException("null passed where a clip state is required");
    engine::LegacyAnimation& anim = animation();
    auto it = find(state);
    if (it != _states.end() && !it->live()) {  // a new state where a removed one was
        _states.erase(it);
        it = _states.end();
    }
    // The entry is added before playback starts, and a state already listed keeps its place.
    if (it == _states.end())
        _states.push_back({engine::Ref<engine::LegacyAnimation>(&state->Owner()), state});
    AnimationExtensions::PlayState(anim, *state, forceReplay, useGlobalTime);
}

// Copies the entry first because erase invalidates the iterator; a dead entry is just dropped.
void AnimationController::stop(std::vector<Entry>::iterator it) {
    Entry entry = *it;
    _states.erase(it);
    if (entry.live()) AnimationExtensions::StopState(animation(), *entry.state);
}

void AnimationController::Stop(engine::AnimationState* state) {
    if (!state) return;
    if (auto it = find(state); it != _states.end()) stop(it);
}

// Returns straight after the first match, since stop erases from the vector being walked.
void AnimationController::StopByName(const std::string& anim) {
    for (auto it = _states.begin(); it != _states.end(); ++it)
        if (it->live() && it->state->Name() == anim) return stop(it);
}

void AnimationController::Resume() {
    std::erase_if(_states, [](const Entry& e) { return !e.live(); });
    if (_states.empty()) return;
    engine::LegacyAnimation& anim = animation();
    // A copy: a clip event may change the registry while it is replayed.
    const std::vector<Entry> states = _states;
    // Checked again per entry, because a replay earlier in the loop may have removed a later
    // state.
    for (const Entry& e : states)
        if (e.live()) AnimationExtensions::PlayState(anim, *e.state, true, true);
}

void AnimationController::Reset() { _states.clear(); }

std::vector<engine::AnimationState*> AnimationController::States() const {
    std::vector<engine::AnimationState*> out;
    for (const Entry& e : _states)
        if (e.live()) out.push_back(e.state);
    return out;
}

}  // namespace Game

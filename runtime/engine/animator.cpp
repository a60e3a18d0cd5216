/*
 * Plays animation clips on a scene object from layered lists of states. The controller owns the
 * states and finds them by name hash; the animator keeps one Playback per layer, holding a state
 * index and a normalized time. SetController builds these playbacks, Play redirects one of them,
 * and Advance moves their time and samples the clips each frame. Layers added to a controller
 * later get no playback until SetController runs again.
 */
#include "runtime/engine/animator.h"

#include <stdexcept>

#include "runtime/engine/log.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"

namespace engine {

int AnimatorController::AddLayer(std::string name) {
    _layers.push_back(Layer{std::move(name), {}});
    return LayerCount() - 1;
}

void AnimatorController::AddState(int layer, std::string name, Ref<AnimationClip> clip, float speed) {
    if (layer < 0 || layer >= LayerCount()) throw Exception("animator controller has no layer " + std::to_string(layer));
    auto& states = _layers[static_cast<std::size_t>(layer)].States;
    // Taken before the next line moves the name away.
    std::int32_t hash = Animator::NameHash(name);
    State state{std::move(name), hash, std::move(clip), speed};
    int at = FindState(layer, hash);
    // Replacing in place keeps the indices of the layer's states, which playbacks hold, unchanged.
    if (at >= 0) states[static_cast<std::size_t>(at)] = std::move(state);
    else states.push_back(std::move(state));
}

const AnimatorController::Layer& AnimatorController::GetLayer(int layer) const {
    if (layer < 0 || layer >= LayerCount()) throw Exception("animator controller has no layer " + std::to_string(layer));
    return _layers[static_cast<std::size_t>(layer)];
}

int AnimatorController::FindState(int layer, std::int32_t nameHash) const {
    // GetLayer raises for a bad layer, so -1 can only mean that the layer lacks the state.
    const auto& states = GetLayer(layer).States;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].NameHash == nameHash) return static_cast<int>(i);
    return -1;
}

std::int32_t Animator::NameHash(std::string_view name) {
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on; signed overflow would be
    // undefined.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

void Animator::SetController(Ref<AnimatorController> controller) {
    _controller = std::move(controller);
    // Cleared before the null check, so removing the controller also drops its playbacks.
    _layers.clear();
    if (_controller.IsNull()) return;
    for (int l = 0; l < _controller->LayerCount(); ++l) {
        const auto& states = _controller->GetLayer(l).States;
        // A layer without states still gets an entry, with State -1, so that indices here match
        // the controller's layers.
        Playback p;
        if (!states.empty()) {
            p.State = 0;
            p.StateHash = states.front().NameHash;
        }
        _layers.push_back(p);
    }
}

bool Animator::Play(std::string_view name, int layer, std::optional<float> normalizedTime) {
    return play(NameHash(name), layer, normalizedTime, name);
}

bool Animator::Play(std::int32_t nameHash, int layer, std::optional<float> normalizedTime) {
    return play(nameHash, layer, normalizedTime, {});
}

bool Animator::play(std::int32_t nameHash, int layer, std::optional<float> normalizedTime, std::string_view shownName) {
    CheckAlive();
    int state = -1;
    if (_controller.Alive()) {
        if (layer < 0) {
            // Stops at the first layer that has the state and stores its index in `layer`, which
            // picks the playback below.
            for (int l = 0; l < LayerCount() && state < 0; ++l)
                if ((state = _controller->FindState(l, nameHash)) >= 0) layer = l;
        } else if (layer < LayerCount()) {
            state = _controller->FindState(layer, nameHash);
        }
    }
    if (state < 0) {
        std::string shown = shownName.empty() ? "with hash " + std::to_string(nameHash) : "'" + std::string(shownName) + "'";
        Log::Warning("no animator state " + shown + " to play on " + Name(), this);
        return false;
    }
    Playback& p = _layers[static_cast<std::size_t>(layer)];
    // Compared before State is overwritten. Without a given time, replaying the current state at
    // 0.4 leaves it at 0.4, while another state starts from 0.
    bool current = p.State == state;
    p.State = state;
    p.StateHash = nameHash;
    if (normalizedTime) p.NormalizedTime = *normalizedTime;
    else if (!current) p.NormalizedTime = 0;
    return true;
}

const Animator::Playback& Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) throw Exception("animator has no layer " + std::to_string(layer));
    return _layers[static_cast<std::size_t>(layer)];
}

bool Animator::IsInState(int layer, std::string_view name) const {
    const Playback& p = CurrentState(layer);
    // The index test keeps a layer without a state, whose hash is 0, from matching a name that
    // hashes to 0.
    return p.State >= 0 && p.StateHash == NameHash(name);
}

void Animator::Advance(float seconds) {
    Ref<SceneObject> target = GetSceneObject();
    if (target.IsNull() || !_controller.Alive()) return;
    for (int l = 0; l < LayerCount(); ++l) {
        Playback& p = _layers[static_cast<std::size_t>(l)];
        if (p.State < 0) continue;
        const auto& state = _controller->GetLayer(l).States[static_cast<std::size_t>(p.State)];
        if (!state.Clip.Alive()) continue;
        float length = state.Clip->Length();
        // With 0.5 seconds, speed 1, state speed 2 and a 4 second clip this adds 0.25. The time is
        // not wrapped here, so 1.25 samples that clip at 5 seconds. The check avoids dividing by
        // zero.
        if (length > 0) p.NormalizedTime += seconds * _speed * state.Speed / length;
        state.Clip->Sample(*target, p.NormalizedTime * length);
    }
}

void Animator::OnFrame() { Advance(Time::FrameTime()); }

}  // namespace engine

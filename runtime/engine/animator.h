#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/object.h"

namespace engine {

// The states of a state-machine animator, by layer. Each layer starts in its first state.
class AnimatorController : public Object {
public:
    struct State {
        std::string Name;
        std::int32_t NameHash = 0;
        Ref<AnimationClip> Clip;
        float Speed = 1;
    };
    struct Layer {
        std::string Name;
        std::vector<State> States;
    };

    explicit AnimatorController(std::string name = "AnimatorController") : Object(std::move(name)) {}

    // Returns the new layer's index.
    int AddLayer(std::string name);
    // Adds a state to a layer (replacing one of the same name); raises for a layer out of range.
    void AddState(int layer, std::string name, Ref<AnimationClip> clip, float speed = 1);

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    const Layer& GetLayer(int layer) const;
    // Index of the state with that name hash in the layer, or -1.
    int FindState(int layer, std::int32_t nameHash) const;

private:
    std::vector<Layer> _layers;
};

// The state-machine animator component: one current state per layer of its controller, advanced
// once per frame while enabled; each step applies the current states' poses, lower layers first.
class Animator : public Behaviour {
public:
    // The 32-bit hash under which states are found (FNV-1a of the name's bytes).
    static std::int32_t NameHash(std::string_view name);

    struct Playback {
        int State = -1;  // index in the layer, -1 for none
        std::int32_t StateHash = 0;
        float NormalizedTime = 0;
    };

    Animator() = default;

    const Ref<AnimatorController>& Controller() const { return _controller; }
    // Every layer goes to its first state at normalized time 0.
    void SetController(Ref<AnimatorController> controller);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Makes a state current on `layer` (-1: the first layer that has it). With a normalized time the
    // state starts there, even when it is current already; without one a current state goes on and
    // another starts from 0. The pose follows at the next step. False, with a warning, when no
    // layer has such a state.
    bool Play(std::string_view name, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    bool Play(std::int32_t nameHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Raises for a layer out of range.
    const Playback& CurrentState(int layer) const;
    // True when the layer's current state has that name.
    bool IsInState(int layer, std::string_view name) const;

    // One step: current states advance by seconds × speed × their state's speed over their clip's
    // length, then their poses are applied. A looping clip wraps; any other holds its end pose.
    void Advance(float seconds);

protected:
    void OnFrame() override;

private:
    bool play(std::int32_t nameHash, int layer, std::optional<float> normalizedTime, std::string_view shownName);

    Ref<AnimatorController> _controller;
    std::vector<Playback> _layers;
    float _speed = 1;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/object.h"

namespace engine {

class SceneObject;

// One animated value of a clip's transform channels.
enum class ClipChannel : int {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
};

// How a clip's time maps past its end.
enum class ClipWrap : int { Once = 0, Loop = 1, ClampForever = 2 };

struct Keyframe {
    float Time = 0;
    float Value = 0;
};

// Keyframes in time order, linear between them and held flat outside them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Keeps the keys sorted; a key at an existing time replaces it.
    void AddKey(float time, float value);
    float Evaluate(float time) const;
    float EndTime() const { return _keys.empty() ? 0.f : _keys.back().Time; }
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

// Curves on the transforms of a scene object and its descendants. Sampling applies the pose at a
// time at once; the clip keeps no playback state.
class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string name = "AnimationClip") : Object(std::move(name)) {}

    // `path` names a descendant as in Transform::Descendant; empty for the object itself.
    void SetCurve(std::string path, ClipChannel channel, AnimationCurve curve);
    // The last key time of any curve.
    float Length() const;
    ClipWrap Wrap() const { return _wrap; }
    void SetWrap(ClipWrap wrap) { _wrap = wrap; }

    // Time as the wrap mode sees it: looped into [0, length), or clamped to [0, length].
    float WrappedTime(float time) const;
    // Applies the pose at `time` (wrapped) to `target`; curves whose path is missing are skipped.
    void Sample(SceneObject& target, float time) const;

private:
    struct Binding {
        std::string Path;
        ClipChannel Channel;
        AnimationCurve Curve;
    };
    std::vector<Binding> _bindings;
    ClipWrap _wrap = ClipWrap::Once;
};

class LegacyAnimation;

// A named clip of a legacy animation component with its own playback: time, speed, layer.
class AnimationState {
public:
    const std::string& Name() const { return _name; }
    const Ref<AnimationClip>& Clip() const { return _clip; }
    LegacyAnimation& Owner() const { return *_owner; }

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // Time over the clip's length; 0 for an empty clip.
    float NormalizedTime() const;
    void SetNormalizedTime(float normalized);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Playing a state stops the others of its layer; higher layers are applied over lower ones.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    bool Playing() const { return _playing; }
    float Length() const;

    // Applies the clip's pose at the state's time to the owner's scene object.
    void SampleNow() const;

private:
    friend class LegacyAnimation;
    AnimationState(LegacyAnimation& owner, std::string name, Ref<AnimationClip> clip, int layer)
        : _owner(&owner), _name(std::move(name)), _clip(std::move(clip)), _layer(layer) {}

    LegacyAnimation* _owner;
    std::string _name;
    Ref<AnimationClip> _clip;
    float _time = 0;
    float _speed = 1;
    int _layer = 0;
    bool _playing = false;
};

// The legacy clip-animation component: named states over clips, played by name and advanced once
// per frame while enabled; each frame's step applies the poses of the playing states.
class LegacyAnimation : public Behaviour {
public:
    LegacyAnimation() = default;

    // A new state over `clip`, named after the clip unless a name is given; replaces a state of the
    // same name. The reference stays valid until the state is removed or the component is gone.
    AnimationState& AddState(Ref<AnimationClip> clip, std::string name = {}, int layer = 0);
    void RemoveState(std::string_view name);
    // Null when the component has no state of that name.
    AnimationState* FindState(std::string_view name) const;
    std::vector<AnimationState*> States() const;

    // Starts the named state and stops the others of its layer; a state already playing goes on from
    // its time. False, with a warning, when there is no such state.
    bool Play(std::string_view name);
    // Stops the named state and rewinds it to 0; the pose stays as it is.
    void Stop(std::string_view name);
    void StopAll();
    bool IsPlaying(std::string_view name) const;
    bool AnyPlaying() const;

    // One animation step: playing states advance by seconds × speed, then their poses are applied,
    // lower layers first. A state that runs past the end of a clip played once shows the end pose
    // and stops.
    void Advance(float seconds);

protected:
    void OnFrame() override;

private:
    void stop(AnimationState& state);

    std::vector<std::unique_ptr<AnimationState>> _states;
};

}  // namespace engine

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

// A call of a component operation by name (see Operations) when a clip's playback passes a time.
struct AnimationEvent {
    float Time = 0;
    std::string Operation;
};

// Curves on the transforms of a scene object and its descendants, and events. Sampling applies the
// pose at a time at once; the clip keeps no playback state.
class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string name = "AnimationClip") : Object(std::move(name)) {}

    // `path` names a descendant as in Transform::Descendant; empty for the object itself.
    void SetCurve(std::string path, ClipChannel channel, AnimationCurve curve);
    // Kept in time order; events at one time in the order they were added.
    void AddEvent(float time, std::string operation);
    const std::vector<AnimationEvent>& Events() const { return _events; }
    // The last key time of any curve or the last event time, whichever is later.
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
    std::vector<AnimationEvent> _events;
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
    // Playback from a time that was set passes the events at that very time.
    void SetTime(float seconds);
    // Time over the clip's length; 0 for an empty clip.
    float NormalizedTime() const;
    void SetNormalizedTime(float normalized);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Playing a state stops the others of its layer; higher layers are applied over lower ones.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    bool Playing() const { return _playing; }
    // A state that is switched on plays: it advances and applies its pose. Switching it off pauses
    // it at its time, without rewinding; Play switches it on again.
    bool Enabled() const { return _playing; }
    void SetEnabled(bool enabled);
    float Length() const;

    // Applies the clip's pose at the state's time to the owner's scene object.
    void SampleNow() const;

private:
    friend class LegacyAnimation;
    AnimationState(LegacyAnimation& owner, std::string name, Ref<AnimationClip> clip, int layer, int id)
        : _owner(&owner), _name(std::move(name)), _clip(std::move(clip)), _layer(layer), _id(id) {}
    // Marks a change of playback, so events gathered before it are not delivered.
    void changed() { ++_generation; }

    LegacyAnimation* _owner;
    std::string _name;
    Ref<AnimationClip> _clip;
    float _time = 0;
    float _speed = 1;
    int _layer = 0;
    bool _playing = false;
    int _id;
    int _generation = 0;
    bool _fromSetTime = true;  // the next step passes events at the start time too
};

// The legacy clip-animation component: named states over clips, played by name and advanced once
// per frame while enabled; each frame's step applies the poses of the playing states, then calls
// the operations of the events their playback passed on the components of the object.
class LegacyAnimation : public Behaviour {
public:
    LegacyAnimation() = default;

    // The clip that Play() plays; setting one adds a state for it (under its name) unless a state of
    // that name exists. Its name is empty without a default clip.
    const Ref<AnimationClip>& DefaultClip() const { return _defaultClip; }
    void SetDefaultClip(Ref<AnimationClip> clip);
    std::string DefaultClipName() const;
    // States for every clip, under their names (content sets them).
    void SetClips(const std::vector<Ref<AnimationClip>>& clips);

    // A new state over `clip`, named after the clip unless a name is given; replaces a state of the
    // same name. The state's memory lasts as long as the component's, removed or not.
    AnimationState& AddState(Ref<AnimationClip> clip, std::string name = {}, int layer = 0);
    void RemoveState(std::string_view name);
    // Null when the component has no state of that name.
    AnimationState* FindState(std::string_view name) const;
    std::vector<AnimationState*> States() const;
    // Whether `state` is one of this component's states now (a removed or replaced one is not).
    bool Owns(const AnimationState* state) const;

    // Starts the named state and stops the others of its layer; a state already playing goes on from
    // its time. False, with a warning, when there is no such state.
    bool Play(std::string_view name);
    // Plays the default clip's state; false, with a warning, without a default clip.
    bool Play();
    // Plays the named state once every playing state has finished (at once when none plays); it
    // then stops the others of its layer as Play does. Queued states start one after another, in
    // the order they were queued. False, with a warning, when there is no such state.
    bool PlayQueued(std::string_view name);
    // Stops the named state and rewinds it to 0, and drops it from the queue; the pose stays as it is.
    void Stop(std::string_view name);
    // Stops every state and empties the queue.
    void StopAll();
    bool IsPlaying(std::string_view name) const;
    bool AnyPlaying() const;

    // One animation step: playing states advance by seconds × speed, then their poses are applied,
    // lower layers first. A state that runs past the end of a clip played once shows the end pose
    // and stops. Then the events passed are called: those of a looping clip on every loop, the end
    // event of a clip played once with its last step. An event whose state was restarted, stopped
    // or removed by an earlier one is dropped, and so is the rest once the component is disabled
    // or destroyed. Last, a queued state starts when nothing plays any more.
    void Advance(float seconds);

protected:
    void OnFrame() override;

private:
    struct PendingEvent {
        int state;
        int generation;
        const AnimationState* source;
        std::string operation;
        std::string clip;
    };

    void stop(AnimationState& state);
    void start(AnimationState& state);
    AnimationState* findById(int id) const;
    void gatherEvents(const AnimationState& state, float from, float to, std::vector<PendingEvent>& out) const;
    void deliver(std::vector<PendingEvent>& events);
    void startQueued();

    std::vector<std::unique_ptr<AnimationState>> _states;
    std::vector<std::unique_ptr<AnimationState>> _removed;
    std::vector<std::string> _queue;
    Ref<AnimationClip> _defaultClip;
    int _nextStateId = 1;
};

}  // namespace engine

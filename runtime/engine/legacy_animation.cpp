/*
 * Turns keyframed curves into transform poses and plays named states over them, one step at a
 * time. A step moves the playing states in layer order, samples each clip onto the scene object
 * and gathers the events passed; the receivers are called only after that, because they may change
 * or destroy the component. Starting, stopping or setting the time of a state raises its
 * generation, and a gathered event is delivered only while its generation still matches. Queued
 * names get their turn at the end of the step.
 */
#include "runtime/engine/legacy_animation.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/log.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"
#include "runtime/engine/transform.h"

namespace engine {

// ---- curves ----

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const auto& k : keys) AddKey(k.Time, k.Value);
}

void AnimationCurve::AddKey(float time, float value) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), time,
                               [](const Keyframe& k, float t) { return k.Time < t; });
    // An equal time only overwrites the value, so no two keys share a time and the spans in
    // Evaluate stay above zero.
    if (at != _keys.end() && at->Time == time) at->Value = value;
    else _keys.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // Past these two checks a finite time lies strictly between the first and last key, so the
    // search below finds a key that has another before it.
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    auto prev = next - 1;
    float span = next->Time - prev->Time;
    // Keys (0, 10) and (2, 20) at time 0.5 give f = 0.25 and the value 12.5.
    float f = span > 0 ? (time - prev->Time) / span : 1.f;
    return prev->Value + (next->Value - prev->Value) * f;
}

// ---- clips ----

void AnimationClip::SetCurve(std::string path, ClipChannel channel, AnimationCurve curve) {
    // One curve per path and channel: setting it again replaces the old curve, so Sample never has
    // two values for one channel.
    for (auto& b : _bindings) {
        if (b.Path == path && b.Channel == channel) {
            b.Curve = std::move(curve);
            return;
        }
    }
    _bindings.push_back(Binding{std::move(path), channel, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string operation) {
    // upper_bound lands behind events of the same time; lower_bound would reverse their order.
    auto at = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.Time; });
    _events.insert(at, AnimationEvent{time, std::move(operation)});
}

float AnimationClip::Length() const {
    // Events are sorted, so the last one is the latest. With a last key at 1.5 and a last event at
    // 2 the length is 2.
    float length = _events.empty() ? 0.f : _events.back().Time;
    for (const auto& b : _bindings) length = std::max(length, b.Curve.EndTime());
    return length;
}

float AnimationClip::WrappedTime(float time) const {
    float length = Length();
    if (length <= 0 || !std::isfinite(time)) return 0;
    if (_wrap == ClipWrap::Loop) {
        // fmod keeps the sign of the time: with length 2, -0.5 stays -0.5 and becomes 1.5. A time
        // of exactly 2 gives 0, the start pose.
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    // Once and ClampForever clamp alike here; they differ in Advance, which ends only a Once
    // state.
    return std::clamp(time, 0.f, length);
}

void AnimationClip::Sample(SceneObject& target, float time) const {
    target.CheckAlive();
    float t = WrappedTime(time);
    // Channels of one transform are gathered so each of its vectors is written once.
    struct Pose {
        Ref<Transform> transform;
        Vector3 position, euler, scale;
        bool hasEuler = false;
    };
    // Keyed by a pointer to the first binding's path but compared by content, so all bindings of
    // one path share an entry.
    std::vector<std::pair<const std::string*, Pose>> poses;
    for (const auto& b : _bindings) {
        auto found = std::find_if(poses.begin(), poses.end(), [&](const auto& p) { return *p.first == b.Path; });
        if (found == poses.end()) {
            Ref<Transform> transform = b.Path.empty() ? target.GetTransform() : target.GetTransform()->Descendant(b.Path);
            if (transform.IsNull()) continue;
            // Starting from the current values keeps channels without a curve: X animated to 3 on
            // position (1, 2, 0) writes (3, 2, 0).
            poses.push_back({&b.Path, Pose{transform, transform->LocalPosition(), transform->LocalEulerAngles(),
                                           transform->LocalScale()}});
            // push_back may have moved the storage, so the iterator is taken anew.
            found = poses.end() - 1;
        }
        Pose& pose = found->second;
        float v = b.Curve.Evaluate(t);
        switch (b.Channel) {
            case ClipChannel::LocalPositionX: pose.position.x = v; break;
            case ClipChannel::LocalPositionY: pose.position.y = v; break;
            case ClipChannel::LocalPositionZ: pose.position.z = v; break;
            case ClipChannel::LocalEulerX: pose.euler.x = v; pose.hasEuler = true; break;
            case ClipChannel::LocalEulerY: pose.euler.y = v; pose.hasEuler = true; break;
            case ClipChannel::LocalEulerZ: pose.euler.z = v; pose.hasEuler = true; break;
            case ClipChannel::LocalScaleX: pose.scale.x = v; break;
            case ClipChannel::LocalScaleY: pose.scale.y = v; break;
            case ClipChannel::LocalScaleZ: pose.scale.z = v; break;
        }
    }
    for (auto& [path, pose] : poses) {
        pose.transform->SetLocalPosition(pose.position);
        // Rotation is only rewritten when animated: reading euler angles back is not exact.
        if (pose.hasEuler) pose.transform->SetLocalEulerAngles(pose.euler);
        pose.transform->SetLocalScale(pose.scale);
    }
}

// ---- states ----

float AnimationState::Length() const { return _clip.Alive() ? _clip->Length() : 0.f; }

float AnimationState::NormalizedTime() const {
    // The state's time is not wrapped, so a looping state goes past 1: time 5 over length 2 gives
    // 2.5.
    float length = Length();
    return length > 0 ? _time / length : 0.f;
}

void AnimationState::SetNormalizedTime(float normalized) { SetTime(normalized * Length()); }

void AnimationState::SetTime(float seconds) {
    _time = seconds;
    _fromSetTime = true;
    changed();
}

void AnimationState::SetEnabled(bool enabled) {
    // Returning early leaves the generation alone, so events already gathered for the state are
    // still delivered. Unlike start, this method does not stop the other states of the layer.
    if (_playing == enabled) return;
    _playing = enabled;
    if (enabled) _fromSetTime = true;
    changed();
}

// Applies the pose only: time, generation and events stay as they are, and it works on a state
// that is not playing.
void AnimationState::SampleNow() const {
    Ref<SceneObject> target = _owner->GetSceneObject();
    if (target.IsNull()) ThrowNullReference();
    _clip->Sample(*target, _time);
}

// ---- component ----

AnimationState& LegacyAnimation::AddState(Ref<AnimationClip> clip, std::string name, int layer) {
    if (clip.IsNull()) ThrowNullReference();
    if (name.empty()) name = clip->Name();
    // Removing first keeps names unique. The replaced state moves to the removed list, so pointers
    // to it stay valid.
    RemoveState(name);
    // Ids are not reused, so an event gathered for a replaced state cannot match the new one of
    // the same name.
    _states.push_back(
        std::unique_ptr<AnimationState>(new AnimationState(*this, std::move(name), std::move(clip), layer, _nextStateId++)));
    return *_states.back();
}

void LegacyAnimation::SetDefaultClip(Ref<AnimationClip> clip) {
    _defaultClip = std::move(clip);
    if (_defaultClip.IsNull()) return;
    if (!FindState(_defaultClip->Name())) AddState(_defaultClip);
}

std::string LegacyAnimation::DefaultClipName() const { return _defaultClip.Alive() ? _defaultClip->Name() : std::string(); }

void LegacyAnimation::SetClips(const std::vector<Ref<AnimationClip>>& clips) {
    // Existing states stay unless a clip has their name; among clips of the same name the last one
    // wins.
    for (const auto& clip : clips)
        if (!clip.IsNull()) AddState(clip);
}

void LegacyAnimation::RemoveState(std::string_view name) {
    // Kept, unplayed, while the component lives: holders of the state (scripts, registries) may
    // still read it, and Owns tells them it is gone.
    for (auto it = _states.begin(); it != _states.end();) {
        if ((*it)->_name != name) {
            ++it;
            continue;
        }
        // Raises the generation and clears the playing flag before the state leaves the list that
        // Advance walks.
        stop(**it);
        _removed.push_back(std::move(*it));
        it = _states.erase(it);
    }
}

AnimationState* LegacyAnimation::FindState(std::string_view name) const {
    for (const auto& s : _states)
        if (s->_name == name) return s.get();
    return nullptr;
}

std::vector<AnimationState*> LegacyAnimation::States() const {
    std::vector<AnimationState*> states;
    for (const auto& s : _states) states.push_back(s.get());
    return states;
}

bool LegacyAnimation::Owns(const AnimationState* state) const {
    // Compares addresses without reading through the pointer, so null simply gives false.
    for (const auto& s : _states)
        if (s.get() == state) return true;
    return false;
}

bool LegacyAnimation::Play(std::string_view name) {
    CheckAlive();
    AnimationState* state = FindState(name);
    if (!state) {
        Log::Warning("no animation state named '" + std::string(name) + "' to play on " + Name(), this);
        return false;
    }
    start(*state);
    return true;
}

bool LegacyAnimation::Play() {
    CheckAlive();
    if (_defaultClip.IsNull()) {
        Log::Warning("no default clip to play on " + Name(), this);
        return false;
    }
    // Goes by name, so it plays whatever state has that name now, even one over another clip.
    return Play(_defaultClip->Name());
}

bool LegacyAnimation::PlayQueued(std::string_view name) {
    CheckAlive();
    if (!FindState(name)) {
        Log::Warning("no animation state named '" + std::string(name) + "' to queue on " + Name(), this);
        return false;
    }
    _queue.emplace_back(name);
    startQueued();
    return true;
}

// A state that is already playing keeps its time and generation. One that is not starts from its
// current time, so a time set before Play, or a pause, is respected.
void LegacyAnimation::start(AnimationState& state) {
    for (auto& other : _states)
        if (other.get() != &state && other->_layer == state._layer && other->_playing) stop(*other);
    if (!state._playing) {
        state._playing = true;
        state._fromSetTime = true;
        state.changed();
    }
}

void LegacyAnimation::stop(AnimationState& state) {
    state._playing = false;
    state._time = 0;
    state.changed();
}

void LegacyAnimation::Stop(std::string_view name) {
    // Removes every queued entry of that name, even if no state has it any more.
    std::erase(_queue, name);
    if (AnimationState* state = FindState(name)) stop(*state);
}

void LegacyAnimation::StopAll() {
    _queue.clear();
    for (auto& s : _states) stop(*s);
}

void LegacyAnimation::startQueued() {
    // A started state makes AnyPlaying true and ends the loop; only skipped names let it go on.
    // Playing states of any layer hold the queue, and a Loop or ClampForever state does not end by
    // itself.
    while (!_queue.empty() && !AnyPlaying()) {
        std::string name = std::move(_queue.front());
        _queue.erase(_queue.begin());
        AnimationState* state = FindState(name);
        if (!state || state->_clip.IsNull()) continue;  // removed while it waited
        // The state may have been left at another time. It is not playing here, so start raises
        // its generation and lets the next step pass an event at 0.
        state->_time = 0;
        start(*state);
        // The first pose shows in the frame the state starts.
        if (Ref<SceneObject> target = GetSceneObject(); target.Alive() && state->_clip.Alive())
            state->_clip->Sample(*target, 0);
    }
}

AnimationState* LegacyAnimation::findById(int id) const {
    for (const auto& s : _states)
        if (s->_id == id) return s.get();
    return nullptr;
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    AnimationState* state = FindState(name);
    return state && state->_playing;
}

bool LegacyAnimation::AnyPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_playing; });
}

// Loops a step may pass on a very short clip: beyond this the earlier loops' events are skipped.
constexpr int MaxLoopsPerStep = 64;

void LegacyAnimation::gatherEvents(const AnimationState& state, float from, float to,
                                   std::vector<PendingEvent>& out) const {
    const auto& events = state._clip->Events();
    if (events.empty() || !(to >= from)) return;  // events are passed playing forward only
    const bool inclusive = state._fromSetTime;
    auto passed = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
    auto add = [&](const AnimationEvent& e) {
        // The generation is filled in by Advance. Names are copied, so delivery does not read the
        // clip again.
        out.push_back(PendingEvent{state._id, 0, &state, e.Operation, state._clip->Name()});
    };
    const float length = state._clip->Length();
    if (state._clip->Wrap() != ClipWrap::Loop || length <= 0) {
        for (const auto& e : events)
            if (passed(e.Time)) add(e);
        return;
    }
    // With length 2, a step from 3.5 to 4.5 covers loops 1 and 2: an event at 0.5 falls at 2.5,
    // not passed, and at 4.5, passed.
    double first = std::floor(static_cast<double>(from) / length);
    const double last = std::floor(static_cast<double>(to) / length);
    // With first 0 and last 100 the walk starts at loop 36.
    first = std::max(first, last - MaxLoopsPerStep);
    for (double loop = first; loop <= last; ++loop)
        for (const auto& e : events)
            if (passed(static_cast<float>(loop * length + e.Time))) add(e);
}

void LegacyAnimation::deliver(std::vector<PendingEvent>& events) {
    for (auto& e : events) {
        // Asked before each event, since the receiver of the previous one may have disabled or
        // destroyed the component.
        if (!IsAlive() || !IsEnabledInHierarchy()) return;
        // Looks only among the current states, so a removed state gives null and its event is
        // dropped.
        AnimationState* state = findById(e.state);
        if (!state || state->_generation != e.generation) continue;
        Ref<SceneObject> target = GetSceneObject();
        if (Operations::CallOnObject(*target, e.operation) == 0)
            Log::Warning("the animation event '" + e.operation + "' of the clip '" + e.clip + "' has no receiver on " +
                             target->Name(),
                         this);
    }
}

void LegacyAnimation::Advance(float seconds) {
    Ref<SceneObject> target = GetSceneObject();
    if (target.IsNull()) return;
    Ref<LegacyAnimation> self(this);  // event receivers may destroy it
    std::vector<AnimationState*> playing;
    for (auto& s : _states)
        if (s->_playing && s->_clip.Alive()) playing.push_back(s.get());
    // States of one layer can play together when enabled by hand; the stable sort applies them in
    // the order they were added, the last one winning.
    std::stable_sort(playing.begin(), playing.end(), [](auto* a, auto* b) { return a->_layer < b->_layer; });
    std::vector<PendingEvent> events;
    for (AnimationState* s : playing) {
        const float from = s->_time;
        // Kept unwrapped, so gatherEvents can tell which loops were passed.
        s->_time += seconds * s->_speed;
        float length = s->_clip->Length();
        // Playing backward ends at 0 instead of at the length; speed 0 counts as forward.
        bool ended = s->_clip->Wrap() == ClipWrap::Once && (s->_speed >= 0 ? s->_time >= length : s->_time <= 0);
        s->_clip->Sample(*target, s->_time);
        gatherEvents(*s, from, s->_time, events);
        s->_fromSetTime = false;
        // Comes last because stop rewinds to 0: sampling or gathering after it would lose the end
        // pose and the end events.
        if (ended) stop(*s);
    }
    // Stamped after the ends: only what the receivers change drops an event.
    for (auto& e : events) e.generation = e.source->_generation;
    deliver(events);
    // Runs after the receivers, so a state that one of them started holds the queue back.
    if (IsAlive()) startQueued();
}

void LegacyAnimation::OnFrame() { Advance(Time::FrameTime()); }

}  // namespace engine

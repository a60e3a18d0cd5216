/*
 * Turns calls on small handles into changes of pooled tween records. A handle carries just an id,
 * so an operation looks its record up again and falls back to doing nothing, or to a neutral
 * answer, when the tween is gone. Setters write plain fields that the pool reads on its next
 * update, while restart, kill and nesting are passed on to the pool. Flags such as hasUpdate,
 * scaled and watched mirror the rarely used cold data and must be set together with it, since the
 * update loop tests the flags first.
 */
#include "runtime/tween/tween.h"

#include <cmath>

#include "runtime/tween/tween_core.h"
#include "runtime/tween/tween_manager.h"

namespace tween {

namespace {

core::Record* find(TweenId id) { return core::Pool::Get().Find(id); }

// Infinity passes through on purpose: it makes a delay or duration that never runs out.
float seconds(float s) {
    if (std::isnan(s) || s < 0) return 0;
    return s;
}

// Only the kinds of value a tween already holds can be re-aimed; other calls do nothing.
bool holds(const core::Record& r, int components) {
    if (r.kind != core::Kind::Tweener) return false;
    switch (r.value) {
        case core::Value::Float: return components == 1;
        case core::Value::Vector2: return components == 2;
        // Orientations are kept out because their four floats form one quaternion, which cannot be
        // re-aimed component by component.
        case core::Value::Vector3: return components == 3 && r.channel != core::Channel::LocalRotation;
        case core::Value::Color: return components == 4;
        default: return false;
    }
}

// The default of -1 fails this test and keeps the present duration, and so does NaN, because
// comparisons with it are false.
void changeDuration(core::Record& r, float duration) {
    if (duration >= 0) r.duration = seconds(duration);
}

// Startup brings the end angles within half a turn of the start, but runs just once, so values
// changed later need the same step here. From start 10 to end 350 the difference 340 becomes -20,
// and the end is stored as -10. Before the start there is nothing to do, as startup will handle
// it.
void realignRotation(core::Record& r) {
    if (!r.started || r.channel != core::Channel::LocalEuler || r.c->rotateMode != RotateMode::Fast) return;
    for (int i = 0; i < 3; ++i) {
        float d = std::fmod(r.end[i] - r.start[i], 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        r.end[i] = r.start[i] + d;
    }
}

const Tweener& changeStart(const Tweener& t, const float* v, int n, float duration) {
    if (core::Record* r = find(t.Id()); r && holds(*r, n)) {
        for (int i = 0; i < n; ++i) r->start[i] = v[i];
        // Marks the start as known, so startup skips the getter and keeps these values.
        r->startSet = true;
        changeDuration(*r, duration);
        realignRotation(*r);
    }
    return t;
}

const Tweener& changeEnd(const Tweener& t, const float* v, int n, float duration) {
    if (core::Record* r = find(t.Id()); r && holds(*r, n)) {
        for (int i = 0; i < n; ++i) r->end[i] = v[i];
        changeDuration(*r, duration);
        realignRotation(*r);
    }
    return t;
}

}  // namespace

bool Tween::IsActive() const { return find(_id) != nullptr; }
bool Tween::IsPlaying() const {
    auto* r = find(_id);
    // A nested tween answers false even while its sequence is moving it, because it has no clock
    // of its own.
    return r && r->playing && !r->complete && !r->nested;
}
bool Tween::IsComplete() const {
    auto* r = find(_id);
    return r && r->complete;
}
bool Tween::IsSequence() const {
    auto* r = find(_id);
    return r && r->kind == core::Kind::Sequence;
}
bool Tween::IsNested() const {
    auto* r = find(_id);
    return r && r->nested;
}
float Tween::Duration() const {
    auto* r = find(_id);
    if (!r) return 0;
    // A sequence has no set duration; its length grows as tweens and intervals are added.
    return static_cast<float>(r->kind == core::Kind::Sequence ? r->c->sequenceLength : r->duration);
}
float Tween::Delay() const {
    auto* r = find(_id);
    return r ? r->delay : 0;
}
int Tween::Loops() const {
    auto* r = find(_id);
    return r ? r->loops : 0;
}
float Tween::Elapsed() const {
    auto* r = find(_id);
    return r ? static_cast<float>(r->position) : 0;
}
const Target& Tween::GetTarget() const {
    // Gives callers something to refer to when the tween is gone. For a live tween the reference
    // points into its record, so copy the target if it must outlast the tween.
    static const Target none;
    auto* r = find(_id);
    return r ? r->c->target : none;
}

const Tween& Tween::Play() const {
    // On a completed tween the flag alone starts nothing, since the update loop skips completed
    // records until a restart.
    if (auto* r = find(_id); r && !r->nested) r->playing = true;
    return *this;
}
const Tween& Tween::Pause() const {
    if (auto* r = find(_id); r && !r->nested) r->playing = false;
    return *this;
}
const Tween& Tween::Restart() const {
    if (auto* r = find(_id)) core::Pool::Get().Restart(*r);
    return *this;
}
void Tween::Kill() const {
    if (auto* r = find(_id)) core::Pool::Get().Kill(*r);
}

const Tween& Tween::SetDelay(float s) const {
    // Position counts the delay too, so a change on a running tween shifts its value: at position
    // 1, a delay raised from 0 to 0.5 puts it 0.5 seconds into its loop.
    if (auto* r = find(_id)) r->delay = seconds(s);
    return *this;
}
const Tween& Tween::SetDuration(float s) const {
    if (auto* r = find(_id); r && r->kind == core::Kind::Tweener) r->duration = seconds(s);
    return *this;
}
const Tween& Tween::SetLoops(int loops, LoopType type) const {
    if (auto* r = find(_id)) {
        if (loops == 0 || loops < -1) loops = 1;
        // An endless child would give its sequence an infinite length, so it plays once instead.
        if (loops < 0 && r->nested) loops = 1;
        r->loops = loops;
        r->yoyo = type == LoopType::Yoyo;
    }
    return *this;
}
const Tween& Tween::SetAutoKill(bool autoKill) const {
    if (auto* r = find(_id)) r->autoKill = autoKill;
    return *this;
}
const Tween& Tween::SetEase(Ease ease, float overshoot, float period) const {
    if (auto* r = find(_id)) {
        // The number overload casts its argument unchecked, so values outside the enum arrive here
        // and take the default.
        if (ease == Ease::Unset || !IsEaseNumber(static_cast<std::int32_t>(ease))) ease = TweenManager::DefaultEase();
        r->ease = ease;
        r->c->overshoot = std::isfinite(overshoot) ? overshoot : DefaultOvershoot;
        r->c->period = std::isfinite(period) ? period : 0;
        r->c->customEase = nullptr;
        // If the custom ease itself made this call, its slot is empty merely because it was moved
        // out to run. The raised epoch tells the pool not to put it back.
        ++r->c->callbackEpoch;
    }
    return *this;
}
const Tween& Tween::SetEase(std::int32_t number) const { return SetEase(static_cast<Ease>(number)); }
const Tween& Tween::SetEase(EaseFunction function) const {
    if (auto* r = find(_id)) {
        // Tested before the move below, which may leave the function empty.
        r->ease = function ? Ease::Custom : Ease::Linear;
        r->c->customEase = std::move(function);
        ++r->c->callbackEpoch;
    }
    return *this;
}
const Tween& Tween::SetTarget(Target target) const {
    if (auto* r = find(_id)) {
        r->c->target = std::move(target);
        // Clearing the target does not end the watch on a tween that writes to an engine object,
        // which must still stop when that object is destroyed.
        r->watched = !r->c->target.Empty() || r->c->object;
    }
    return *this;
}
const Tween& Tween::SetOnComplete(Callback callback) const {
    if (auto* r = find(_id)) {
        r->hasComplete = static_cast<bool>(callback);
        r->c->onComplete = std::move(callback);
        ++r->c->callbackEpoch;
    }
    return *this;
}
const Tween& Tween::SetOnUpdate(Callback callback) const {
    if (auto* r = find(_id)) {
        r->hasUpdate = static_cast<bool>(callback);
        r->c->onUpdate = std::move(callback);
        ++r->c->callbackEpoch;
    }
    return *this;
}
const Tween& Tween::SetOnStepComplete(Callback callback) const {
    if (auto* r = find(_id)) {
        r->hasStep = static_cast<bool>(callback);
        r->c->onStepComplete = std::move(callback);
        ++r->c->callbackEpoch;
    }
    return *this;
}
const Tween& Tween::SetIgnoreTimeScale(bool ignore) const {
    if (auto* r = find(_id)) r->ignoreTimeScale = ignore;
    return *this;
}

const Tween& Tween::SetTimeScale(float scale) const {
    if (auto* r = find(_id)) {
        // A scale of 0 freezes the tween without pausing it: it still counts as playing, but its
        // steps have no length.
        r->c->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0;
        r->scaled = r->c->timeScale != 1;
    }
    return *this;
}
float Tween::TimeScale() const {
    auto* r = find(_id);
    return r ? r->c->timeScale : 1;
}

// The overloads flatten their value to floats; the count must fit the tween's value type, or the
// call changes nothing.
const Tweener& Tweener::ChangeStartValue(float v, float d) const { return changeStart(*this, &v, 1, d); }
const Tweener& Tweener::ChangeStartValue(engine::Vector2 v, float d) const {
    float f[] = {v.x, v.y};
    return changeStart(*this, f, 2, d);
}
const Tweener& Tweener::ChangeStartValue(engine::Vector3 v, float d) const {
    float f[] = {v.x, v.y, v.z};
    return changeStart(*this, f, 3, d);
}
const Tweener& Tweener::ChangeStartValue(engine::Color v, float d) const {
    float f[] = {v.r, v.g, v.b, v.a};
    return changeStart(*this, f, 4, d);
}
const Tweener& Tweener::ChangeEndValue(float v, float d) const { return changeEnd(*this, &v, 1, d); }
const Tweener& Tweener::ChangeEndValue(engine::Vector2 v, float d) const {
    float f[] = {v.x, v.y};
    return changeEnd(*this, f, 2, d);
}
const Tweener& Tweener::ChangeEndValue(engine::Vector3 v, float d) const {
    float f[] = {v.x, v.y, v.z};
    return changeEnd(*this, f, 3, d);
}
const Tweener& Tweener::ChangeEndValue(engine::Color v, float d) const {
    float f[] = {v.r, v.g, v.b, v.a};
    return changeEnd(*this, f, 4, d);
}
const Tweener& Tweener::ChangeValues(engine::Vector3 start, engine::Vector3 end, float d) const {
    // The start goes first, without a duration, so that the end is aligned against the new start
    // when rotations are involved.
    ChangeStartValue(start);
    return ChangeEndValue(end, d);
}
const Tweener& Tweener::ChangeValues(engine::Color start, engine::Color end, float d) const {
    ChangeStartValue(start);
    return ChangeEndValue(end, d);
}
const Tweener& Tweener::ChangeValues(float start, float end, float d) const {
    ChangeStartValue(start);
    return ChangeEndValue(end, d);
}
const Tweener& Tweener::SetSnapping(bool snapping) const {
    // Rounding happens where components are interpolated, so quaternion rotations and shakes are
    // not affected by it.
    if (auto* r = find(_id)) r->snapping = snapping;
    return *this;
}

bool Sequence::Append(const Tween& tween) const {
    auto& pool = core::Pool::Get();
    auto* s = pool.Find(_id);
    auto* t = pool.Find(tween.Id());
    if (!s || s->kind != core::Kind::Sequence || !t) return false;
    // The tween starts at the present end, intervals included: after 2 seconds of content and an
    // interval of 0.5, it starts at 2.5.
    return pool.Nest(*s, *t, s->c->sequenceLength);
}
bool Sequence::Insert(float atTime, const Tween& tween) const {
    auto& pool = core::Pool::Get();
    auto* s = pool.Find(_id);
    auto* t = pool.Find(tween.Id());
    if (!s || s->kind != core::Kind::Sequence || !t) return false;
    // Infinity and NaN become 0 here, and Nest raises negative times to 0.
    return pool.Nest(*s, *t, std::isfinite(atTime) ? atTime : 0);
}
void Sequence::AppendInterval(float s) const {
    if (auto* r = find(_id); r && r->kind == core::Kind::Sequence) r->c->sequenceLength += seconds(s);
}

}  // namespace tween

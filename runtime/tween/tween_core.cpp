/*
 * Stores tweens in reusable slots and moves them through time. Update walks the top-level tweens,
 * works out their time step and hands them to Advance, which finds the loop and the time within
 * it, and then render, which writes a value or passes the time on to a sequence's children.
 * Getters, setters, eases and callbacks can kill or restart tweens in the middle of this, so the
 * code notes generation and epoch beforehand and checks them again afterwards. While an update
 * runs, new tweens wait in _added and killed slots in _dead, which keeps lists and references
 * valid until the walk is over.
 */
#include "runtime/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/engine/log.h"
#include "runtime/engine/random.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/transform.h"

namespace tween::core {

namespace {

// Sequences in sequences, at most this deep: stepping them recurses.
constexpr int MaxNesting = 32;

// The cast is unchecked: call it just for channels whose object is a transform.
engine::Transform& transformOf(const Record& r) { return *static_cast<engine::Transform*>(r.c->object.get()); }

// Gives a result above -180 and up to 180: 270 becomes -90, 540 becomes 180, and -180 becomes 180.
float wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

float snap(float v, bool snapping) { return snapping ? std::round(v) : v; }

// Scrambles the bits without losing any: xor-shifts and multiplications by odd numbers can be
// undone, so different inputs give different outputs.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// [0, 1) from the shake's seed, point and component.
float shakeRandom(std::uint32_t seed, std::int64_t point, int component) {
    std::uint32_t h = mix(seed ^ mix(static_cast<std::uint32_t>(point) * 0x9e3779b1U + static_cast<std::uint32_t>(component)));
    // The upper 24 bits fit a float exactly, and dividing by 2^24 keeps the result below 1. The
    // same seed, point and component repeat the same number, so a shake needs no stored points.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// The shake's offset at point k (0 and count + 1 are the rest position).
float shakePoint(const Record& r, std::int64_t k, int c) {
    if (k <= 0 || k > r.c->shakeCount) return 0;
    float sign = (k % 2 == 1) ? 1.0f : -1.0f;
    float amount = 1;
    // Randomness 90 scales the swing by a factor above 0 and up to 1. At 180 the factor can fall
    // towards -1 and turn the swing round.
    if (r.c->shakeRandomness > 0) amount = 1 - (std::min(r.c->shakeRandomness, 180.0f) / 180.0f) * 2 * shakeRandom(r.c->shakeSeed, k, c);
    // With 5 swings the first has the full strength (5/5) and the last a fifth of it (1/5).
    float fade = r.c->shakeFade ? static_cast<float>(r.c->shakeCount - k + 1) / static_cast<float>(r.c->shakeCount) : 1.0f;
    return r.end[c] * sign * amount * fade;
}

// A missing getter reads the default value.
template <std::size_t I, class V>
V getValue(Record& r) {
    // The index picks the function type in the variant: 1 float, 2 int, 3 Vector2, 4 Vector3, 5
    // Color. Setters use the same order.
    if (auto* f = std::get_if<I>(&r.c->get); f && *f) return (*f)();
    return V{};
}

// A missing setter (a tween made without one) writes nothing.
template <std::size_t I, class V>
void callSetter(Record& r, V v) {
    if (auto* f = std::get_if<I>(&r.set); f && *f) (*f)(v);
}

// Eases without parameters of their own (nor a function).
bool plainEase(Ease ease) {
    // Relies on the numeric order of the enum, so a new ease with parameters must not land inside
    // these ranges.
    const auto code = static_cast<std::int32_t>(ease);
    return code < static_cast<std::int32_t>(Ease::InElastic) ||
           (code > static_cast<std::int32_t>(Ease::InOutBack) && code < static_cast<std::int32_t>(Ease::Flash)) ||
           ease == Ease::Zero;
}

double loopLength(const Record& r) { return r.kind == Kind::Sequence ? r.c->sequenceLength : r.duration; }

}  // namespace

Pool& Pool::Get() {
    static Pool pool;
    // Runs on every access, so each lookup through a handle passes through it as well.
    ManagerSync();
    return pool;
}

Record& Pool::Make(Kind kind, const CreateOptions& options, TweenId& id) {
    std::uint32_t index;
    // Freed slots are reused before the pool grows, and they keep their link to the cold record.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _count++;
        // Storage grows by whole blocks, hot and cold in step. The vectors hold pointers to the
        // blocks, so their growth leaves existing records where they are.
        if ((index >> BlockBits) >= _blocks.size()) {
            _blocks.push_back(std::make_unique<Record[]>(1u << BlockBits));
            _coldBlocks.push_back(std::make_unique<Cold[]>(1u << BlockBits));
        }
        Cold& cold = _coldBlocks[index >> BlockBits][index & ((1u << BlockBits) - 1)];
        cold.index = index;
        at(index).c = &cold;
    }
    Record& r = at(index);
    r.live = true;
    r.kind = kind;
    r.playing = options.AutoPlay;
    r.autoKill = options.AutoKill;
    r.ease = options.DefaultEase;
    r.c->group = options.Group;
    // The entry then goes to _added during an update, because Update is compacting _active in
    // place and will cut it to size.
    ++_live;
    (_updating > 0 ? _added : _active).push_back({index, r.generation});
    id = IdOf(r);
    return r;
}

void Pool::free(Record& r) {
    Cold* cold = r.c;
    // Generation, index and cold link must survive the reset below. A generation back at its
    // default could match old handles to the slot again.
    const std::uint32_t generation = r.generation, index = cold->index;
    std::vector<Child> children = std::move(cold->children);
    children.clear();  // the capacity stays with the slot
    r = Record{};
    *cold = Cold{};
    r.generation = generation;
    r.c = cold;
    cold->index = index;
    cold->children = std::move(children);
    _free.push_back(index);
}

void Pool::Kill(Record& r) {
    // Also ends the recursion for a child that was killed already.
    if (!r.live || r.killed) return;
    r.killed = true;
    ++r.epoch;
    // Handles stop matching from here on, even if the slot is freed later. Zero means no tween, so
    // the counter wraps to 1.
    if (++r.generation == 0) r.generation = 1;
    --_live;
    for (std::size_t i = 0; i < r.c->children.size(); ++i)
        if (Record* c = Find(r.c->children[i].id)) Kill(*c);
    // During an update, functions further up the stack still hold references to this record, so
    // its slot must not be reset or reused yet.
    if (_updating > 0) _dead.push_back(r.c->index);
    else free(r);
}

// Two ties count: the target set by the caller and the object the tween writes to. The flag in
// front spares untied tweens a look at the cold record.
bool Pool::targetGone(const Record& r) const {
    if (!r.watched) return false;
    return (!r.c->target.Empty() && !r.c->target.Alive()) || (r.c->object && !r.c->object->IsAlive());
}

// Length on the tween's own timeline, delay included: delay 0.5 and 3 loops of 2 seconds make 6.5.
// An empty or NaN length leaves just the delay, whatever the loops.
double Pool::FullLength(const Record& r) const {
    double len = loopLength(r);
    if (!(len > 0)) return r.delay;
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.delay + len * std::max(1, r.loops);
}

// Fills as many floats as the value has components and leaves the others alone. Integers go out
// separately, since a float cannot hold all of them exactly.
void Pool::Read(Record& r, float out[4], std::int32_t& outInt) {
    auto put = [&](std::initializer_list<float> v) {
        int i = 0;
        for (float f : v) out[i++] = f;
    };
    switch (r.channel) {
        case Channel::Functions:
            switch (r.value) {
                case Value::Float: put({getValue<1, float>(r)}); break;
                case Value::Int: outInt = getValue<2, int>(r); break;
                case Value::Vector2: {
                    auto v = getValue<3, engine::Vector2>(r);
                    put({v.x, v.y});
                    break;
                }
                case Value::Vector3: {
                    auto v = getValue<4, engine::Vector3>(r);
                    put({v.x, v.y, v.z});
                    break;
                }
                case Value::Color: {
                    auto c = getValue<5, engine::Color>(r);
                    put({c.r, c.g, c.b, c.a});
                    break;
                }
                default: break;
            }
            break;
        case Channel::LocalPosition: {
            auto p = transformOf(r).LocalPosition();
            put({p.x, p.y, p.z});
            break;
        }
        case Channel::Position: {
            auto p = transformOf(r).Position();
            put({p.x, p.y, p.z});
            break;
        }
        case Channel::LocalX: put({transformOf(r).LocalPosition().x}); break;
        case Channel::LocalY: put({transformOf(r).LocalPosition().y}); break;
        case Channel::LocalXYFixedZ: {
            auto p = transformOf(r).LocalPosition();
            put({p.x, p.y});
            break;
        }
        case Channel::LocalScale: {
            auto s = transformOf(r).LocalScale();
            put({s.x, s.y, s.z});
            break;
        }
        case Channel::LocalScaleY: put({transformOf(r).LocalScale().y}); break;
        case Channel::LocalEuler: {
            auto e = transformOf(r).LocalEulerAngles();
            put({e.x, e.y, e.z});
            break;
        }
        case Channel::LocalRotation: {
            auto q = transformOf(r).LocalRotation();
            put({q.x, q.y, q.z, q.w});
            break;
        }
        case Channel::SpriteColor: {
            auto c = static_cast<engine::SpriteRenderer*>(r.c->object.get())->GetColor();
            put({c.r, c.g, c.b, c.a});
            break;
        }
    }
}

// Runs once, when the delay is over. Restart leaves started set, so the captured start values
// serve again.
void Pool::startup(Record& r) {
    r.started = true;
    if (r.kind == Kind::Sequence) {
        for (auto& c : r.c->children)
            if (Record* child = Find(c.id)) {
                // The child's delay, duration or loops may have changed since it joined, so its
                // length is taken afresh.
                c.length = FullLength(*child);
                // The maximum never shortens the sequence, so intervals added after the last tween
                // are kept.
                r.c->sequenceLength = std::max(r.c->sequenceLength, c.start + c.length);
            }
        return;
    }
    if (!r.startSet) {
        Read(r, r.start, r.c->intStart);
        r.startSet = true;
    }
    // Moves the end to the nearest equivalent angle: from 350 to 10 the difference -340 wraps to
    // 20, and the end becomes 370.
    if (r.value == Value::Vector3 && r.channel == Channel::LocalEuler && r.c->rotateMode == RotateMode::Fast)
        for (int i = 0; i < 3; ++i) r.end[i] = r.start[i] + wrap180(r.end[i] - r.start[i]);
    // Without randomness no number is drawn, which leaves the engine's random sequence as it was.
    if (r.value == Value::Shake && r.c->shakeRandomness > 0)
        r.c->shakeSeed = static_cast<std::uint32_t>(engine::Random::Int(0, std::numeric_limits<int>::max()));
}

void Pool::call(Record& r, Callback& slot) {
    // Moved out while it runs, so that it may replace or clear itself; put back unless it did.
    Callback running = std::move(slot);
    const std::uint32_t generation = r.generation, version = r.c->callbackEpoch;
    auto restore = [&] {
        // A changed generation means the tween was killed meanwhile, and its slot may already be
        // reset or belong to another tween.
        if (r.generation == generation && r.c->callbackEpoch == version && !slot) slot = std::move(running);
    };
    // The callback goes back into its slot on an exception too, before the error travels on to
    // Update, which logs it and kills the tween.
    try {
        running();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Turns a time within the loop into an eased fraction and writes the resulting value. The time
// comes without the delay and already mirrored for yoyo loops.
void Pool::apply(Record& r, double valueTime) {
    const float t = static_cast<float>(valueTime);
    float e;
    if (r.ease == Ease::Custom && r.c->customEase) {
        // Moved out while it runs, like the callbacks.
        EaseFunction running = std::move(r.c->customEase);
        const std::uint32_t generation = r.generation, version = r.c->callbackEpoch;
        auto restore = [&] {
            if (r.generation == generation && r.c->callbackEpoch == version && !r.c->customEase)
                r.c->customEase = std::move(running);
        };
        try {
            e = running(t, r.duration);
        } catch (...) {
            restore();
            throw;
        }
        restore();
        // The ease function killed its own tween, so there is nothing left to write.
        if (r.generation != generation) return;
    } else {
        // Only the elastic, back and flash eases have parameters; the others leave the cold record be.
        e = plainEase(r.ease) ? EvaluateEase(r.ease, t, r.duration)
                              : EvaluateEase(r.ease, t, r.duration, r.c->overshoot, r.c->period);
    }
    // A NaN or infinite result, such as from a custom ease, falls back to the start value instead
    // of reaching the object.
    if (!std::isfinite(e)) e = 0;
    if (r.value == Value::Float && r.channel == Channel::Functions && !r.snapping) {
        callSetter<1>(r, r.start[0] + (r.end[0] - r.start[0]) * e);
        return;
    }
    auto lerp = [&](int i) { return snap(r.start[i] + (r.end[i] - r.start[i]) * e, r.snapping); };
    switch (r.value) {
        case Value::Float: {
            float v = lerp(0);
            switch (r.channel) {
                case Channel::LocalX: {
                    auto& tr = transformOf(r);
                    // The position is read back on each update, so changes made to the other axes
                    // by anyone else are kept.
                    auto p = tr.LocalPosition();
                    p.x = v;
                    tr.SetLocalPosition(p);
                    break;
                }
                case Channel::LocalY: {
                    auto& tr = transformOf(r);
                    auto p = tr.LocalPosition();
                    p.y = v;
                    tr.SetLocalPosition(p);
                    break;
                }
                case Channel::LocalScaleY: {
                    auto& tr = transformOf(r);
                    auto s = tr.LocalScale();
                    s.y = v;
                    tr.SetLocalScale(s);
                    break;
                }
                default: callSetter<1>(r, v); break;
            }
            break;
        }
        case Value::Int: {
            // Computed in double because the span of two ints may not fit an int: from -2000000000
            // to 2000000000 it is 4000000000. The clamp below covers eases that overshoot.
            double v = r.c->intStart + (static_cast<double>(r.c->intEnd) - r.c->intStart) * e;
            callSetter<2>(r, static_cast<int>(std::lround(std::clamp(v, -2147483648.0, 2147483647.0))));
            break;
        }
        case Value::Vector2: {
            engine::Vector2 v{lerp(0), lerp(1)};
            if (r.channel == Channel::LocalXYFixedZ) transformOf(r).SetLocalPosition({v.x, v.y, r.c->fixedZ});
            else callSetter<3>(r, v);
            break;
        }
        case Value::Vector3: {
            engine::Vector3 v{lerp(0), lerp(1), lerp(2)};
            switch (r.channel) {
                case Channel::LocalPosition: transformOf(r).SetLocalPosition(v); break;
                case Channel::Position: transformOf(r).SetPosition(v); break;
                case Channel::LocalScale: transformOf(r).SetLocalScale(v); break;
                case Channel::LocalEuler: transformOf(r).SetLocalEulerAngles(v); break;
                default: callSetter<4>(r, v); break;
            }
            break;
        }
        case Value::Color: {
            engine::Color c{lerp(0), lerp(1), lerp(2), lerp(3)};
            if (r.channel == Channel::SpriteColor) static_cast<engine::SpriteRenderer*>(r.c->object.get())->SetColor(c);
            else callSetter<5>(r, c);
            break;
        }
        case Value::Rotation: {
            engine::Quaternion a{r.start[0], r.start[1], r.start[2], r.start[3]};
            engine::Quaternion b{r.end[0], r.end[1], r.end[2], r.end[3]};
            transformOf(r).SetLocalRotation(engine::Quaternion::Slerp(a, b, e));
            break;
        }
        case Value::Shake: {
            // The eased time runs along count + 1 straight pieces between the shake's points.
            const double pieces = static_cast<double>(r.c->shakeCount) + 1;
            double along = std::clamp(static_cast<double>(e), 0.0, 1.0) * pieces;
            auto k = static_cast<std::int64_t>(std::floor(along));
            // At fraction 1 the floor gives count + 1. Stepping back one makes f equal 1, which
            // lands on the closing rest point, so the shake ends at its start value.
            if (k > r.c->shakeCount) k = r.c->shakeCount;
            float f = static_cast<float>(along - static_cast<double>(k));
            engine::Vector3 v;
            float* out[3] = {&v.x, &v.y, &v.z};
            for (int c = 0; c < 3; ++c) {
                float a = shakePoint(r, k, c), b = shakePoint(r, k + 1, c);
                *out[c] = r.start[c] + a + (b - a) * f;
            }
            if (r.channel == Channel::LocalScale) transformOf(r).SetLocalScale(v);
            else if (r.channel == Channel::LocalPosition) transformOf(r).SetLocalPosition(v);
            break;
        }
    }
}

void Pool::render(Record& r, double valueTime) {
    if (r.kind == Kind::Sequence) {
        double from = r.c->innerTime;
        // Stored before the children run: if one of their callbacks restarts this sequence, the
        // zero set by Restart must not be overwritten afterwards.
        r.c->innerTime = valueTime;
        renderChildren(r, from, valueTime);
    } else {
        apply(r, valueTime);
    }
}

// Moves the children to the sequence's new time, in list order when going forward and in reverse
// when going back. Where children write the same property, the later one has the last word
// forwards and the earlier one backwards.
void Pool::renderChildren(Record& seq, double from, double to) {
    const std::uint32_t generation = seq.generation, epoch = seq.epoch;
    if (to >= from) {
        for (std::size_t i = 0; i < seq.c->children.size(); ++i) {
            const Child c = seq.c->children[i];  // a callback may append and move the list
            Record* child = Find(c.id);
            if (!child || targetGone(*child)) continue;
            double local = std::clamp(to - c.start, 0.0, c.length);
            // Catches children that have no distance to cover: a zero-length tween at 2 seconds
            // has local time 0, equal to its position, yet must still complete once the sequence
            // reaches 2.
            bool reachedEnd = to >= c.start && local >= c.length && !child->complete;
            if (local > child->position || reachedEnd) {
                Advance(*child, local, true);
                // A callback in the child may have killed or restarted the sequence, which makes
                // the rest of this pass stale.
                if (!alive(seq, generation, epoch)) return;
            }
        }
    } else {
        for (std::size_t i = seq.c->children.size(); i-- > 0;) {
            const Child c = seq.c->children[i];
            Record* child = Find(c.id);
            if (!child || targetGone(*child)) continue;
            double local = std::clamp(to - c.start, 0.0, c.length);
            // Children that the backward step has not reached yet still sit at their end and are
            // left alone.
            if (local < child->position) {
                Advance(*child, local, false);
                if (!alive(seq, generation, epoch)) return;
            }
        }
    }
}

// Resets the children's clocks without writing a value, so objects keep their look until the next
// render. Captured start values stay.
void Pool::rewindChildren(Record& seq) {
    for (std::size_t i = seq.c->children.size(); i-- > 0;) {
        Record* child = Find(seq.c->children[i].id);
        if (!child) continue;
        child->position = 0;
        child->complete = false;
        child->c->loop = 0;
        child->c->innerTime = 0;
        // Stops an Advance of this child that is still on the stack once its callback returns.
        ++child->epoch;
        if (child->kind == Kind::Sequence) rewindChildren(*child);
    }
}

void Pool::Restart(Record& r) {
    if (!r.live || r.killed || r.nested) return;
    r.position = 0;
    r.complete = false;
    r.c->loop = 0;
    r.playing = true;
    // Called from the tween's own callback, this makes the running Advance stop, so it neither
    // completes nor auto-kills the tween just restarted.
    ++r.epoch;
    if (r.kind == Kind::Sequence) {
        rewindChildren(r);
        r.c->innerTime = 0;
    }
}

// Moves a tween to an absolute position on its own timeline, delay included. Nested tweens come
// here from their sequence, with forward false when it plays backwards.
void Pool::Advance(Record& r, double to, bool forward) {
    const std::uint32_t generation = r.generation, epoch = r.epoch;
    // The common case first: a started tweener inside its only loop.
    if (forward && r.kind == Kind::Tweener && r.started && r.loops == 1) {
        const double local = to - r.delay;
        // Both bounds are strict: the end has to take the long way below, where completion is
        // handled.
        if (local > 0 && local < r.duration) {
            r.position = to;
            apply(r, local);
            if (r.hasUpdate && alive(r, generation, epoch)) call(r, r.c->onUpdate);
            return;
        }
    }
    const double len = loopLength(r), full = FullLength(r);
    // Written as a negation so that NaN becomes 0 along with negative times.
    if (!(to > 0)) to = 0;
    if (to > full) to = full;
    // An endless tween has an infinite full length, so no finite position counts as its end.
    const bool atEnd = to >= full;
    r.position = to;
    if (!forward) {
        if (!atEnd) r.complete = false;
        if (!r.started) return;
        // Going back into the delay still renders the time 0, so the object returns to its start
        // value.
        to = std::max(to, static_cast<double>(r.delay));
    } else if (to < r.delay && !atEnd) {
        return;
    }
    if (!r.started) {
        startup(r);
        if (!alive(r, generation, epoch)) return;
    }

    // Which loop, and where in it.
    std::int64_t loop;
    double t;
    if (!(len > 0) || atEnd) {
        // At the end the last loop is rendered in full instead of showing the start of a loop that
        // does not exist.
        loop = r.loops > 0 ? r.loops - 1 : 0;
        t = len > 0 ? len : 0;
    } else {
        // The cap keeps the quotient within a 64-bit integer. With delay 0.5 and loops of 2
        // seconds, position 3 gives 1.25: loop 1, at 0.5 seconds.
        double q = std::min((to - r.delay) / len, 4.0e18);
        loop = static_cast<std::int64_t>(std::floor(q));
        t = (to - r.delay) - static_cast<double>(loop) * len;
        if (t < 0) t = 0;
        if (t > len) t = len;
        // Rounding can lift the quotient to the loop count just before the end, so it is held at
        // the last loop.
        if (r.loops > 0 && loop >= r.loops) {
            loop = r.loops - 1;
            t = len;
        }
    }
    auto valueTime = [&](std::int64_t l, double at) {
        // Odd loops of a yoyo run backwards: 0.5 seconds into a 2-second loop reads the value at
        // 1.5, and its end reads the value at 0.
        return (r.yoyo && (l % 2) == 1) ? len - at : at;
    };

    if (forward && loop > r.c->loop) {
        // Finish the loop that ended, report it, then go on in the new one (one report per update).
        render(r, valueTime(r.c->loop, len));
        if (!alive(r, generation, epoch)) return;
        if (r.hasStep) {
            call(r, r.c->onStepComplete);
            if (!alive(r, generation, epoch)) return;
        }
        // A sequence that starts over needs its children back at zero. In a yoyo they stay where
        // they are, because the next loop plays them the other way from there.
        if (!r.yoyo && r.kind == Kind::Sequence) {
            rewindChildren(r);
            r.c->innerTime = 0;
        }
        if (!r.playing && !r.nested) {
            // Paused by its report: it waits at the start of the next loop.
            r.c->loop += 1;
            // Time beyond the loop's end is dropped: after loop 0 with delay 0.5 and length 2, it
            // waits at 2.5.
            r.position = r.delay + static_cast<double>(r.c->loop) * len;
            return;
        }
        r.c->loop = loop;
    } else if (!forward) {
        // Loops crossed backwards are taken over without a step report.
        r.c->loop = loop;
    }
    render(r, valueTime(loop, t));
    if (!alive(r, generation, epoch)) return;
    if (r.hasUpdate) {
        call(r, r.c->onUpdate);
        if (!alive(r, generation, epoch)) return;
    }
    if (forward && atEnd && !r.complete) {
        // Set before the callbacks, so they see the tween as complete, and a restart from inside
        // one can clear it again.
        r.complete = true;
        if (r.hasStep) {
            call(r, r.c->onStepComplete);
            if (!alive(r, generation, epoch)) return;
        }
        if (r.hasComplete) {
            call(r, r.c->onComplete);
            if (!alive(r, generation, epoch)) return;
        }
        // Nested tweens stay, since their sequence may loop or play backwards and need them again.
        if (r.autoKill && !r.nested) Kill(r);
    }
}

// All refusals come before the first change, so a refused tween keeps its state and goes on by
// itself.
bool Pool::Nest(Record& seq, Record& child, double at) {
    auto refuse = [](const char* why) {
        engine::Log::Warning(std::string("a tween cannot join the sequence: ") + why);
        return false;
    };
    if (&seq == &child) return refuse("it is the sequence itself");
    if (child.nested) return refuse("it is in a sequence already");
    int depth = 1;
    // Walks up through the parents, counting how deep the sequence lies and making sure the child
    // is not among them, which would close a cycle.
    for (Record* p = &seq; p->nested; ++depth) {
        p = Find(p->c->parent);
        if (!p) break;
        if (p == &child) return refuse("it holds the sequence");
    }
    // How deep the child's own nesting goes (bounded: every sequence obeyed the limit).
    auto height = [this](auto& self, const Record& r) -> int {
        int h = 0;
        for (const auto& c : r.c->children)
            if (const Record* k = Find(c.id)) h = std::max(h, self(self, *k));
        return r.kind == Kind::Sequence ? h + 1 : 0;
    };
    // A sequence at depth 2 taking in a child that holds one more sequence (height 2) reaches 4
    // levels.
    if (depth + height(height, child) > MaxNesting) return refuse("sequences nest too deep");
    if (!(at > 0)) at = 0;
    child.c->parent = IdOf(seq);
    // From now on Update drops the child's own list entry, and only the sequence moves it.
    child.nested = true;
    child.position = 0;
    child.complete = false;
    child.c->loop = 0;
    ++child.epoch;
    if (child.loops < 0) child.loops = 1;
    Child c{IdOf(child), at, FullLength(child)};
    seq.c->children.push_back(c);
    // Overlaps do not add up: 2 seconds inserted at 1.5 into a sequence of 3 make 3.5.
    seq.c->sequenceLength = std::max(seq.c->sequenceLength, at + c.length);
    return true;
}

void Pool::Update(float frameTime, float timeScale) {
    if (_updating > 0) return;  // an update asked for from inside a callback: the running one goes on
    ++_updating;
    // The list does not grow during the walk, as tweens created meanwhile go to _added.
    const std::size_t count = _active.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Active a = _active[i];
        if (i + 4 < count) {
            // Records sit apart in memory; ask for those coming up while this one is worked on.
            const char* next = reinterpret_cast<const char*>(&at(_active[i + 4].index));
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        Record& r = at(a.index);
        // Drops entries whose tween is dead or now nested. The generation test matters because the
        // slot may already hold a newer tween with an entry of its own.
        if (!r.live || r.killed || r.generation != a.generation || r.nested) continue;
        // Compacts in place: kept never passes i, so no unread entry is overwritten. Paused and
        // completed tweens keep their entry for a later Play or Restart.
        _active[kept++] = a;
        if (!r.playing || r.complete) continue;
        if (r.watched && targetGone(r)) {
            // A tween whose object or target is gone is killed, not completed, so its completion
            // callback does not run.
            Kill(r);
            continue;
        }
        double step = r.ignoreTimeScale ? frameTime : static_cast<double>(frameTime) * timeScale;
        if (r.scaled) step *= r.c->timeScale;
        try {
            // Most tweens are inside their only loop with nothing to report: just the value.
            if (r.kind == Kind::Tweener && r.started && r.loops == 1 && !r.hasUpdate) {
                const double to = r.position + step, local = to - r.delay;
                if (local > 0 && local < r.duration) {
                    r.position = to;
                    // This path needs no cold record at all, which is why parameterised eases and
                    // other channels go through apply.
                    if (r.value == Value::Float && r.channel == Channel::Functions && !r.snapping && plainEase(r.ease)) {
                        const float e = EvaluateEase(r.ease, static_cast<float>(local), r.duration);
                        callSetter<1>(r, r.start[0] + (r.end[0] - r.start[0]) * e);
                    } else {
                        apply(r, local);
                    }
                    continue;
                }
            }
            Advance(r, r.position + step, true);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            // One failing tween does not stop the others. The generation test skips the kill if
            // the callback had killed its tween before raising the error.
            if (r.generation == a.generation) Kill(r);
        } catch (...) {
            engine::Log::Error("unknown error raised by a tween callback");
            if (r.generation == a.generation) Kill(r);
        }
    }
    _active.resize(kept);
    // Tweens created during this update get their first step in the next one.
    _active.insert(_active.end(), _added.begin(), _added.end());
    _added.clear();
    if (--_updating == 0) {
        // The walk is over and no reference to these records is in use any more, so the slots can
        // be reset and reused.
        for (std::uint32_t index : _dead) free(at(index));
        _dead.clear();
    }
}

// Counts top-level tweens only; a killed sequence takes its children along uncounted. Kill leaves
// both lists as they are, so they can be scanned while killing.
int Pool::KillByTarget(const void* key, std::int32_t group) {
    if (!key) return 0;
    int killed = 0;
    auto scan = [&](std::vector<Active>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            Record& r = at(list[i].index);
            if (!r.live || r.killed || r.generation != list[i].generation || r.nested) continue;
            if (r.c->group != group || r.c->target.Key != key) continue;
            Kill(r);
            ++killed;
        }
    };
    scan(_active);
    // Covers tweens created earlier in an update that is still running.
    scan(_added);
    return killed;
}

// Goes through the slots instead of the lists, so it needs no generation test.
int Pool::KillAll(std::int32_t group) {
    int killed = 0;
    for (std::uint32_t i = 0; i < _count; ++i) {
        Record& r = at(i);
        if (r.live && !r.killed && !r.nested && r.c->group == group) {
            Kill(r);
            ++killed;
        }
    }
    return killed;
}

// A tween still waiting out its delay counts, while paused, completed and nested ones do not.
bool Pool::IsTweening(const void* key, std::int32_t group) {
    for (const auto* list : {&_active, &_added})
        for (const Active& a : *list) {
            const Record& r = at(a.index);
            if (r.live && !r.killed && r.generation == a.generation && !r.nested && r.c->group == group &&
                r.c->target.Key == key && r.playing && !r.complete)
                return true;
        }
    return false;
}

void Pool::Clear() {
    for (std::uint32_t i = 0; i < _count; ++i)
        if (Record& r = at(i); r.live && !r.killed) Kill(r);
    // Inside an update the lists are left alone, because Update is still indexing them and drops
    // the dead entries itself.
    if (_updating == 0) {
        _active.clear();
        _added.clear();
    }
}

}  // namespace tween::core

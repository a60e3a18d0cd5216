#pragma once

// The pool behind the handles: tween records in stable slots, their timing, values and callbacks,
// and the stepping that the manager's update, sequences and handles share. Internal to the package.

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/object.h"
#include "runtime/engine/quaternion.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_manager.h"

namespace tween::core {

enum class Kind : std::uint8_t { Tweener, Sequence };
// How values are held and interpolated.
enum class Value : std::uint8_t { Float, Int, Vector2, Vector3, Color, Rotation, Shake };
// Where values go: the record's getter and setter, or a built-in property of an engine object.
enum class Channel : std::uint8_t {
    Functions,
    LocalPosition,
    Position,
    LocalX,
    LocalY,
    LocalXYFixedZ,
    LocalScale,
    LocalScaleY,
    LocalEuler,
    LocalRotation,
    SpriteColor,
};

// Setters are read on every update, getters only when a tween starts.
using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(int)>,
                            std::function<void(engine::Vector2)>, std::function<void(engine::Vector3)>,
                            std::function<void(engine::Color)>>;
using Getter = std::variant<std::monostate, std::function<float()>, std::function<int()>,
                            std::function<engine::Vector2()>, std::function<engine::Vector3()>,
                            std::function<engine::Color()>>;

struct Child {
    TweenId id;
    double start = 0;
    double length = 0;  // delay + duration x loops, fixed when the sequence starts
};

// What a tween holds beyond the update's working set.
struct Cold {
    std::uint32_t index = 0;
    std::uint32_t callbackEpoch = 0;  // moves on when a callback is set: a running one is not put back
    std::int64_t loop = 0;            // the loop the last update was in
    float overshoot = DefaultOvershoot;
    float period = 0;
    TweenId parent;
    RotateMode rotateMode = RotateMode::Fast;
    std::int32_t group = 0;
    float timeScale = 1;  // the tween's own, read while `scaled` is set
    std::int32_t intStart = 0, intEnd = 0;
    float fixedZ = 0;
    // Shake: points, randomness in degrees, fade-out, random seed.
    std::int32_t shakeCount = 1;
    float shakeRandomness = 0;
    bool shakeFade = true;
    std::uint32_t shakeSeed = 0;
    Getter get;
    std::shared_ptr<engine::Object> object;  // of a built-in channel
    EaseFunction customEase;
    Callback onComplete, onUpdate, onStepComplete;
    Target target;
    std::vector<Child> children;  // sequences
    double sequenceLength = 0;    // one loop of a sequence
    double innerTime = 0;         // a sequence's last rendered time within its loop
};

// One slot of the pool: the two cache lines the update of a running tween reads, densely packed
// with the other slots; the rest is in its Cold record.
struct alignas(64) Record {
    Setter set;
    std::uint32_t generation = 1;
    std::uint32_t epoch = 0;  // moves on at kill, restart and rewind: a callback's caller sees the change
    double position = 0;      // seconds since the start, the delay included
    float duration = 0;
    float delay = 0;
    float start[4] = {};
    float end[4] = {};
    Cold* c = nullptr;
    std::int32_t loops = 1;
    // One word, so that the update tests its flags together.
    Ease ease : 8 = Ease::OutQuad;
    Kind kind : 1 = Kind::Tweener;
    Value value : 3 = Value::Float;
    Channel channel : 4 = Channel::Functions;
    bool live : 1 = false;
    bool playing : 1 = false;
    bool started : 1 = false;
    bool complete : 1 = false;
    bool killed : 1 = false;
    bool autoKill : 1 = true;
    bool startSet : 1 = false;
    bool snapping : 1 = false;
    bool ignoreTimeScale : 1 = false;
    bool watched : 1 = false;  // has a target or a built-in channel's object to check
    bool nested : 1 = false;   // in a sequence
    bool hasUpdate : 1 = false;
    bool hasComplete : 1 = false;
    bool hasStep : 1 = false;
    bool yoyo : 1 = false;
    bool scaled : 1 = false;  // runs on a time scale of its own
};
static_assert(sizeof(Record) == 128, "two cache lines");

// Defined by the manager: forgets tweens and settings after a player reset.
void ManagerSync();

class Pool {
public:
    // The pool, after forgetting what a player reset left behind (the manager's settings too).
    static Pool& Get();

    // A fresh record, playing or not by the options.
    Record& Make(Kind kind, const CreateOptions& options, TweenId& id);
    // The live record behind a handle, or null.
    Record* Find(TweenId id) {
        if (id.Generation == 0 || id.Index >= _count) return nullptr;
        Record& r = at(id.Index);
        return r.live && r.generation == id.Generation ? &r : nullptr;
    }
    static TweenId IdOf(const Record& r) { return {r.c->index, r.generation}; }

    void Kill(Record& r);
    void Restart(Record& r);
    // Puts a record at a position (delay included), running its callbacks on the way forward.
    void Advance(Record& r, double to, bool forward);
    double FullLength(const Record& r) const;
    bool Nest(Record& sequence, Record& child, double at);

    void Update(float frameTime, float timeScale);
    int KillByTarget(const void* key, std::int32_t group);
    int KillAll(std::int32_t group);
    bool IsTweening(const void* key, std::int32_t group);
    std::size_t LiveCount() const { return _live; }
    std::size_t PoolSize() const { return _count; }
    void Clear();

    // The value read from the getter or channel, as floats (or the int).
    void Read(Record& r, float out[4], std::int32_t& outInt);

private:
    Pool() = default;
    bool alive(const Record& r, std::uint32_t generation, std::uint32_t epoch) const {
        return r.live && !r.killed && r.generation == generation && r.epoch == epoch;
    }
    bool targetGone(const Record& r) const;
    void startup(Record& r);
    void render(Record& r, double valueTime);
    void apply(Record& r, double valueTime);
    void renderChildren(Record& seq, double from, double to);
    void rewindChildren(Record& seq);
    void free(Record& r);
    void call(Record& r, Callback& callback);

    // Slots in contiguous blocks that never move, so records stay put while the pool grows.
    static constexpr std::uint32_t BlockBits = 8;
    Record& at(std::uint32_t index) { return _blocks[index >> BlockBits][index & ((1u << BlockBits) - 1)]; }
    std::vector<std::unique_ptr<Record[]>> _blocks;
    std::vector<std::unique_ptr<Cold[]>> _coldBlocks;
    std::uint32_t _count = 0;
    std::vector<std::uint32_t> _free;
    struct Active {
        std::uint32_t index, generation;
    };
    std::vector<Active> _active;
    std::vector<Active> _added;      // made during the update
    std::vector<std::uint32_t> _dead;  // killed during the update, freed after it
    int _updating = 0;
    std::size_t _live = 0;
};

}  // namespace tween::core

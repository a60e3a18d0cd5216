/*
 * Creates tweens and sequences in the shared pool and drives that pool under package-wide
 * settings. Creation first makes sure the frame hook is installed, then fills a pool record and
 * returns a handle built from its id; from then on the hook calls Update, which hands the frame
 * time and time scale to the pool. Settings, the hook flag and the last player reset seen share
 * one static State. Nothing here is notified of a reset: it is noticed at the next call that
 * syncs, so state must be read after ManagerSync, called directly or through Pool::Get.
 */
#include "runtime/tween/tween_manager.h"

#include <cmath>

#include "runtime/engine/player.h"
#include "runtime/engine/time.h"
#include "runtime/tween/tween_core.h"

namespace tween {

namespace {

// The first three are copied into a tween's options at creation, so changing them affects later
// tweens only; timeScale is read again at each update and so acts on running ones too.
struct Settings {
    bool autoPlay = true;
    bool autoKill = true;
    Ease ease = Ease::OutQuad;
    float timeScale = 1;
};

struct State {
    Settings settings;
    bool attached = false;
    int token = 0;
    // The player's reset count last dealt with; a different count means a reset has yet to be
    // handled.
    unsigned resets = 0;
    // Set while ManagerSync runs, because its own call to Pool::Get syncs again and would
    // otherwise recurse.
    bool syncing = false;
};

State& state() {
    static State s;
    return s;
}

// Custom is refused as well: it needs an ease function, which is held per tween, and a default has
// none to give.
Ease validEase(Ease ease) {
    return ease == Ease::Unset || !IsEaseNumber(static_cast<std::int32_t>(ease)) || ease == Ease::Custom ? Ease::OutQuad
                                                                                                        : ease;
}

void attach() {
    core::ManagerSync();  // a player reset dropped the hook: see that before trusting `attached`
    auto& s = state();
    if (s.attached) return;
    s.attached = true;
    s.token = engine::Player::AddFrameUpdate([] { TweenManager::Update(engine::Time::FrameTime()); });
}

// The value kind and accessors must be in the record before the caller sets the end value, which
// is why each To does that last.
template <class Get, class Set>
Tweener make(const CreateOptions& options, core::Value value, Get get, Set set, float duration) {
    attach();
    TweenId id;
    core::Record& r = core::Pool::Get().Make(core::Kind::Tweener, options, id);
    r.value = value;
    r.c->get = std::move(get);
    r.set = std::move(set);
    Tweener t(id);
    t.SetDuration(duration);
    return t;
}

}  // namespace

namespace core {
void ManagerSync() {
    auto& s = state();
    if (s.syncing || s.resets == engine::Player::ResetCount()) return;
    s.syncing = true;
    s.resets = engine::Player::ResetCount();
    s.settings = Settings{};
    s.attached = false;  // the reset dropped the hook
    Pool::Get().Clear();
    s.syncing = false;
}
}  // namespace core

// The comma operator runs the sync before the read, so the first call after a player reset already
// returns the default.
bool TweenManager::DefaultAutoPlay() { return (core::ManagerSync(), state().settings.autoPlay); }
void TweenManager::SetDefaultAutoPlay(bool autoPlay) {
    core::ManagerSync();
    state().settings.autoPlay = autoPlay;
}
bool TweenManager::DefaultAutoKill() { return (core::ManagerSync(), state().settings.autoKill); }
void TweenManager::SetDefaultAutoKill(bool autoKill) {
    core::ManagerSync();
    state().settings.autoKill = autoKill;
}
Ease TweenManager::DefaultEase() { return (core::ManagerSync(), state().settings.ease); }
void TweenManager::SetDefaultEase(Ease ease) {
    core::ManagerSync();
    state().settings.ease = validEase(ease);
}
float TweenManager::TimeScale() { return (core::ManagerSync(), state().settings.timeScale); }
void TweenManager::SetTimeScale(float scale) {
    core::ManagerSync();
    state().settings.timeScale = std::isfinite(scale) && scale > 0 ? scale : 0;
}

CreateOptions TweenManager::PackageOptions() {
    core::ManagerSync();
    const auto& s = state().settings;
    // Positional, in the field order of CreateOptions; the leading 0 is the package's own group.
    return {0, s.autoPlay, s.autoKill, s.ease};
}

Tweener TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return To(PackageOptions(), std::move(get), std::move(set), end, duration);
}
Tweener TweenManager::To(const CreateOptions& options, std::function<float()> get, std::function<void(float)> set,
                         float end, float duration) {
    Tweener t = make(options, core::Value::Float, std::move(get), std::move(set), duration);
    t.ChangeEndValue(end);
    return t;
}
Tweener TweenManager::To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    Tweener t = make(PackageOptions(), core::Value::Int, std::move(get), std::move(set), duration);
    // Ints keep their end in a field of their own: a float would turn 16777217 into 16777216.
    if (core::Record* r = core::Pool::Get().Find(t.Id())) r->c->intEnd = end;
    return t;
}
Tweener TweenManager::To(std::function<engine::Vector2()> get, std::function<void(engine::Vector2)> set,
                         engine::Vector2 end, float duration) {
    return To(PackageOptions(), std::move(get), std::move(set), end, duration);
}
Tweener TweenManager::To(const CreateOptions& options, std::function<engine::Vector2()> get,
                         std::function<void(engine::Vector2)> set, engine::Vector2 end, float duration) {
    Tweener t = make(options, core::Value::Vector2, std::move(get), std::move(set), duration);
    t.ChangeEndValue(end);
    return t;
}
Tweener TweenManager::To(std::function<engine::Vector3()> get, std::function<void(engine::Vector3)> set,
                         engine::Vector3 end, float duration) {
    return To(PackageOptions(), std::move(get), std::move(set), end, duration);
}
Tweener TweenManager::To(const CreateOptions& options, std::function<engine::Vector3()> get,
                         std::function<void(engine::Vector3)> set, engine::Vector3 end, float duration) {
    Tweener t = make(options, core::Value::Vector3, std::move(get), std::move(set), duration);
    t.ChangeEndValue(end);
    return t;
}
Tweener TweenManager::To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color end,
                         float duration) {
    return To(PackageOptions(), std::move(get), std::move(set), end, duration);
}
Tweener TweenManager::To(const CreateOptions& options, std::function<engine::Color()> get,
                         std::function<void(engine::Color)> set, engine::Color end, float duration) {
    Tweener t = make(options, core::Value::Color, std::move(get), std::move(set), duration);
    t.ChangeEndValue(end);
    return t;
}

Sequence TweenManager::NewSequence() { return NewSequence(PackageOptions()); }
Sequence TweenManager::NewSequence(const CreateOptions& options) {
    attach();
    TweenId id;
    core::Pool::Get().Make(core::Kind::Sequence, options, id);
    return Sequence(id);
}

int TweenManager::Kill(const void* targetKey, std::int32_t group) {
    return core::Pool::Get().KillByTarget(targetKey, group);
}
int TweenManager::KillAll(std::int32_t group) { return core::Pool::Get().KillAll(group); }
bool TweenManager::IsTweening(const void* targetKey, std::int32_t group) {
    return core::Pool::Get().IsTweening(targetKey, group);
}

void TweenManager::Update(float frameTime) {
    auto& pool = core::Pool::Get();
    // A bad frame time becomes a step of zero rather than a skipped update. A NaN let through
    // would persist in any sum it entered.
    if (!std::isfinite(frameTime) || frameTime < 0) frameTime = 0;
    // Pool::Get above has already synced, so after a player reset this reads the default scale,
    // not the old one.
    pool.Update(frameTime, state().settings.timeScale);
}

std::size_t TweenManager::LiveCount() { return core::Pool::Get().LiveCount(); }
std::size_t TweenManager::PoolSize() { return core::Pool::Get().PoolSize(); }

// Leaves `attached` as it is, since the hook is still in the player: clearing the flag would make
// the next creation add a second hook, and tweens would advance twice per frame.
void TweenManager::Reset() {
    core::ManagerSync();
    core::Pool::Get().Clear();
    state().settings = Settings{};
}

}  // namespace tween

/*
 * Simulates particles as a queue of birth times, where a particle's age is the system time minus
 * its birth. OnFrame measures the elapsed engine time and passes it to advance, which emits what
 * fell due, moves the system time and expires particles from the front. settle then turns a system
 * with neither emission nor particles into a stopped one and flags the report, which OnFrame sends
 * to the receivers. Simulate takes the same path with a given number of seconds. Public calls
 * first gather the systems they reach, then act on them one by one.
 */
#include "runtime/engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/engine/lifecycle.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"
#include "runtime/engine/transform.h"

namespace engine {

namespace {

// Maps negative, infinite and NaN settings to 0, so the time arithmetic below works on finite
// values.
double nonNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

// Cycles a step may pass on a very short cycle: beyond this the earlier cycles' bursts are skipped.
constexpr double MaxCyclesPerStep = 10000;

}  // namespace

float ParticleSystem::Time() const {
    const double delay = nonNegative(StartDelay);
    const double duration = std::max(1e-3, nonNegative(Duration));
    if (!Looping || _time < delay) return static_cast<float>(_time);
    // With delay 1, duration 5 and system time 8 this gives 1 + fmod(7, 5) = 3. The floor of 0.001
    // on the duration keeps the divisor above zero.
    return static_cast<float>(delay + std::fmod(_time - delay, duration));
}

std::vector<Ref<ParticleSystem>> ParticleSystem::reached(bool withChildren) {
    std::vector<Ref<ParticleSystem>> systems{Ref<ParticleSystem>(this)};
    Ref<Transform> root = GetTransform();
    if (!withChildren || root.IsNull()) return systems;
    // Depth first, in child order, without recursion.
    std::vector<Ref<Transform>> stack;
    // Children are pushed last to first so that the first child is on top of the stack and is
    // visited first.
    for (int i = root->ChildCount() - 1; i >= 0; --i) stack.push_back(root->GetChild(i));
    while (!stack.empty()) {
        Ref<Transform> t = stack.back();
        stack.pop_back();
        for (auto& system : t->GetSceneObject()->GetComponents<ParticleSystem>()) systems.push_back(system);
        for (int i = t->ChildCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    return systems;
}

void ParticleSystem::Play(bool withChildren) {
    CheckAlive();
    for (auto& system : reached(withChildren)) system->play();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehaviour behaviour) {
    CheckAlive();
    for (auto& system : reached(withChildren)) system->stop(behaviour);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restartFirst) {
    CheckAlive();
    for (auto& system : reached(withChildren)) {
        if (restartFirst || system->IsStopped()) system->restart();
        system->advance(nonNegative(seconds));
        // Settles before the pause below, so a system that ran out during the step stays Stopped
        // and does not become Paused.
        system->settle();
        if (!system->IsStopped()) system->_state = PlaybackState::Paused;
        system->_clock = engine::Time::TimeSinceStartPrecise();
    }
}

void ParticleSystem::restart() {
    _time = 0;
    _nextEmission = 0;
    _burstsDoneTo = -1;
    _births.clear();
    _emitting = true;
    _reportStop = false;
    _state = PlaybackState::Playing;
    _clock = engine::Time::TimeSinceStartPrecise();
}

void ParticleSystem::play() {
    if (_state == PlaybackState::Stopped) {
        restart();
        return;
    }
    if (!_emitting) {
        // A new cycle; the live particles keep their ages.
        for (double& born : _births) born -= _time;
        // A particle born at 5 when the time was 7 now has birth time -2, so its age is still 2.
        _time = 0;
        _nextEmission = 0;
        _burstsDoneTo = -1;
        _emitting = true;
    }
    _reportStop = false;
    if (_state == PlaybackState::Paused) _clock = engine::Time::TimeSinceStartPrecise();
    _state = PlaybackState::Playing;
}

void ParticleSystem::stop(ParticleStopBehaviour behaviour) {
    if (_state == PlaybackState::Stopped) return;
    _emitting = false;
    if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) _births.clear();
    settle();
}

void ParticleSystem::settle() {
    if (_state == PlaybackState::Stopped || _emitting || !_births.empty()) return;
    _state = PlaybackState::Stopped;
    // Only flags the stop; the receivers are called from OnFrame, not from inside Stop or
    // Simulate.
    _reportStop = true;
}

void ParticleSystem::advance(double seconds) {
    const double to = _time + seconds;
    if (_emitting) emit(to);
    _time = to;
    const double lifetime = nonNegative(StartLifetime);
    while (!_births.empty() && _births.front() + lifetime <= to + engine::Time::Tolerance) _births.pop_front();
}

void ParticleSystem::emit(double to) {
    const double delay = nonNegative(StartDelay);
    const double duration = std::max(1e-3, nonNegative(Duration));
    const double lifetime = nonNegative(StartLifetime);
    const double end = Looping ? std::numeric_limits<double>::infinity() : delay + duration;
    const std::size_t max = static_cast<std::size_t>(std::max(0, MaxParticles));
    const double reach = to + engine::Time::Tolerance;
    // Only particles still alive at the step's end matter; older emissions are skipped unmade.
    const double oldest = to - lifetime;
    std::vector<double> born;

    const double rate = nonNegative(EmissionRate);
    if (rate > 0) {
        if (oldest > delay) {
            // Jumps to the first emission that can still be alive: with no delay, rate 10,
            // lifetime 5 and a step to 100, oldest is 95 and the index becomes 950. The 9e18 cap
            // keeps the conversion within the 64-bit range.
            const double first = std::ceil((oldest - delay) * rate);
            if (first > static_cast<double>(_nextEmission)) _nextEmission = static_cast<std::int64_t>(std::min(first, 9e18));
        }
        for (;;) {
            // Computed from the index, not by adding intervals, so rounding errors do not build
            // up: index 25 at rate 10 is due 2.5 seconds after the delay.
            const double at = delay + static_cast<double>(_nextEmission) / rate;
            if (at > reach || at >= end) break;
            if (born.size() > max) {
                // Full: the rest of this step's emissions cannot be kept.
                _nextEmission = static_cast<std::int64_t>(std::min(std::floor((std::min(reach, end) - delay) * rate) + 1, 9e18));
                break;
            }
            born.push_back(at);
            ++_nextEmission;
        }
    }

    if (!Bursts.empty() && reach >= delay) {
        const double since = std::max(_burstsDoneTo, oldest);
        // Starts at the cycle containing the later of the two limits: with no delay, duration 5
        // and since at 12, that is cycle 2, which began at 10.
        double firstCycle = std::max(0.0, std::floor((since - delay) / duration));
        const double lastCycle = Looping ? std::floor((reach - delay) / duration) : 0;
        firstCycle = std::max(firstCycle, lastCycle - MaxCyclesPerStep);
        for (double cycle = firstCycle; cycle <= lastCycle; ++cycle)
            for (const auto& burst : Bursts) {
                const double offset = nonNegative(burst.Time);
                if (offset >= duration) continue;
                const double at = delay + cycle * duration + offset;
                // Times after _burstsDoneTo and up to reach form a half-open window, so
                // consecutive steps do not emit a burst twice. The initial -1 lets a burst at time
                // 0 pass.
                if (at <= _burstsDoneTo || at > reach || at >= end || at <= oldest) continue;
                const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, burst.Count)), max);
                born.insert(born.end(), count, at);
            }
        _burstsDoneTo = reach;
    }

    // Rate and burst emissions were collected separately; _births must stay oldest first because
    // expiry looks only at its front.
    std::stable_sort(born.begin(), born.end());
    for (double at : born) {
        while (!_births.empty() && _births.front() + lifetime <= at) _births.pop_front();
        // Particles that died by this birth time were dropped just above, making room; if the
        // system is still full, the new one is discarded.
        if (_births.size() < max) _births.push_back(at);
    }
    // A looping system has an infinite end, so only one that does not loop stops emitting here.
    if (reach >= end) _emitting = false;
}

void ParticleSystem::OnEnabled() {
    _clock = engine::Time::TimeSinceStartPrecise();
    if (PlayOnAwake && IsStopped()) restart();
}

void ParticleSystem::OnDisabled() {
    _births.clear();
    _emitting = false;
    _reportStop = false;
    _state = PlaybackState::Stopped;
}

void ParticleSystem::OnFrame() {
    const double now = engine::Time::TimeSinceStartPrecise();
    const double seconds = std::max(0.0, now - _clock);
    // Moves on in every state, so time spent paused is not caught up when playing resumes.
    _clock = now;
    if (_state == PlaybackState::Playing) {
        advance(seconds);
        settle();
    }
    if (_reportStop) {
        // Cleared before the callbacks, so a receiver that restarts and stops this system leaves a
        // new report for the next frame.
        _reportStop = false;
        report();
    }
}

void ParticleSystem::report() {
    if (StopAction != ParticleStopAction::Callback) return;
    Ref<SceneObject> object = GetSceneObject();
    if (object.IsNull()) return;
    // A copy: a receiver may add or remove components.
    std::vector<Ref<Component>> components = object->Components();
    for (auto& c : components)
        if (auto* receiver = dynamic_cast<ParticleStopReceiver*>(c.Get()); receiver && c.Alive())
            Lifecycle::Guarded(*c.Get(), [&] { receiver->OnParticleSystemStopped(); });
}

}  // namespace engine

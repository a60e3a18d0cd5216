/*
 * Ties effects and objects to their end: one component destroys its object after a delay, the
 * other two pass a stop or a destruction on to a stored callback.
 */
#include "game/scene/particle_helpers.h"

#include <utility>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/delayed_calls.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/operations.h"

namespace Game {

namespace {
// Declares the operation before any OnStart can ask for it by name; the string must match the one
// given to DelayedCalls.
const bool operationsDeclared = (engine::Operations::Add<ParticleController>("_destroy", &ParticleController::_destroy), true);
}  // namespace

void ParticleController::OnStart() {
    (void)operationsDeclared;
    // A time of -10 leaves the object alone, while -9 still counts as "use the duration": a 3
    // second system is then destroyed after 4.
    if (destroyTime < -9) return;
    if (destroyTime < 0) {
        if (!particle.Alive()) throw engine::NullReferenceException("the particle controller has no particle");
        destroyTime = particle->Duration + 1;
    }
    engine::DelayedCalls::Call(*this, "_destroy", destroyTime);
}

void ParticleController::_destroy() { engine::Object::Destroy(GetSceneObject()); }

void RegisterParticleHelperAuthoredTypes() {
    engine::AuthoredData::Component<ParticleController>("ParticleController")
        .Field("particle", &ParticleController::particle)
        .Field("destroyTime", &ParticleController::destroyTime);
    engine::AuthoredData::Component<ParticleSystemStopped>("ParticleSystemStopped");
    engine::AuthoredData::Component<DestroyControl>("DestroyControl");
}

void ParticleSystemStopped::OnParticleSystemStopped() {
    // Calls a copy, so the callback may replace or clear OnStop while it runs.
    if (auto callback = OnStop) callback(GetSceneObject());
}

void DestroyControl::OnDestruction() {
    // Emptied before the call, so the action runs at most once.
    auto action = std::exchange(_action, nullptr);
    if (action) action();
}

}  // namespace Game

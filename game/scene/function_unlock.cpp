/*
 * Shows and puts away a two-part effect by switching each part's object and starting or stopping
 * its particles. The references are filled from authored data under the registered field names,
 * and the methods reach them through need, so a missing one is reported by name at the moment it
 * is used.
 */
#include "game/scene/function_unlock.h"

#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"

namespace Game {

namespace {

// References are checked one at a time, not up front: if only the particles are missing, the
// part's object has already been switched when this throws.
template <class T>
T& need(const engine::Ref<T>& ref, const char* field) {
    if (!ref.Alive()) throw engine::NullReferenceException(std::string("the unlock effect has no ") + field);
    return *ref;
}

}  // namespace

void FunctionUnlock::RegisterAuthoredType() {
    engine::AuthoredData::Component<FunctionUnlock>("FunctionUnlock")
        .Field("nodeShow", &FunctionUnlock::nodeShow)
        .Field("showParticle", &FunctionUnlock::showParticle)
        .Field("nodeIdle", &FunctionUnlock::nodeIdle)
        .Field("idleParticle", &FunctionUnlock::idleParticle);
}

void FunctionUnlock::PlayShow() {
    need(nodeShow, "nodeShow").SetActive(true);
    need(showParticle, "showParticle").Play(true);
}

void FunctionUnlock::PlayIdle() {
    need(nodeIdle, "nodeIdle").SetActive(true);
    need(idleParticle, "idleParticle").Play(true);
}

void FunctionUnlock::Reset() {
    need(nodeIdle, "nodeIdle").SetActive(false);
    need(idleParticle, "idleParticle").Stop(true, engine::ParticleStopBehaviour::StopEmitting);
    need(nodeShow, "nodeShow").SetActive(false);
    need(showParticle, "showParticle").Stop(true, engine::ParticleStopBehaviour::StopEmitting);
}

}  // namespace Game

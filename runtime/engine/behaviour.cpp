/*
 * Stores the enabled flag and refreshes activation when it changes.
 */
#include "runtime/engine/behaviour.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    CheckAlive();
    if (_enabled == enabled) return;
    _enabled = enabled;
    refreshActivation();
}

}  // namespace engine

/*
 * Forwards frames to OnScriptUpdate and drops that callback on destruction, even if the base
 * class's part throws.
 */
#include "host/js_behaviour_update.h"

namespace Tovik {

void JsBehaviourUpdate::OnFrame() { CallScriptCallback(OnScriptUpdate); }

void JsBehaviourUpdate::OnDestruction() {
    struct Clear {
        JsBehaviourUpdate& self;
        ~Clear() { self.OnScriptUpdate = nullptr; }
    } clear{*this};
    JsBehaviour::OnDestruction();
}

}  // namespace Tovik

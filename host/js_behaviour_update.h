#pragma once

#include <functional>

#include "host/js_behaviour.h"

namespace Tovik {

// A script component that is also updated every frame while enabled.
class JsBehaviourUpdate : public JsBehaviour {
public:
    std::function<void()> OnScriptUpdate;

protected:
    void OnFrame() override;
    void OnDestruction() override;
};

}  // namespace Tovik

#pragma once

#include <atomic>

#include "runtime/engine/behaviour.h"

namespace Tovik {

// Tells the console's listeners, once per frame on the main thread, what changed since the last
// frame. The flags are set from any thread that logs and taken here by exchange.
class ConsoleComponent : public engine::Behaviour {
public:
    std::atomic<bool> DirtyUpdate{false};
    std::atomic<bool> DirtyError{false};

protected:
    void OnFrame() override;
};

}  // namespace Tovik

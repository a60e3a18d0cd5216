#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/engine/lifecycle.h"

namespace script {
class ScriptEnv;
}

namespace Tovik {

// Runs the per-frame callbacks of the script components whose callbacks are functions of one
// environment from one entry into the script engine per frame, in the engine's order of components,
// with the errors logged against their components as the engine's own walk logs them.
class ScriptFrameBatch : public engine::FrameBatcher {
public:
    explicit ScriptFrameBatch(script::ScriptEnv& env);
    ~ScriptFrameBatch() override;
    ScriptFrameBatch(const ScriptFrameBatch&) = delete;
    ScriptFrameBatch& operator=(const ScriptFrameBatch&) = delete;

    // Makes this the engine's frame batcher; the destructor takes it back.
    void Install();

    bool Batches(engine::Component& component) override;
    void RunFrame(engine::FrameWalk& walk) override;

private:
    friend class ScriptFrameWalk;
    // The held slot of the callback's script function in this environment, -1 for any other callback.
    int32_t slotOf(const std::function<void()>& callback) const;

    script::ScriptEnv& _env;
    std::shared_ptr<std::atomic<bool>> _alive;
    // The function of the component Batches accepted last: the walk hands that one out next.
    int32_t _accepted = -1;
};

}  // namespace Tovik

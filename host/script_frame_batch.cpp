#include "host/script_frame_batch.h"

#include <typeinfo>

#include "host/js_behaviour_update.h"
#include "runtime/script/convert.h"

namespace Tovik {

// The frame walk as the batch of script functions it hands out.
class ScriptFrameWalk : public script::ScriptBatch {
public:
    ScriptFrameWalk(ScriptFrameBatch& owner, engine::FrameWalk& walk) : _owner(owner), _walk(walk) {}

    // A run ends ahead of a component the walk has to call itself.
    std::size_t Next(std::span<int32_t> slots) override {
        std::size_t n = 0;
        for (; n < slots.size() && n < script::MaxBatchRun; ++n) {
            engine::Component* c = _walk.Next(n == 0);
            if (!c) break;
            slots[n] = _owner._accepted;
            _handed[n] = {_walk.Position(), c};
        }
        return n;
    }
    void Rewind(std::size_t called) override {
        const Handed& last = _handed[called - 1];
        _walk.Rewind(last.position, last.component);
    }
    void Failed(script::ScriptError& error) override { engine::Log::Exception(error, _walk.Current()); }

private:
    struct Handed {
        std::size_t position = 0;
        engine::Component* component = nullptr;
    };
    ScriptFrameBatch& _owner;
    engine::FrameWalk& _walk;
    Handed _handed[script::MaxBatchRun];
};

ScriptFrameBatch::ScriptFrameBatch(script::ScriptEnv& env) : _env(env), _alive(env.Alive()) {}

ScriptFrameBatch::~ScriptFrameBatch() {
    if (engine::Lifecycle::GetFrameBatcher() == this) engine::Lifecycle::SetFrameBatcher(nullptr);
}

void ScriptFrameBatch::Install() { engine::Lifecycle::SetFrameBatcher(this); }

int32_t ScriptFrameBatch::slotOf(const std::function<void()>& callback) const {
    const auto* thunk = callback.target<script::DelegateThunk<void>>();
    return thunk && thunk->fn->Env() == &_env ? thunk->fn->Slot() : -1;
}

// Only the exact class: a subclass may do more in its frame callback than call the script.
bool ScriptFrameBatch::Batches(engine::Component& component) {
    if (typeid(component) != typeid(JsBehaviourUpdate)) return false;
    _accepted = slotOf(static_cast<JsBehaviourUpdate&>(component).OnScriptUpdate);
    return _accepted >= 0;
}

void ScriptFrameBatch::RunFrame(engine::FrameWalk& walk) {
    if (!*_alive) return;
    ScriptFrameWalk batch(*this, walk);
    _env.CallBatch(batch);
}

}  // namespace Tovik

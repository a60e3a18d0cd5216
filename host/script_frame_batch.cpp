#include "host/script_frame_batch.h"

#include <typeinfo>

#include "host/js_behaviour_update.h"
#include "runtime/script/convert.h"

namespace Tovik {

// The frame walk as the batch of script functions it hands out.
class ScriptFrameWalk : public script::ScriptBatch {
public:
    ScriptFrameWalk(ScriptFrameBatch& owner, engine::FrameWalk& walk) : _owner(owner), _walk(walk) {}

    JSObject* Next() override { return _walk.Next() ? _owner._accepted : nullptr; }
    void Failed(script::ScriptError& error) override { engine::Log::Exception(error, _walk.Current()); }

private:
    ScriptFrameBatch& _owner;
    engine::FrameWalk& _walk;
};

ScriptFrameBatch::ScriptFrameBatch(script::ScriptEnv& env) : _env(env), _alive(env.Alive()) {}

ScriptFrameBatch::~ScriptFrameBatch() {
    if (engine::Lifecycle::GetFrameBatcher() == this) engine::Lifecycle::SetFrameBatcher(nullptr);
}

void ScriptFrameBatch::Install() { engine::Lifecycle::SetFrameBatcher(this); }

JSObject* ScriptFrameBatch::functionOf(const std::function<void()>& callback) const {
    const auto* thunk = callback.target<script::DelegateThunk<void>>();
    return thunk && thunk->fn->Env() == &_env ? thunk->fn->Get() : nullptr;
}

// Only the exact class: a subclass may do more in its frame callback than call the script.
bool ScriptFrameBatch::Batches(engine::Component& component) {
    if (typeid(component) != typeid(JsBehaviourUpdate)) return false;
    _accepted = functionOf(static_cast<JsBehaviourUpdate&>(component).OnScriptUpdate);
    return _accepted != nullptr;
}

void ScriptFrameBatch::RunFrame(engine::FrameWalk& walk) {
    if (!*_alive) return;
    ScriptFrameWalk batch(*this, walk);
    _env.CallBatch(batch);
}

}  // namespace Tovik

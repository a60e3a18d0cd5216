/*
 * Routes a text to the receivers registered for a method name on components of a named scene
 * object. Registration and delivery share one unlocked list, so Send hands calls from other
 * threads to the main-thread queue, which calls Send again.
 */
#include "runtime/native/message_call.h"

#include <utility>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/log.h"
#include "runtime/engine/scene_object.h"
#include "runtime/native/main_thread_queue.h"
#include "runtime/native/native_layer.h"

namespace native {

namespace {
struct Entry {
    int token;
    engine::Ref<engine::Component> component;
    std::string method;
    MessageCall::Receiver receiver;
};
// Main thread only, like the components it points at.
struct Receivers {
    std::vector<Entry> entries;
    int nextToken = 1;
};
Receivers& receivers() {
    static Receivers r;
    return r;
}
}  // namespace

int MessageCall::AddReceiver(engine::Component& component, std::string method, Receiver receiver) {
    auto& r = receivers();
    // Entries of destroyed components are swept only when another receiver is added; until then
    // Send skips them.
    std::erase_if(r.entries, [](const Entry& e) { return !e.component.Alive(); });
    // Calls from native threads come through the main-thread queue.
    NativeLayer::EnsureFrameUpdate();
    // The counter never goes back, even in Clear, so an old token cannot remove a newer entry.
    const int token = r.nextToken++;
    r.entries.push_back({token, engine::Ref<engine::Component>(&component), std::move(method), std::move(receiver)});
    return token;
}

void MessageCall::RemoveReceiver(int token) {
    std::erase_if(receivers().entries, [token](const Entry& e) { return e.token == token; });
}

int MessageCall::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    if (!engine::Log::IsMainThread()) {
        // The strings are captured by value, since the caller's may be gone when the task runs.
        MainThreadQueue::Post([objectName, method, text] { Send(objectName, method, text); });
        return 0;
    }
    // A copy: a receiver may add or remove receivers.
    std::vector<Entry> matching;
    for (auto& e : receivers().entries) {
        // Liveness is tested first, because the component is dereferenced just below.
        if (!e.component.Alive() || e.method != method || !e.receiver) continue;
        auto owner = e.component->GetSceneObject();
        if (owner.Alive() && owner->Name() == objectName) matching.push_back(e);
    }
    if (matching.empty()) {
        engine::Log::Warning("message " + method + " to " + objectName + " has no receiver");
        return 0;
    }
    for (auto& e : matching) e.receiver(text);
    return static_cast<int>(matching.size());
}

void MessageCall::Clear() { receivers().entries.clear(); }

}  // namespace native

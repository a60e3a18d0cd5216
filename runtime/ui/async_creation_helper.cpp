/*
 * Builds objects from package items in small steps, driven by a per-frame update over a first-in,
 * first-out queue. CreateObject queues a job and registers the update; stepJob then opens a nested
 * component, makes one child, or finishes the component on top of the job's stack and drops it
 * into its parent's slot. When the stack runs empty the result goes to the callback. The queue,
 * budget and update token share one static state, tied to the player's reset count so that nothing
 * from before a reset is reused.
 */
#include "runtime/ui/async_creation_helper.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/ui/object.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"

namespace ui {

namespace {

// A component item being put together: its entries' objects as they are made.
struct Task {
    std::shared_ptr<PackageItem> item;
    // One slot per entry of the item's "children", so indices match the entries; a slot stays null
    // when its entry built nothing.
    std::vector<std::shared_ptr<Object>> children;
    std::size_t next = 0;
    // The slot this component fills in the task below it on the stack; not used for the root.
    std::size_t parentEntry = 0;
};

struct Job {
    std::shared_ptr<PackageItem> root;
    // Weak, so a waiting build does not itself keep the package alive; stepJob locks it anew on
    // each step.
    std::weak_ptr<Package> package;
    AsyncCreationHelper::Callback callback;
    std::vector<Task> stack;
    bool started = false;
    std::shared_ptr<Object> result;
};

struct State {
    std::deque<std::unique_ptr<Job>> jobs;
    float budget = 0.002f;
    int token = 0;
    // The player's reset count when the token was obtained; the token is only valid while the two
    // agree.
    unsigned resetCount = 0;
};

State& state() {
    static State s;
    return s;
}

const nlohmann::json& childrenOf(const PackageItem& item) {
    // Static, because the function returns a reference that must outlive the call.
    static const nlohmann::json none = nlohmann::json::array();
    auto it = item.Desc.find("children");
    return it != item.Desc.end() && it->is_array() ? *it : none;
}

void disposeAll(Job& job) {
    for (auto& task : job.stack)
        for (auto& child : task.children)
            if (child) child->Dispose();
    job.stack.clear();
}

// One object of the build; true once the job is done (its result set).
bool stepJob(Job& job) {
    auto package = job.package.lock();
    if (!job.root || !package || package->Removed()) {
        if (job.root)
            engine::Log::Warning("UI: the package of \"" + job.root->Name + "\" went away while the item was being built");
        disposeAll(job);
        job.result = nullptr;
        return true;
    }
    if (!job.started) {
        job.started = true;
        // Anything but a component has no children to spread over frames, so it is built whole in
        // this one step.
        if (job.root->Type != PackageItemType::Component) {
            job.result = ObjectFactory::NewObject(*job.root);
            if (job.result) ObjectFactory::ConstructFromItem(*job.result, job.root);
            return true;
        }
        job.stack.push_back({job.root, std::vector<std::shared_ptr<Object>>(childrenOf(*job.root).size()), 0, 0});
        return false;
    }
    Task& task = job.stack.back();
    const nlohmann::json& children = childrenOf(*task.item);
    if (task.next < children.size()) {
        const std::size_t index = task.next++;
        const nlohmann::json& entry = children[index];
        // Beyond the nesting limit a component is no longer opened on the stack but made in one
        // step by NewChild.
        if (entry.value("kind", std::string()) == "component" && job.stack.size() <= static_cast<std::size_t>(package_limits::Nesting)) {
            auto item = package->GetItem(entry.value("item", std::string()));
            if (item && item->Type == PackageItemType::Component) {
                // The push may reallocate the stack and leave `task` dangling, so return at once.
                // The parent's `next` has already moved on and it resumes at the following entry.
                job.stack.push_back({item, std::vector<std::shared_ptr<Object>>(childrenOf(*item).size()), 0, index});
                return false;
            }
        }
        task.children[index] = ObjectFactory::NewChild(*package, entry);
        return false;
    }
    // Moved out first, since the pop destroys the stack's copy.
    Task done = std::move(task);
    job.stack.pop_back();
    auto object = ObjectFactory::NewObject(*done.item);
    if (object) {
        ObjectFactory::SetPrebuiltChildren(std::move(done.children));
        ObjectFactory::ConstructFromItem(*object, done.item);
    } else {
        // Without an object to own them, the finished children have to be disposed here.
        for (auto& child : done.children)
            if (child) child->Dispose();
    }
    if (job.stack.empty()) {
        job.result = std::move(object);
        return true;
    }
    job.stack.back().children[done.parentEntry] = std::move(object);
    return false;
}

void stopUpdates(State& s) {
    // After a reset the token belongs to the old engine, so it is forgotten rather than removed.
    if (s.token && s.resetCount == engine::Player::ResetCount()) engine::Player::RemoveFrameUpdate(s.token);
    s.token = 0;
}

void frameUpdate() {
    State& s = state();
    const auto start = std::chrono::steady_clock::now();
    bool first = true;
    while (!s.jobs.empty()) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The first step ignores the budget, so even a budget of 0 makes progress. With 0.002 s
        // and steps of 0.0008 s, three steps run and the check at 0.0024 s stops the frame.
        if (!first && spent >= s.budget) break;
        first = false;
        if (!stepJob(*s.jobs.front())) continue;
        // Off the queue before the callback, which may start other builds.
        std::unique_ptr<Job> job = std::move(s.jobs.front());
        s.jobs.pop_front();
        if (job->callback) job->callback(std::move(job->result));
    }
    // Checked after the callbacks, so a build queued by one of them keeps the update registered.
    if (s.jobs.empty()) stopUpdates(s);
}

}  // namespace

void AsyncCreationHelper::CreateObject(std::shared_ptr<PackageItem> item, Callback callback) {
    State& s = state();
    if (s.resetCount != engine::Player::ResetCount()) {
        // The engine was reset: what waited belongs to the old one.
        s.jobs.clear();
        s.token = 0;
    }
    auto job = std::make_unique<Job>();
    // Read before `item` is moved away. A null item is still queued and reports null from the
    // frame update.
    if (item) job->package = item->Owner;
    job->root = std::move(item);
    job->callback = std::move(callback);
    s.jobs.push_back(std::move(job));
    if (!s.token) {
        s.token = engine::Player::AddFrameUpdate(frameUpdate);
        s.resetCount = engine::Player::ResetCount();
    }
}

float AsyncCreationHelper::FrameBudget() { return state().budget; }

void AsyncCreationHelper::SetFrameBudget(float seconds) {
    if (std::isfinite(seconds)) state().budget = std::max(0.0f, seconds);
}

int AsyncCreationHelper::Pending() {
    State& s = state();
    // Jobs from before a reset stay in the queue until the next CreateObject, but no longer count.
    return s.resetCount == engine::Player::ResetCount() ? static_cast<int>(s.jobs.size()) : 0;
}

void AsyncCreationHelper::CancelAll() {
    State& s = state();
    for (auto& job : s.jobs) disposeAll(*job);
    s.jobs.clear();
    stopUpdates(s);
}

}  // namespace ui

/*
 * Keeps one queue of operation calls and destructions, sorted by the time they fall due. Call and
 * Destroy turn a delay into an absolute time on the engine clock and insert an entry; RunDue takes
 * entries from the front, skipping targets that have died or are about to. The queue holds its
 * targets weakly.
 */
#include "runtime/engine/delayed_calls.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/operations.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/time.h"

namespace engine {

namespace {

struct Entry {
    double due;
    long serial;
    std::weak_ptr<Object> target;  // a pending call keeps nothing alive
    std::string operation;         // empty: destroy the target
};

// Serials keep counting through Clear(), so RunDue can still tell new entries from old if a call
// it runs empties the queue.
struct Queue {
    std::vector<Entry> entries;  // ordered by due time, then serial
    long nextSerial = 0;
};

Queue& queue() {
    static Queue q;
    return q;
}


// The finite check matters for the order too: a NaN due time would break the sorting that insert()
// and RunDue rely on.
double dueAfter(float seconds) {
    if (!std::isfinite(seconds)) throw Exception("a delay must be a finite number of seconds");
    return Time::TimeSinceStartPrecise() + std::max(0.f, seconds);
}

void insert(Entry entry) {
    auto& q = queue();
    entry.serial = q.nextSerial++;
    // upper_bound lands after entries with the same due time, so equal times keep their request
    // order: 2.0 added to 1.0, 2.0, 3.0 goes just before 3.0.
    auto at = std::upper_bound(q.entries.begin(), q.entries.end(), entry.due,
                               [](double due, const Entry& e) { return due < e.due; });
    q.entries.insert(at, std::move(entry));
}

bool goingAway(const Object& object) {
    if (object.IsDestroyPending()) return true;
    auto* component = dynamic_cast<const Component*>(&object);
    if (!component) return false;
    auto owner = component->GetSceneObject();
    return !owner.IsNull() && owner->DestroyPendingInHierarchy();
}

// Destructions have an empty operation and never match, so cancelling all of a component's calls
// leaves its delayed destruction pending.
bool matches(const Entry& e, const Component& component, std::string_view operation) {
    return !e.operation.empty() && e.target.lock().get() == &component && (operation.empty() || e.operation == operation);
}

}  // namespace

void DelayedCalls::Call(Component& component, std::string operation, float seconds) {
    component.CheckAlive();
    if (operation.empty() || !Operations::Has(component, operation))
        throw Exception("the " + component.TypeName() + " has no operation named '" + operation + "' to call");
    insert(Entry{dueAfter(seconds), 0, component.weak_from_this(), std::move(operation)});
}

void DelayedCalls::Destroy(Object& object, float seconds) {
    object.CheckAlive();
    insert(Entry{dueAfter(seconds), 0, object.weak_from_this(), {}});
}

void DelayedCalls::Cancel(const Component& component, std::string_view operation) {
    std::erase_if(queue().entries, [&](const Entry& e) { return matches(e, component, operation); });
}

bool DelayedCalls::IsPending(const Component& component, std::string_view operation) {
    const auto& entries = queue().entries;
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return matches(e, component, operation); });
}

void DelayedCalls::RunDue() {
    auto& q = queue();
    const double now = Time::TimeSinceStartPrecise() + Time::Tolerance;
    // Entries added during this run get serials from `last` upward and are passed over, so a call
    // that asks for itself again with delay 0 cannot loop here forever.
    const long last = q.nextSerial;
    // One at a time from the front: what an entry runs may add or cancel others.
    for (;;) {
        // The queue is sorted by due time, so if the first old entry is not due, no later one is.
        auto it = std::find_if(q.entries.begin(), q.entries.end(), [&](const Entry& e) { return e.serial < last; });
        if (it == q.entries.end() || it->due > now) return;
        // Taken out before it runs, because the call may change the vector and invalidate the
        // iterator. The locked target below stays allocated throughout the call.
        Entry entry = std::move(*it);
        q.entries.erase(it);
        auto target = entry.target.lock();
        if (!target || !target->IsAlive() || goingAway(*target)) continue;
        if (entry.operation.empty()) {
            // The cast in the next branch holds because only Call() stores an operation name, and
            // its target is a Component.
            Object::Destroy(target.get());
        } else if (!Operations::Call(static_cast<Component&>(*target), entry.operation)) {
            // Declared when asked for; a class table replaced since is the only way here.
            Log::Warning("the delayed call '" + entry.operation + "' found no operation to run", target.get());
        }
    }
}

void DelayedCalls::Clear() { queue().entries.clear(); }

}  // namespace engine

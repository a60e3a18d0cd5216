/*
 * Owns the frames of started tasks in a map by id and resumes those whose wait is over. Start
 * takes the frame from the Task and runs it to its first wait; the two Resume passes carry it on
 * from there, and finish destroys it once it is done or stopped. Task code can call back into the
 * scheduler at any resume, so the passes work on copied ids and look each one up again.
 */
#include "runtime/engine/task_scheduler.h"

#include <map>
#include <vector>

#include "runtime/engine/component.h"
#include "runtime/engine/time.h"

namespace engine {

namespace {

using Handle = std::coroutine_handle<Task::promise_type>;

// running is set while the task's own code is on the stack; stopped asks resume to destroy the
// frame once that code suspends.
struct Entry {
    Handle handle;
    const Component* host;
    bool running = false;
    bool stopped = false;
};

// Ordered by id: tasks resume in the order they were started.
std::map<int, Entry>& entries() {
    static std::map<int, Entry> e;
    return e;
}

// Starts at 1, since 0 is the invalid handle.
int& nextId() {
    static int id = 1;
    return id;
}

// The entry leaves the map before the frame dies, so destructors that call the scheduler no longer
// find this task.
void finish(std::map<int, Entry>::iterator it) {
    Handle h = it->second.handle;
    entries().erase(it);
    // Destroying the frame runs the task's local destructors; they may touch the scheduler.
    h.destroy();
}

void resume(int id) {
    auto it = entries().find(id);
    if (it == entries().end() || it->second.stopped || it->second.running) return;
    Handle h = it->second.handle;
    auto& p = h.promise();
    // The old wait is cleared first; the next co_await fills it in again, and a held operation is
    // let go.
    p.wait = Task::Wait::None;
    p.operation = nullptr;
    p.heldOperation.reset();
    it->second.running = true;
    h.resume();
    // Looked up afresh after foreign code ran; with the entry gone, the handle is not used again.
    it = entries().find(id);
    if (it == entries().end()) return;
    it->second.running = false;
    if (h.done() || it->second.stopped) finish(it);
}

bool due(const Task::promise_type& p) {
    // A wait begun in frame 10 is not due before frame 11, even WaitSeconds of 0.
    if (p.waitFrame >= Time::FrameCount()) return false;
    switch (p.wait) {
        case Task::Wait::NextFrame: return true;
        // A hair of slack for the float frame times summed into the clock.
        case Task::Wait::Seconds: return Time::TimeSinceStartPrecise() - p.waitStart + 1e-6 >= p.waitSeconds;
        case Task::Wait::Operation: return p.operation && p.operation->IsDone();
        // The child leaves the map whether it finished or was stopped, so either one ends the
        // wait.
        case Task::Wait::Task: return entries().count(p.child) == 0;
        default: return false;
    }
}

// A snapshot: tasks started during a pass are not in it, and ids removed meanwhile are skipped by
// the caller's lookup.
std::vector<int> waiting() {
    std::vector<int> ids;
    ids.reserve(entries().size());
    for (auto& [id, e] : entries()) ids.push_back(id);
    return ids;
}

}  // namespace

TaskHandle TaskScheduler::Start(Component& host, Task task) {
    Handle h = task.release();
    if (!h) return {};
    const int id = nextId()++;
    h.promise().host = &host;
    entries().emplace(id, Entry{h, &host});
    // May run the task to its end, in which case the returned id already names nothing.
    resume(id);
    return {id};
}

void TaskScheduler::Stop(TaskHandle handle) {
    auto it = entries().find(handle.id);
    if (it == entries().end() || it->second.stopped) return;
    const auto& p = it->second.handle.promise();
    // Read before finish, which destroys the promise. A frame that is running cannot be destroyed
    // from within, so it is only marked.
    const int child = p.wait == Task::Wait::Task ? p.child : 0;
    if (it->second.running)
        it->second.stopped = true;
    else
        finish(it);
    if (child) Stop({child});
}

void TaskScheduler::StopAll(const Component& host) {
    // Ids are gathered first because Stop erases entries, including children of the same host;
    // stopping an id already gone does nothing.
    std::vector<int> ids;
    for (auto& [id, e] : entries())
        if (e.host == &host) ids.push_back(id);
    for (int id : ids) Stop({id});
}

bool TaskScheduler::IsRunning(TaskHandle handle) {
    auto it = entries().find(handle.id);
    return it != entries().end() && !it->second.stopped;
}

std::size_t TaskScheduler::Count() {
    std::size_t n = 0;
    for (auto& [id, e] : entries()) n += e.stopped ? 0 : 1;
    return n;
}

std::size_t TaskScheduler::CountFor(const Component& host) {
    std::size_t n = 0;
    for (auto& [id, e] : entries()) n += (!e.stopped && e.host == &host) ? 1 : 0;
    return n;
}

void TaskScheduler::ResumeFrameWaits() {
    for (int id : waiting()) {
        auto it = entries().find(id);
        if (it != entries().end() && !it->second.stopped && !it->second.running && due(it->second.handle.promise()))
            resume(id);
    }
}

void TaskScheduler::ResumeEndOfFrame() {
    for (int id : waiting()) {
        auto it = entries().find(id);
        if (it != entries().end() && !it->second.stopped && !it->second.running &&
            it->second.handle.promise().wait == Task::Wait::EndOfFrame)
            resume(id);
    }
}

void TaskScheduler::Clear() {
    while (!entries().empty()) finish(entries().begin());
}

}  // namespace engine

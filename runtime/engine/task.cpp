/*
 * Records in a task's promise what the task waits for, and owns the coroutine frame until the
 * scheduler takes it. Each co_await passes through an await_transform overload that notes the wait
 * and suspends; the scheduler later reads those fields to decide when to resume.
 */
#include "runtime/engine/task.h"

#include "runtime/engine/component.h"
#include "runtime/engine/log.h"
#include "runtime/engine/task_scheduler.h"
#include "runtime/engine/time.h"

namespace engine {

// Rethrows the current exception to learn its type. Nothing escapes to the resumer; the task then
// counts as done.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, host);
    } catch (...) {
        Log::Error("unknown error raised by a task", host);
    }
}

void Task::promise_type::begin(Wait kind) {
    wait = kind;
    waitFrame = Time::FrameCount();
    waitStart = Time::TimeSinceStartPrecise();
}

std::suspend_always Task::promise_type::await_transform(NextFrame) {
    begin(Wait::NextFrame);
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitSeconds w) {
    begin(Wait::Seconds);
    waitSeconds = w.seconds;
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitEndOfFrame) {
    begin(Wait::EndOfFrame);
    return {};
}

std::suspend_always Task::promise_type::await_transform(const AsyncOperation& op) {
    begin(Wait::Operation);
    operation = &op;
    return {};
}

std::suspend_always Task::promise_type::await_transform(Task sub) {
    begin(Wait::Task);
    // Start runs the sub-task up to its first wait right here. Id 0 is never registered, so such a
    // wait ends on a later frame.
    child = host ? TaskScheduler::Start(*host, std::move(sub)).id : 0;
    return {};
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Task::~Task() {
    if (_handle) _handle.destroy();
}

}  // namespace engine

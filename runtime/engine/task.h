#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/engine/async_operation.h"

namespace engine {

class Component;

// Waits a task can make; each resumes the task on a later frame, never in the same step.
struct NextFrame {};
struct WaitSeconds {
    float seconds = 0;
};
// Resumes once the frame is drawn, before deferred destroys.
struct WaitEndOfFrame {};

// Names a running task so that it can be stopped.
struct TaskHandle {
    int id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

// A resumable task: a coroutine hosted by a component and resumed once per frame by the player.
// Inside it, `co_await` one of the waits above, an AsyncOperation (by reference, or by shared
// pointer which keeps it alive), or another Task, which runs on the same host until it ends.
class Task {
public:
    enum class Wait { None, NextFrame, Seconds, EndOfFrame, Operation, Task };

    struct promise_type {
        Wait wait = Wait::None;
        int waitFrame = 0;
        double waitStart = 0;
        double waitSeconds = 0;
        const AsyncOperation* operation = nullptr;
        std::shared_ptr<const AsyncOperation> heldOperation;
        int child = 0;
        Component* host = nullptr;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitEndOfFrame);
        std::suspend_always await_transform(const AsyncOperation& operation);
        template <class T>
            requires std::is_base_of_v<AsyncOperation, T>
        std::suspend_always await_transform(std::shared_ptr<T> operation) {
            heldOperation = std::move(operation);
            return await_transform(*heldOperation);
        }
        std::suspend_always await_transform(Task sub);

    private:
        void begin(Wait kind);
    };

    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // A task never started is dropped without running.
    ~Task();

private:
    friend class TaskScheduler;
    explicit Task(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> release() { return std::exchange(_handle, {}); }

    std::coroutine_handle<promise_type> _handle;
};

}  // namespace engine

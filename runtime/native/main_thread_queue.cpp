/*
 * Holds posted tasks in a mutex-guarded list until RunPending takes the whole list and runs it.
 * Empty tasks are dropped at Post.
 */
#include "runtime/native/main_thread_queue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "runtime/engine/log.h"
#include "runtime/native/native_layer.h"

namespace native {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};
Queue& queue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(queue().mutex);
        queue().tasks.push_back(std::move(task));
    }
    NativeLayer::EnsureFrameUpdate();
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lock(queue().mutex);
        // Tasks run outside the lock, so a task may post another without deadlock; the new one
        // lands in the emptied queue.
        run.swap(queue().tasks);
    }
    for (auto& task : run) {
        try {
            task();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        } catch (...) {
            engine::Log::Error("unknown error raised by a main-thread task");
        }
    }
}

std::size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(queue().mutex);
    return queue().tasks.size();
}

void MainThreadQueue::Clear() {
    // Declared before the lock, so the tasks are destroyed after it is released and their captured
    // objects may use the queue as they go.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(queue().mutex);
    dropped.swap(queue().tasks);
}

}  // namespace native

#pragma once

#include <cstddef>
#include <functional>

namespace native {

// Tasks posted from any thread, run on the main thread in the layer's frame update, in the order
// they were posted. A task posted while the queue runs waits for the next frame; an error raised by
// a task is logged and the others still run.
class MainThreadQueue {
public:
    static void Post(std::function<void()> task);
    // Runs the tasks posted so far; the frame update calls this.
    static void RunPending();
    static std::size_t PendingCount();
    static void Clear();
};

}  // namespace native

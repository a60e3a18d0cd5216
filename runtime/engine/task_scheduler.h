#pragma once

#include <cstddef>

#include "runtime/engine/task.h"

namespace engine {

class Component;

// Runs the resumable tasks of every component. A task runs at once up to its first wait when
// started; afterwards the player resumes it: frame waits after the updates, end-of-frame waits
// after rendering. Tasks resume in the order they were started.
class TaskScheduler {
public:
    static TaskHandle Start(Component& host, Task task);
    // Stopping a task also stops the task it waits for.
    static void Stop(TaskHandle handle);
    static void StopAll(const Component& host);
    static bool IsRunning(TaskHandle handle);
    static std::size_t Count();
    static std::size_t CountFor(const Component& host);

    // Called by the player.
    static void ResumeFrameWaits();
    static void ResumeEndOfFrame();
    static void Clear();
};

}  // namespace engine

#pragma once

#include <exception>
#include <functional>

namespace native {

// What an unhandled-exception notification carries: the thrown object, which may be missing or
// something other than an exception.
struct UnhandledExceptionArgs {
    std::exception_ptr ExceptionObject;
    bool IsTerminating = false;
};

// The process-wide unhandled-exception event. Raised from any thread: by code that runs threads and
// catches what escapes them, and by the terminate handler it installs when the first handler is
// added (the process then ends as before). Handlers run on the raising thread, in order.
class UnhandledExceptionEvent {
public:
    using Handler = std::function<void(const void* sender, const UnhandledExceptionArgs* args)>;

    static int Add(Handler handler);
    static void Remove(int token);
    static void Raise(const void* sender, const UnhandledExceptionArgs* args);
    static void Clear();
};

}  // namespace native

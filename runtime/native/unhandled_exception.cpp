/*
 * Keeps a token-numbered handler list behind a mutex and ties it to the C++ terminate handler.
 * Raise calls a copy of the list with the lock released, so a handler may add or remove handlers.
 */
#include "runtime/native/unhandled_exception.h"

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace native {

namespace {
struct Handlers {
    std::mutex mutex;
    std::vector<std::pair<int, UnhandledExceptionEvent::Handler>> list;
    int nextToken = 1;
    std::terminate_handler previous = nullptr;
    bool installed = false;
};
Handlers& handlers() {
    static Handlers h;
    return h;
}

[[noreturn]] void onTerminate() {
    UnhandledExceptionArgs args{std::current_exception(), true};
    // Termination without an exception in flight, such as destroying a joinable thread, notifies
    // no one.
    if (args.ExceptionObject) {
        try {
            // A throwing handler is swallowed here so the previous terminate handler still gets
            // its turn.
            UnhandledExceptionEvent::Raise(nullptr, &args);
        } catch (...) {
        }
    }
    std::terminate_handler previous = handlers().previous;
    if (previous) previous();
    std::abort();
}
}  // namespace

int UnhandledExceptionEvent::Add(Handler handler) {
    auto& h = handlers();
    std::lock_guard lock(h.mutex);
    // The flag stays set after Clear: installing twice would make onTerminate its own predecessor
    // and recurse without end.
    if (!h.installed) {
        h.installed = true;
        h.previous = std::set_terminate(&onTerminate);
    }
    const int token = h.nextToken++;
    h.list.emplace_back(token, std::move(handler));
    return token;
}

void UnhandledExceptionEvent::Remove(int token) {
    std::lock_guard lock(handlers().mutex);
    std::erase_if(handlers().list, [token](const auto& e) { return e.first == token; });
}

void UnhandledExceptionEvent::Raise(const void* sender, const UnhandledExceptionArgs* args) {
    std::vector<std::pair<int, Handler>> list;
    {
        std::lock_guard lock(handlers().mutex);
        list = handlers().list;
    }
    for (auto& [token, handler] : list)
        if (handler) handler(sender, args);
}

void UnhandledExceptionEvent::Clear() {
    std::lock_guard lock(handlers().mutex);
    handlers().list.clear();
}

}  // namespace native

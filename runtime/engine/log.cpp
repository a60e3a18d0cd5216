/*
 * Carries each log entry from Log's calls to the installed handler, and from the engine's own
 * handler on to the console and the subscribers. Write drops entries while logging is off, picks
 * the handler under the lock and calls it unlocked; the engine's handler passes the entry to
 * dispatch, which echoes it and then calls the subscriptions. Everything shares one LogState,
 * built on first use. An installed handler that does not forward to the engine's silences echo and
 * subscribers alike.
 */
#include "runtime/engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/engine/exception.h"

namespace engine {

namespace {

// With `threaded` false the handler is called just for entries logged on the main thread.
struct Subscription {
    int token;
    bool threaded;
    LogHandler handler;
};

void dispatch(LogType type, std::string_view message, std::string_view stack);

// The context object stops here: echo and subscribers get only type, message and stack.
struct EngineLogHandler final : ILogHandler {
    void LogFormat(LogType type, const Object*, std::string_view message, std::string_view stack) override {
        dispatch(type, message, stack);
    }
};

// The mutex guards the handler, the subscriptions, the token counter and the main thread's id; the
// atomic flags are also read without it.
struct LogState {
    std::recursive_mutex mutex;
    std::atomic<bool> enabled{true};
    const std::shared_ptr<ILogHandler> engineHandler = std::make_shared<EngineLogHandler>();
    // Must stay declared after engineHandler: members initialise in declaration order and this one
    // copies it.
    std::shared_ptr<ILogHandler> handler = engineHandler;
    std::vector<Subscription> subscriptions;
    int nextToken = 1;
    std::atomic<bool> echo{true};
    std::atomic<bool> mainSet{false};
    std::thread::id mainThread;
};

LogState& state() {
    // A function-local static is built on first use, so code running during static initialisation
    // elsewhere can already log.
    static LogState s;
    return s;
}

void dispatch(LogType type, std::string_view message, std::string_view stack) {
    auto& s = state();
    // While no main thread is set, this call makes the logging thread the main one.
    const bool main = Log::IsMainThread();
    // A string_view need not end in a zero, which "%s" relies on; the subscribers take std::string
    // as well.
    const std::string text(message);
    const std::string stackText(stack);
    if (s.echo) {
        FILE* out = type == LogType::Log ? stdout : stderr;
        // Plain entries go to stdout as they are, the others to stderr with their level, as in
        // "[Warning] text".
        if (type == LogType::Log)
            std::fprintf(out, "%s\n", text.c_str());
        else
            std::fprintf(out, "[%s] %s\n", LogTypeName(type), text.c_str());
        std::fflush(out);
    }
    // Copy the handlers so a handler may subscribe or unsubscribe while being called.
    std::vector<Subscription> subs;
    {
        // Held for the copy only, so a handler removed during the pass still gets this entry and
        // one added waits for the next.
        std::lock_guard lock(s.mutex);
        subs = s.subscriptions;
    }
    for (auto& sub : subs) {
        if (sub.threaded || main) sub.handler(text, stackText, type);
    }
}

}  // namespace

bool Logger::LogEnabled() const { return state().enabled; }
void Logger::SetLogEnabled(bool enabled) { state().enabled = enabled; }

std::shared_ptr<ILogHandler> Logger::Handler() const {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.handler;
}

void Logger::SetHandler(std::shared_ptr<ILogHandler> handler) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.handler = handler ? std::move(handler) : s.engineHandler;
}

// Logger holds no data of its own; its methods work on the shared LogState.
Logger& Log::DefaultLogger() {
    static Logger logger;
    return logger;
}

// Needs no lock, as the pointer is const and set once.
const std::shared_ptr<ILogHandler>& Log::EngineHandler() { return state().engineHandler; }

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a number cast to LogType that names no level, such as 7.
    return "Unknown";
}

void Log::SetMainThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
    s.mainSet = true;
}

bool Log::IsMainThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Asking is enough to claim the role, even without logging, so a program with worker threads
    // should call SetMainThread before they start.
    if (!s.mainSet) {
        s.mainThread = std::this_thread::get_id();
        s.mainSet = true;
    }
    return s.mainThread == std::this_thread::get_id();
}

void Log::SetEcho(bool echo) { state().echo = echo; }
bool Log::Echo() { return state().echo; }

void Log::Write(LogType type, std::string_view message, std::string_view stack, const Object* context) {
    auto& s = state();
    if (!s.enabled) return;
    std::shared_ptr<ILogHandler> handler;
    {
        // The copied pointer keeps the handler alive through the call below, even if SetHandler
        // replaces it meanwhile.
        std::lock_guard lock(s.mutex);
        handler = s.handler;
    }
    handler->LogFormat(type, context, message, stack);
}

void Log::Info(std::string_view message, const Object* context) {
    Write(LogType::Log, message, {}, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, {}, context);
}
void Log::Error(std::string_view message, const Object* context) {
    // The trace is an argument, so it is taken before Write looks at the enabled flag.
    Write(LogType::Error, message, CurrentStackTrace(1), context);
}
void Log::Assertion(std::string_view message, const Object* context) {
    Write(LogType::Assert, message, CurrentStackTrace(1), context);
}
void Log::Exception(const std::exception& exception, const Object* context) {
    std::string text = ExceptionTypeName(exception) + ": " + exception.what();
    Write(LogType::Exception, text, ExceptionStack(exception), context);
}

int Log::AddMessageHandler(LogHandler handler) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Both kinds of handler draw from one counter, so a token alone tells RemoveHandler which to
    // drop.
    int token = s.nextToken++;
    s.subscriptions.push_back({token, false, std::move(handler)});
    return token;
}

int Log::AddThreadedMessageHandler(LogHandler handler) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int token = s.nextToken++;
    s.subscriptions.push_back({token, true, std::move(handler)});
    return token;
}

void Log::RemoveHandler(int token) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // An unknown or already removed token matches nothing and changes nothing.
    std::erase_if(s.subscriptions, [token](const Subscription& sub) { return sub.token == token; });
}

LogCapture::LogCapture() {
    // Subscribes as a main-thread handler, so entries from other threads are not collected. The
    // lambda holds `this`, which is why the class cannot be copied and the destructor
    // unsubscribes.
    _token = Log::AddMessageHandler([this](const std::string& m, const std::string& st, LogType t) {
        _entries.push_back({m, st, t});
    });
}

LogCapture::~LogCapture() { Log::RemoveHandler(_token); }

bool LogCapture::Contains(std::string_view text) const {
    // A case-sensitive substring search of the messages; stacks are not searched.
    for (auto& e : _entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogType type) const {
    std::size_t n = 0;
    for (auto& e : _entries) n += e.type == type;
    return n;
}

}  // namespace engine

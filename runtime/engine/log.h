#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// The engine's log levels; the numbers are what log-message handlers and scripts see.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// Handler of the log-message events: (message, stack trace, type).
using LogHandler = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

// Receives the default logger's entries. The engine's own handler echoes them and raises the
// log-message events; a tool may install its own (and forward to the engine's).
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, const Object* context, std::string_view message, std::string_view stack) = 0;
};

// The engine's default logger, through which every entry of Log goes. Safe from any thread.
class Logger {
public:
    // Switched off, entries are dropped before any handler or event sees them.
    bool LogEnabled() const;
    void SetLogEnabled(bool enabled);
    // Never null; the engine's own handler unless another was installed.
    std::shared_ptr<ILogHandler> Handler() const;
    // Null puts the engine's own handler back.
    void SetHandler(std::shared_ptr<ILogHandler> handler);

private:
    friend class Log;
    Logger() = default;
};

// The engine log. Every entry raises the threaded event on the thread that logged; entries logged on
// the main thread also raise the main-thread event. Handlers may be added and removed from handlers.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Assertion(std::string_view message, const Object* context = nullptr);
    static void Exception(const std::exception& exception, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, std::string_view stack, const Object* context);

    static Logger& DefaultLogger();
    // The handler that echoes entries and raises the events.
    static const std::shared_ptr<ILogHandler>& EngineHandler();

    // Returns a token for removal.
    static int AddMessageHandler(LogHandler handler);
    static int AddThreadedMessageHandler(LogHandler handler);
    static void RemoveHandler(int token);

    // Echo of entries to standard output/error; on by default, tests and tools may turn it off.
    static void SetEcho(bool echo);
    static bool Echo();

    // The thread that counts as main; the first thread to log is main until this is called.
    static void SetMainThread();
    static bool IsMainThread();
};

// Collects entries while alive; for tests.
class LogCapture {
public:
    struct Entry {
        std::string message;
        std::string stack;
        LogType type;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view text) const;
    std::size_t Count(LogType type) const;
    void Clear() { _entries.clear(); }

private:
    int _token;
    std::vector<Entry> _entries;
};

}  // namespace engine

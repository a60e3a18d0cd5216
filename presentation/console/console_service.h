#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presentation/console/console_component.h"
#include "presentation/console/console_entry.h"
#include "runtime/engine/log.h"
#include "runtime/engine/ref.h"
#include "services/circular_buffer.h"

namespace Tovik {

// Live histories of everything the engine logs, for the scripts: the last 200 entries ever, and
// from the first Clear on, the last 200 since the latest Clear (the current view), with counters of
// the current view by kind. Log messages arrive on whichever thread logged; every change of the
// histories and counters happens under one lock. Listeners hear once per frame, on the main thread,
// through the service's ConsoleComponent. Everything but the log callback runs on the main thread.
class ConsoleService : public std::enable_shared_from_this<ConsoleService> {
public:
    using EntryPtr = std::shared_ptr<ConsoleEntry>;
    using Handler = std::function<void(ConsoleService*)>;
    static constexpr std::int32_t HistoryCapacity = 200;

    // The single service, made on first use.
    static ConsoleService& Instance();
    // Disposes and forgets the single service; for tests.
    static void ResetInstance();

    // Makes a service of its own, with its own scene object "ConsoleService" in the current scene.
    ConsoleService();
    virtual ~ConsoleService();
    ConsoleService(const ConsoleService&) = delete;
    ConsoleService& operator=(const ConsoleService&) = delete;

    // Ends message capture for good and empties both histories; counters and events stay.
    virtual void Dispose();

    // Errors, assertions and exceptions; warnings; info messages: of the current view.
    std::int32_t ErrorCount() const;
    std::int32_t WarningCount() const;
    std::int32_t InfoCount() const;

    // Raised in the frame after entries changed; a handler's error is discarded.
    int AddUpdated(Handler handler);
    void RemoveUpdated(int token);
    // Raised in the frame after the error count changed; a handler's error reaches the frame step.
    int AddError(Handler handler);
    void RemoveError(int token);
    // Removes the most recently added handler the predicate accepts (bindings compare script functions).
    template <class Pred>
    bool RemoveUpdatedIf(Pred&& pred) { return removeLastIf(_updated, pred); }
    template <class Pred>
    bool RemoveErrorIf(Pred&& pred) { return removeLastIf(_error, pred); }

    // The engine default logger's switch.
    bool LoggingEnabled() const;
    void SetLoggingEnabled(bool enabled);
    // True once the default logger's handler is no longer the one it had when this service was made.
    bool LogHandlerIsOverriden() const;

    // The current view and the all-entries history, oldest first. Another thread may append at any
    // time, so the lists are copies taken under the lock.
    std::vector<EntryPtr> Entries() const;
    std::int32_t EntryCount() const;
    // Raises the ring's index error outside 0 .. count - 1.
    EntryPtr GetEntry(std::int32_t index) const;
    std::vector<EntryPtr> AllEntries() const;
    std::int32_t AllEntryCount() const;
    EntryPtr GetAllEntry(std::int32_t index) const;

    // Starts a new, empty current view with zero counters; the all-entries history stays.
    void Clear();

    void CallUpdate();
    void CallError();

private:
    using Ring = CircularBuffer<EntryPtr>;
    struct Subscribed {
        int token;
        Handler handler;
    };
    // The lock, and the service while it captures: the log callback holds this block, so a
    // message in flight on another thread never reaches a service that is gone or disposed.
    struct Capture {
        std::mutex lock;
        ConsoleService* service = nullptr;
    };

    void EngineLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // With the lock held.
    void OnEntryAdded(EntryPtr entry);
    void AdjustCounter(engine::LogType type, std::int32_t amount);
    const Ring& view() const { return _hasCleared ? *_consoleEntries : _allConsoleEntries; }
    void stopCapture();

    int subscribe(std::vector<Subscribed>& list, Handler handler);
    static void unsubscribe(std::vector<Subscribed>& list, int token);
    template <class Pred>
    static bool removeLastIf(std::vector<Subscribed>& list, Pred& pred) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (pred(it->handler)) {
                list.erase(std::next(it).base());
                return true;
            }
        return false;
    }

    static inline std::shared_ptr<ConsoleService> _instance;

    bool _hasCleared = false;
    Ring _allConsoleEntries;
    std::optional<Ring> _consoleEntries;
    const std::shared_ptr<Capture> _capture;
    std::mutex& _threadLock;
    std::shared_ptr<engine::ILogHandler> _expectedLogHandler;
    engine::Ref<ConsoleComponent> _consoleComponent;
    std::int32_t _errorCount = 0;
    std::int32_t _warningCount = 0;
    std::int32_t _infoCount = 0;
    std::vector<Subscribed> _updated;
    std::vector<Subscribed> _error;
    int _nextToken = 1;
    int _logToken = 0;
};

}  // namespace Tovik

/*
 * Collects what the engine logs and offers it to listeners on the main thread. A message enters
 * through the handler registered in the constructor, on the logging thread and under the lock,
 * adjusts the counters, joins the histories and sets a flag on the ConsoleComponent; that
 * component's next frame calls CallUpdate and CallError. Until the first Clear both views are the
 * same ring; afterwards new entries go to two rings and the counters follow the newer one. The
 * handler lists and tokens are not locked, so subscribing belongs on the main thread.
 */
#include "presentation/console/console_service.h"

#include "runtime/engine/scene_object.h"

namespace Tovik {

ConsoleService& ConsoleService::Instance() {
    // Only the main thread makes it.
    if (!_instance) _instance = std::make_shared<ConsoleService>();
    return *_instance;
}

void ConsoleService::ResetInstance() {
    // Disposed explicitly, since another shared owner would keep the destructor from running here.
    if (_instance) _instance->Dispose();
    _instance.reset();
}

ConsoleService::ConsoleService()
    : _allConsoleEntries(HistoryCapacity), _capture(std::make_shared<Capture>()), _threadLock(_capture->lock) {
    // Made before the handler is registered, since the first message already sets flags on it.
    _consoleComponent = engine::SceneObject::Create("ConsoleService")->AddComponent<ConsoleComponent>();
    _expectedLogHandler = engine::Log::DefaultLogger().Handler();
    _capture->service = this;
    // The histories exist before the subscription: a message from another thread may come at once.
    _logToken = engine::Log::AddThreadedMessageHandler(
        [capture = _capture](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            // Held for the whole callback, so stopCapture waits for a running one before it clears
            // the pointer.
            std::lock_guard lock(capture->lock);
            if (capture->service) capture->service->EngineLogCallback(condition, stackTrace, type);
        });
}

ConsoleService::~ConsoleService() { stopCapture(); }

// Runs from both Dispose and the destructor; the zeroed token keeps the second run from removing
// the handler again.
void ConsoleService::stopCapture() {
    if (_logToken) engine::Log::RemoveHandler(_logToken);
    _logToken = 0;
    std::lock_guard lock(_threadLock);
    _capture->service = nullptr;
}

void ConsoleService::Dispose() {
    stopCapture();
    std::lock_guard lock(_threadLock);
    _allConsoleEntries.Clear();
    if (_consoleEntries) _consoleEntries->Clear();
}

void ConsoleService::EngineLogCallback(const std::string& condition, const std::string& stackTrace,
                                       engine::LogType type) {
    // Counted before OnEntryAdded evicts: with 200 errors in a full view, a new warning makes the
    // warnings 1, then the evicted error brings the errors to 199, and the total stays 200.
    AdjustCounter(type, +1);
    auto entry = std::make_shared<ConsoleEntry>();
    entry->Count = 1;
    entry->LogType = type;
    entry->Message = condition;
    entry->StackTrace = stackTrace;
    OnEntryAdded(std::move(entry));
}

void ConsoleService::OnEntryAdded(EntryPtr entry) {
    if (_hasCleared) {
        // Evicted by hand rather than overwritten by PushBack, because the counters need the type
        // of the entry that leaves.
        if (_consoleEntries->IsFull()) {
            AdjustCounter(_consoleEntries->Front()->LogType, -1);
            _consoleEntries->PopFront();
        }
        _consoleEntries->PushBack(entry);
        // Overwrites its oldest when full; the counters follow the current view only.
        _allConsoleEntries.PushBack(std::move(entry));
    } else {
        if (_allConsoleEntries.IsFull()) {
            AdjustCounter(_allConsoleEntries.Front()->LogType, -1);
            _allConsoleEntries.PopFront();
        }
        _allConsoleEntries.PushBack(std::move(entry));
    }
    _consoleComponent.Get()->DirtyUpdate = true;
}

void ConsoleService::AdjustCounter(engine::LogType type, std::int32_t amount) {
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            _errorCount += amount;
            // Set for a decrement too, so an error pushed out of the view also notifies the error
            // listeners.
            _consoleComponent.Get()->DirtyError = true;
            break;
        case engine::LogType::Warning: _warningCount += amount; break;
        case engine::LogType::Log: _infoCount += amount; break;
        default: break;  // stored, counted nowhere
    }
}

void ConsoleService::Clear() {
    {
        std::lock_guard lock(_threadLock);
        // Set under the same lock as the ring below, because view dereferences _consoleEntries
        // once this is true.
        _hasCleared = true;
        if (_consoleEntries) _consoleEntries->Clear();
        else _consoleEntries.emplace(HistoryCapacity);
        _infoCount = 0;
        _errorCount = 0;
        _warningCount = 0;
    }
    _consoleComponent.Get()->DirtyUpdate = true;
}

std::int32_t ConsoleService::ErrorCount() const {
    std::lock_guard lock(_threadLock);
    return _errorCount;
}

std::int32_t ConsoleService::WarningCount() const {
    std::lock_guard lock(_threadLock);
    return _warningCount;
}

std::int32_t ConsoleService::InfoCount() const {
    std::lock_guard lock(_threadLock);
    return _infoCount;
}

int ConsoleService::subscribe(std::vector<Subscribed>& list, Handler handler) {
    // Tokens start at 1 and both lists share the counter, so 0 can stand for no subscription.
    if (!handler) return 0;
    list.push_back({_nextToken, std::move(handler)});
    return _nextToken++;
}

void ConsoleService::unsubscribe(std::vector<Subscribed>& list, int token) {
    std::erase_if(list, [token](const Subscribed& s) { return s.token == token; });
}

int ConsoleService::AddUpdated(Handler handler) { return subscribe(_updated, std::move(handler)); }
void ConsoleService::RemoveUpdated(int token) { unsubscribe(_updated, token); }
int ConsoleService::AddError(Handler handler) { return subscribe(_error, std::move(handler)); }
void ConsoleService::RemoveError(int token) { unsubscribe(_error, token); }

bool ConsoleService::LoggingEnabled() const { return engine::Log::DefaultLogger().LogEnabled(); }

void ConsoleService::SetLoggingEnabled(bool enabled) { engine::Log::DefaultLogger().SetLogEnabled(enabled); }

bool ConsoleService::LogHandlerIsOverriden() const {
    return engine::Log::DefaultLogger().Handler() != _expectedLogHandler;
}

std::vector<ConsoleService::EntryPtr> ConsoleService::Entries() const {
    // The copied pointers keep their entries alive after the rings evict them.
    std::lock_guard lock(_threadLock);
    return view().ToArray();
}

std::int32_t ConsoleService::EntryCount() const {
    std::lock_guard lock(_threadLock);
    return view().Count();
}

ConsoleService::EntryPtr ConsoleService::GetEntry(std::int32_t index) const {
    std::lock_guard lock(_threadLock);
    return view()[index];
}

std::vector<ConsoleService::EntryPtr> ConsoleService::AllEntries() const {
    std::lock_guard lock(_threadLock);
    return _allConsoleEntries.ToArray();
}

std::int32_t ConsoleService::AllEntryCount() const {
    std::lock_guard lock(_threadLock);
    return _allConsoleEntries.Count();
}

ConsoleService::EntryPtr ConsoleService::GetAllEntry(std::int32_t index) const {
    std::lock_guard lock(_threadLock);
    return _allConsoleEntries[index];
}

void ConsoleService::CallUpdate() {
    // A copy: handlers may subscribe and unsubscribe while being called.
    const auto handlers = _updated;
    for (const auto& s : handlers) {
        try {
            s.handler(this);
        } catch (...) {
            // A listener's failure must not stop the console.
        }
    }
}

void ConsoleService::CallError() {
    const auto handlers = _error;
    // An exception leaves the loop, so the handlers after it are not called this time.
    for (const auto& s : handlers) s.handler(this);
}

}  // namespace Tovik

/*
 * Implements the life of asynchronous operations and the scheduler behind them. Start files an
 * operation as running or already finished; each update advances the running ones, then runs the
 * handlers of those that finished, then the handlers added after completion. Handles count
 * references explicitly, and the last release drops the handlers and the result.
 */
#include "runtime/content/operation.h"

#include <algorithm>

#include "runtime/engine/log.h"

namespace content {

const char* OperationStatusName(OperationStatus status) {
    switch (status) {
        case OperationStatus::None: return "None";
        case OperationStatus::Succeeded: return "Succeeded";
        case OperationStatus::Failed: return "Failed";
    }
    return "None";
}

namespace {

// These lists hold shared ownership, so a listed operation stays in memory even when its caller
// has dropped the handle.
struct Scheduler {
    // Operations still working; finished and released ones are dropped at the next update.
    std::vector<std::shared_ptr<Operation>> running;
    // Finished since the last dispatch, in the order they finished.
    std::vector<std::shared_ptr<Operation>> finished;
    // Handlers added after completion: (operation, token).
    std::vector<std::pair<std::shared_ptr<Operation>, int>> late;
};

Scheduler& scheduler() {
    static Scheduler s;
    return s;
}

// An exception is logged here so that one failing handler does not keep the rest from running.
void runHandler(const std::shared_ptr<Operation>& op, const CompletedHandler& handler) {
    try {
        handler(OperationHandle(op));
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

}  // namespace

// The first outcome wins; later calls to Succeed or Fail change nothing.
void Operation::Succeed(std::any result) {
    if (_done) return;
    _result = std::move(result);
    _status = OperationStatus::Succeeded;
    _done = true;
    Operations::finished(this);
}

void Operation::Fail(std::string error) {
    if (_done) return;
    _error = std::move(error);
    _status = OperationStatus::Failed;
    _done = true;
    engine::Log::Error(_debugName + ": " + _error);
    Operations::finished(this);
}

const std::any& OperationHandle::Result() const {
    static const std::any empty;
    return IsDone() ? _op->Result() : empty;
}

int OperationHandle::AddCompleted(CompletedHandler handler) const {
    if (!IsValid() || !handler) return 0;
    // Tokens start at 1, which leaves 0 to mean that no handler was added.
    int token = _op->_nextToken++;
    _op->_completed.emplace_back(token, std::move(handler));
    if (_op->IsDone()) Operations::late(_op, token);
    return token;
}

void OperationHandle::RemoveCompleted(int token) const {
    if (!_op) return;
    std::erase_if(_op->_completed, [&](const auto& entry) { return entry.first == token; });
}

void OperationHandle::Acquire() const {
    if (!IsValid())
        throw ContentException("cannot acquire an operation handle that is not valid (" + DebugName() + ")");
    ++_op->_refCount;
}

void OperationHandle::Release() const {
    if (!IsValid()) {
        engine::Log::Warning("release of an operation handle that is not valid (" + DebugName() + ")");
        return;
    }
    if (--_op->_refCount > 0) return;
    // OnRelease runs before the result is cleared, so an operation can still reach what it must
    // give back. By then the count is 0 and every handle is already invalid.
    _op->_completed.clear();
    _op->OnRelease();
    _op->_result.reset();
}

OperationHandle Operations::Start(std::shared_ptr<Operation> op, bool autoRelease) {
    auto& s = scheduler();
    op->_autoRelease = autoRelease;
    op->_self = op;
    if (op->IsDone()) {
        // Done at creation (an answer known at once): its handlers still wait for a frame update.
        op->_queued = true;
        s.finished.push_back(op);
    } else {
        s.running.push_back(op);
    }
    return OperationHandle(std::move(op));
}

void Operations::finished(Operation* op) {
    if (op->_queued) return;
    auto owner = op->_self.lock();
    // An operation may complete in its constructor, before Start has set `_self`.
    if (!owner) return;  // not started yet: Start lists it
    op->_queued = true;
    scheduler().finished.push_back(std::move(owner));
}

void Operations::late(const std::shared_ptr<Operation>& op, int token) { scheduler().late.emplace_back(op, token); }

void Operations::Update() {
    auto& s = scheduler();
    // Taken before any work runs, so handlers added late during this update wait for the next one.
    auto late = std::move(s.late);
    s.late.clear();

    // Operations started meanwhile are appended and wait for the next update.
    std::size_t count = s.running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: Update may start operations, and growing the list would move its
        // elements.
        auto op = s.running[i];
        if (op->IsDone() || op->Released()) continue;
        try {
            op->Update();
        } catch (const std::exception& e) {
            op->Fail(e.what());
        }
    }
    std::erase_if(s.running, [](const auto& op) { return op->IsDone() || op->Released(); });

    // Moved out first; whatever finishes inside a handler lands in the fresh list for the next
    // update.
    auto finished = std::move(s.finished);
    s.finished.clear();
    for (const auto& op : finished) {
        op->_queued = false;
        if (op->Released()) continue;
        auto handlers = std::move(op->_completed);
        op->_completed.clear();
        for (const auto& [token, handler] : handlers) {
            // A handler may give back the last reference, which cancels those after it.
            if (op->Released()) break;
            runHandler(op, handler);
        }
        // Gives back one reference only: if a handler acquired the operation, the count goes from
        // 2 to 1 and it lives on.
        if (op->_autoRelease && !op->Released()) OperationHandle(op).Release();
    }
    for (const auto& entry : late) {
        const auto& op = entry.first;
        const auto token = entry.second;
        if (op->Released()) continue;
        auto it = std::find_if(op->_completed.begin(), op->_completed.end(),
                               [&](const auto& filed) { return filed.first == token; });
        // Gone when it was removed, or when the finished pass above already ran it, as happens for
        // a handler added between completion and dispatch. This keeps it from running twice.
        if (it == op->_completed.end()) continue;
        auto handler = std::move(it->second);
        op->_completed.erase(it);
        runHandler(op, handler);
    }
}

// Skips finished and released entries, which stay listed until the next update.
std::size_t Operations::RunningCount() {
    auto& running = scheduler().running;
    return static_cast<std::size_t>(
        std::count_if(running.begin(), running.end(), [](const auto& op) { return !op->IsDone() && !op->Released(); }));
}

void Operations::Reset() {
    auto& s = scheduler();
    s.running.clear();
    s.finished.clear();
    s.late.clear();
}

}  // namespace content

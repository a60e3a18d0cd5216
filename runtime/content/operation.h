#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/async_operation.h"
#include "runtime/engine/exception.h"

namespace content {

enum class OperationStatus : int { None = 0, Succeeded = 1, Failed = 2 };
const char* OperationStatusName(OperationStatus status);

// An error of the content system: invalid handles, refused content.
class ContentException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "ContentException"; }
};

struct DownloadStatus {
    std::int64_t TotalBytes = 0;
    std::int64_t DownloadedBytes = 0;
    bool IsDone = false;
    // 0 to 1; 1 once done, also when there was nothing to download.
    float Percent() const {
        if (IsDone) return 1.0f;
        return TotalBytes > 0 ? static_cast<float>(static_cast<double>(DownloadedBytes) / TotalBytes) : 0.0f;
    }
};

class OperationHandle;
using CompletedHandler = std::function<void(const OperationHandle&)>;

// One asynchronous piece of work of the content system. It is advanced by the content system's
// frame update and completes there, never inside the call that started it. It lives while its
// handles hold references; the last release gives back what its result holds.
class Operation : public engine::AsyncOperation {
public:
    explicit Operation(std::string debugName) : _debugName(std::move(debugName)) {}
    virtual ~Operation() = default;
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    const std::string& DebugName() const { return _debugName; }
    OperationStatus Status() const { return _status; }
    bool IsDone() const override { return _done; }
    float Progress() const override { return PercentComplete(); }
    const std::any& Result() const { return _result; }
    const std::string& Error() const { return _error; }
    int ReferenceCount() const { return _refCount; }
    bool Released() const { return _refCount <= 0; }

    // 0 to 1.
    virtual float PercentComplete() const { return _done ? 1.0f : 0.0f; }
    virtual DownloadStatus GetDownloadStatus() const { return DownloadStatus{0, 0, _done}; }

    // Runs the operation's work once per frame until it is done.
    virtual void Update() {}
    // Asks for the memory that giving back the last reference touches, ahead of doing so.
    virtual void PrefetchRelease() const {
        if (!_completed.empty()) __builtin_prefetch(_completed.data(), 1);
    }

protected:
    // The last reference is gone: give back what the operation holds. Also called for an
    // operation released before it finished.
    virtual void OnRelease() {}
    void Succeed(std::any result);
    void Fail(std::string error);

private:
    friend class OperationHandle;
    friend class Operations;
    std::string _debugName;
    OperationStatus _status = OperationStatus::None;
    bool _done = false;
    bool _autoRelease = false;
    std::any _result;
    std::string _error;
    bool _queued = false;  // listed for the next dispatch
    int _refCount = 1;
    int _nextToken = 1;
    std::weak_ptr<Operation> _self;
    std::vector<std::pair<int, CompletedHandler>> _completed;
};

// The caller's handle on an operation. Copies of a handle share the operation; references are
// counted explicitly with Acquire and Release. Once the count is 0 every handle of it is invalid.
class OperationHandle {
public:
    OperationHandle() = default;
    explicit OperationHandle(std::shared_ptr<Operation> op) : _op(std::move(op)) {}

    bool IsValid() const { return _op && !_op->Released(); }
    // False while not valid.
    bool IsDone() const { return IsValid() && _op->IsDone(); }
    OperationStatus Status() const { return IsValid() ? _op->Status() : OperationStatus::None; }
    // The operation's result; empty while not valid, not done, or after a failure.
    const std::any& Result() const;
    template <class T>
    T ResultAs() const {
        const std::any& value = Result();
        if (auto* typed = std::any_cast<T>(&value)) return *typed;
        return T{};
    }
    float PercentComplete() const { return IsValid() ? _op->PercentComplete() : 0.0f; }
    DownloadStatus GetDownloadStatus() const { return IsValid() ? _op->GetDownloadStatus() : DownloadStatus{}; }
    std::string DebugName() const { return _op ? _op->DebugName() : std::string(); }
    // The failure's text; empty unless failed.
    std::string Error() const { return IsValid() ? _op->Error() : std::string(); }
    int ReferenceCount() const { return _op ? std::max(_op->ReferenceCount(), 0) : 0; }

    // Runs once, from a frame update, when the operation completes, succeeded or failed; a handler
    // added after completion runs at the next frame update. Returns a token for removal.
    int AddCompleted(CompletedHandler handler) const;
    void RemoveCompleted(int token) const;

    // A hint that the last reference is about to be given back; it changes nothing.
    void PrefetchRelease() const {
        if (_op) _op->PrefetchRelease();
    }

    // Throws ContentException on an invalid handle.
    void Acquire() const;
    // An invalid handle is reported as a warning and left alone.
    void Release() const;

    Operation* Get() const { return _op.get(); }
    bool operator==(const OperationHandle& other) const { return _op == other._op; }

private:
    std::shared_ptr<Operation> _op;
};

// Scheduling of operations; the content system drives it from its frame update.
class Operations {
public:
    // Takes the operation under scheduling; `autoRelease` releases it after its completion handlers.
    static OperationHandle Start(std::shared_ptr<Operation> op, bool autoRelease = false);
    // Advances every running operation, then runs the completion handlers of what finished.
    static void Update();
    static std::size_t RunningCount();
    // Drops every operation without running handlers; for shutdown and tests.
    static void Reset();

private:
    friend class Operation;
    friend class OperationHandle;
    static void finished(Operation* op);
    static void late(const std::shared_ptr<Operation>& op, int token);
};

}  // namespace content

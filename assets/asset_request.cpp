/*
 * Keeps a shared load's reference count in step with the references on its handle, and passes the
 * load's completion on to subscribers. SetHandle attaches a load and listens to it; when the load
 * finishes, the request only lists itself with AssetManager, and InvokeComplete runs the handlers
 * later. The last DecRef queues the request instead of freeing it, and Recycle gives back the
 * references the count still covers.
 */
#include "assets/asset_request.h"

#include "assets/asset_manager.h"
#include "presentation/debug/debugger.h"

namespace Tovik {

AssetRequest::AssetRequest() = default;

AssetRequest::~AssetRequest() {
    // The load may outlive the request; its completion must not reach a request that is gone.
    if (_handleToken) Handle.RemoveCompleted(_handleToken);
}

float AssetRequest::PercentComplete() {
    // A failed or no longer valid handle is not asked, so the last value read stays: 0.4 before a
    // failure is still 0.4 after it.
    if (Handle.IsValid() && Handle.Status() != content::OperationStatus::Failed)
        _percentComplete = Handle.PercentComplete();
    return _percentComplete;
}

content::AssetRef AssetRequest::Asset() const {
    if (const auto* asset = std::any_cast<content::AssetRef>(&Result())) return *asset;
    return {};
}

std::shared_ptr<const content::Bundle> AssetRequest::AssetBundle() const {
    if (auto resource = Asset().As<content::BundleResource>()) return resource->GetBundle();
    return nullptr;
}

int AssetRequest::AddCompleted(AssetCompletedHandler handler) {
    if (!handler) return 0;
    const int token = _nextToken++;
    _completed.emplace_back(token, std::move(handler));
    return token;
}

void AssetRequest::RemoveCompleted(int token) {
    for (auto it = _completed.begin(); it != _completed.end(); ++it)
        if (it->first == token) {
            _completed.erase(it);
            return;
        }
}

void AssetRequest::AddRef() {
    // Without a load there is nothing to hold; a stale holder of a recycled request lands here.
    if (!Handle.IsValid()) return;
    Handle.Acquire();
    ++_ref;
}

void AssetRequest::DecRef() {
    if (_ref <= 0) return;
    --_ref;
    // The last handle reference is kept for the queue: from a count of 2, the first call releases
    // one on the handle and the second releases none.
    if (_ref == 0) {
        AssetManager::AddNeedReleaseRequest(*this);
    } else if (Handle.IsValid()) {
        Handle.Release();
    }
}

void AssetRequest::SetHandle(const std::shared_ptr<AssetRequestContainer>& container, const std::string& key,
                             TypeKey type, content::OperationHandle handle) {
    container->Set(type, shared_from_this());
    // The old token belongs to the old handle, so it must be removed before Handle is overwritten
    // below.
    if (_handleToken) Handle.RemoveCompleted(_handleToken);
    // A bare pointer keeps the handler small enough to be stored without an allocation; the
    // destructor takes it back.
    _handleToken = handle.AddCompleted([self = this](const content::OperationHandle& done) { self->onHandleCompleted(done); });
    Container = container;
    Type = type;
    Handle = std::move(handle);
    Key = key;
    Index = -1;
    // The count starts at 1 without an Acquire, because it takes over the reference that the
    // passed handle carries.
    _ref = 1;
    _percentComplete = 0;
}

void AssetRequest::Recycle() {
    if (Handle.IsValid()) {
        // A count of 3 releases three times and ends at -1. A count of 0 releases nothing, so a
        // queued request needs its count raised to 1 first for its kept reference to go back.
        while (--_ref >= 0)
            if (Handle.IsValid()) Handle.Release();
    }
    _completed.clear();
    Container.reset();
    Type = content::AnyType();
    Index = -1;
    DelayReleaseTick = DefaultDelayReleaseTick;
    ++_generation;
}

void AssetRequest::InvokeComplete() {
    if (_ref <= 0 || _completed.empty()) return;
    AssetRequestPtr self = shared_from_this();
    // After the swap, a handler that subscribes another one grows _completed and not the list
    // being walked, so the loop's iterators stay valid.
    std::swap(_completed, _invoking);
    const std::uint32_t generation = _generation;
    for (auto& entry : _invoking) {
        if (_generation != generation) break;
        try {
            entry.second(self);
        } catch (const std::exception& e) {
            Debugger::LogException(e);
        } catch (...) {
            Debugger::LogError("a completion handler of " + Key + " raised an unknown error");
        }
    }
    _invoking.clear();
}

void AssetRequest::DebugInfo(std::string& builder) const {
    builder += "    Handle：名称: ";
    builder += Handle.DebugName();
    builder += ", 状态: ";
    builder += content::OperationStatusName(Handle.Status());
    builder += "，数量：";
    builder += std::to_string(_ref);
    builder += '\n';
}

void AssetRequest::PrefetchForRelease(int round) const {
    auto lines = [](const void* at, std::size_t size) {
        const char* bytes = static_cast<const char*>(at);
        for (std::size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(bytes + offset, 1);
    };
    if (round == 0) {
        lines(this, sizeof(*this));
    } else if (round == 1) {
        // This reads the request's own fields, so round 0 has to come first for the hint to pay
        // off.
        if (const auto* op = Handle.Get()) lines(op, 256);
        if (Container) lines(Container.get(), sizeof(AssetRequestContainer));
        if (!_completed.empty()) __builtin_prefetch(_completed.data(), 1);
    } else {
        Handle.PrefetchRelease();
    }
}

bool AssetRequest::LessThan(const HeapNode& other) const {
    // The cast is unchecked, so a heap that compares these nodes may hold only AssetRequest
    // objects.
    return ReleaseTick < static_cast<const AssetRequest&>(other).ReleaseTick;
}

std::string AssetRequest::ToString() const {
    auto flag = [](bool value) { return value ? "True" : "False"; };
    return Key + " ref: " + std::to_string(_ref) + " valid: " + flag(Handle.IsValid()) + " IsDone: " +
           flag(Handle.IsDone()) + " Succeed: " + flag(Succeed()) + " Index: " + std::to_string(Index) +
           " Type: " + TypeFullName(Type);
}

void AssetRequest::onHandleCompleted(const content::OperationHandle& handle) {
    // A handle of an earlier life of this request is not its business any more.
    if (handle == Handle) AssetManager::AddCompleteRequest(*this);
}

}  // namespace Tovik

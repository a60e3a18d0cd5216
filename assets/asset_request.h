#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_type.h"
#include "runtime/content/content_system.h"
#include "runtime/content/operation.h"
#include "services/heap.h"

namespace Tovik {

class AssetRequest;
class AssetRequestContainer;
using AssetRequestPtr = std::shared_ptr<AssetRequest>;
using AssetCompletedHandler = std::function<void(const AssetRequestPtr&)>;

// One shared load of one address and type through the content system. A request with count n
// holds exactly n references on its load handle; one waiting in the release queue has count 0 and
// holds one. Only the asset manager creates, files, pools and destroys requests; a holder owns its
// references (one per load, lookup or AddRef) and gives each back once.
class AssetRequest : public HeapNode, public std::enable_shared_from_this<AssetRequest> {
public:
    static constexpr std::int32_t DefaultDelayReleaseTick = 600;

    // An unattached request: no load, count 0, Index 0.
    AssetRequest();
    ~AssetRequest() override;
    AssetRequest(const AssetRequest&) = delete;
    AssetRequest& operator=(const AssetRequest&) = delete;

    // Frames the request waits in the release queue after its last reference is given back.
    std::int32_t DelayReleaseTick = DefaultDelayReleaseTick;
    // The manager's tick at which a queued request is due; 64 bits, so it never wraps.
    std::int64_t ReleaseTick = 0;
    // The address the load was started with.
    std::string Key;
    // The type the request is filed under; typeid(void) after a recycle.
    TypeKey Type = content::AnyType();
    // The per-address entry that files the request; null after a recycle.
    std::shared_ptr<AssetRequestContainer> Container;
    content::OperationHandle Handle;

    float PercentComplete();
    // The asset (an engine object), the list of assets of a multi-asset load, or the scene of a
    // scene load; empty when the load failed or is not done.
    const std::any& Result() const { return Handle.Result(); }
    // The result as one asset; null for lists, scenes and failures.
    content::AssetRef Asset() const;
    // The bundle of an asset-bundle load; null otherwise.
    std::shared_ptr<const content::Bundle> AssetBundle() const;
    std::int32_t RefCount() const { return _ref; }
    bool Succeed() const { return Handle.IsValid() && Handle.Status() == content::OperationStatus::Succeeded; }
    bool IsDone() const { return Handle.IsDone(); }

    // Subscribes a completion handler (also what scripts' `completed` setter does); the token
    // unsubscribes it.
    int AddCompleted(AssetCompletedHandler handler);
    void RemoveCompleted(int token);
    // Removes the first handler the predicate accepts (a binding compares script functions so).
    template <class Pred>
    bool RemoveCompletedIf(Pred&& pred) {
        for (auto it = _completed.begin(); it != _completed.end(); ++it)
            if (pred(it->second)) {
                _completed.erase(it);
                return true;
            }
        return false;
    }
    std::size_t CompletedCount() const { return _completed.size(); }

    // One more reference for a holder that already has one; it does not take a queued request out
    // of the release queue. Nothing happens on a request without a valid load.
    void AddRef();
    // Gives one reference back; at 0 the request waits in the release queue with its last handle
    // reference. Nothing at a count of 0 or less.
    void DecRef();

    // Internal to the asset manager.
    void SetHandle(const std::shared_ptr<AssetRequestContainer>& container, const std::string& key, TypeKey type,
                   content::OperationHandle handle);
    void Recycle();
    // Runs the handlers once, in subscription order, while the count is above 0. A handler that
    // raises is logged and the others still run; handlers subscribed meanwhile wait for the next
    // dispatch; a recycle inside a handler (a release of everything) stops the rest.
    void InvokeComplete();
    void AddRefIgnoreHandle() { ++_ref; }
    // Appends "    Handle：名称: {0}, 状态: {1}，数量：{2}" and a line break.
    void DebugInfo(std::string& builder) const;

    // Asks for the memory a release will touch, ahead of it: round 0 the request itself, round 1
    // what it points to, round 2 what its load points to. A hint only; it changes nothing.
    void PrefetchForRelease(int round) const;

    bool LessThan(const HeapNode& other) const override;
    virtual std::string ToString() const;

private:
    friend class AssetManager;

    void onHandleCompleted(const content::OperationHandle& handle);

    float _percentComplete = 0;
    std::vector<std::pair<int, AssetCompletedHandler>> _completed;
    // Handlers being run; swapped with _completed so a dispatch allocates nothing.
    std::vector<std::pair<int, AssetCompletedHandler>> _invoking;
    int _nextToken = 1;
    // The subscription to the load handle's completion.
    int _handleToken = 0;
    std::int32_t _ref = 0;
    // Bumped by every recycle, so a dispatch sees a request recycled under it.
    std::uint32_t _generation = 0;
    // Listed for the next dispatch, or for the one after it (arrived during a dispatch).
    bool _listed = false;
    bool _toAdd = false;
    // The release queue keeps a queued request alive: it may no longer be filed anywhere.
    AssetRequestPtr _queueHold;
};

// The per-address entry of a table: at most one request per type key, in filing order. The first
// two live inside the entry itself (an address rarely has more types), so unfiling a request at
// its release touches no further memory.
class AssetRequestContainer {
public:
    struct Entry {
        TypeKey first = content::AnyType();
        AssetRequestPtr second;
    };

    AssetRequestPtr* Find(TypeKey type) {
        for (auto& entry : entries())
            if (entry.first == type) return &entry.second;
        return nullptr;
    }
    void Set(TypeKey type, AssetRequestPtr request) {
        if (auto* filed = Find(type)) {
            *filed = std::move(request);
            return;
        }
        if (!_spilled && _count == InlineCount) {
            _more.assign(std::make_move_iterator(_inline), std::make_move_iterator(_inline + InlineCount));
            for (auto& entry : _inline) entry = Entry{};
            _spilled = true;
        }
        if (_spilled) _more.push_back(Entry{type, std::move(request)});
        else _inline[_count] = Entry{type, std::move(request)};
        ++_count;
    }
    void Erase(TypeKey type) {
        auto all = entries();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].first != type) continue;
            for (std::size_t j = i + 1; j < all.size(); ++j) all[j - 1] = std::move(all[j]);
            if (_spilled) _more.pop_back();
            else _inline[_count - 1] = Entry{};
            --_count;
            return;
        }
    }
    bool Empty() const { return _count == 0; }
    std::size_t Count() const { return _count; }
    std::span<const Entry> Entries() const {
        return _spilled ? std::span<const Entry>(_more) : std::span<const Entry>(_inline, _count);
    }
    void Clear() {
        for (auto& entry : _inline) entry = Entry{};
        _more.clear();
        _spilled = false;
        _count = 0;
    }

private:
    static constexpr std::size_t InlineCount = 2;
    std::span<Entry> entries() { return _spilled ? std::span<Entry>(_more) : std::span<Entry>(_inline, _count); }

    Entry _inline[InlineCount];
    std::vector<Entry> _more;
    std::size_t _count = 0;
    bool _spilled = false;
};

}  // namespace Tovik

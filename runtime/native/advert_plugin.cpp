/*
 * Simulates rewarded-video adverts on two sides of a queue. Load and Show record a call and leave
 * a Request holding the listener of that moment; Step takes the waiting requests and turns each
 * into notifications, which deliver posts to a single Reporter thread. One Plugin object holds the
 * requests, weak references to the adverts and that thread, while each advert guards its own
 * listener and verification data with a separate mutex. An advert has to be loaded, and a Step has
 * to pass, before Show can succeed.
 */
#include "runtime/native/advert_plugin.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "runtime/engine/log.h"
#include "runtime/native/native_layer.h"
#include "runtime/native/plugin_call.h"

namespace native {

namespace {

// The SDK's callback thread: runs notifications one after another, in the order handed over.
class Reporter {
public:
    ~Reporter() {
        {
            // _stop changes under the mutex so that run cannot check its condition, miss the
            // change and then sleep through the notify.
            std::lock_guard lock(_mutex);
            _stop = true;
            _queue.clear();  // nothing is reported after the process began to end
        }
        _wake.notify_all();
        // Waits for a notification that is already running; with no Post there was never a thread
        // to join.
        if (_thread.joinable()) _thread.join();
    }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(_mutex);
            if (_stop) return;
            // The thread starts with the first Post, under the lock, so concurrent callers cannot
            // start two.
            if (!_thread.joinable()) _thread = std::thread([this] { run(); });
            _queue.push_back(std::move(work));
        }
        _wake.notify_one();
    }

    void Flush() {
        std::unique_lock lock(_mutex);
        // _busy stays true while a notification runs, so waiting here on the reporting thread
        // would never end.
        if (std::this_thread::get_id() == _thread.get_id()) return;  // from a notification: nothing to wait for
        _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
    }

private:
    void run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
            if (_stop) return;
            auto work = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
            // Notifications run unlocked, so they may call Post or Flush, which take the same
            // mutex.
            lock.unlock();
            // An exception that left the thread's function would terminate the process.
            try {
                work();
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            } catch (...) {
                engine::Log::Error("unknown error raised by an advert notification");
            }
            lock.lock();
            _busy = false;
            if (_queue.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

struct Request {
    // Weak, so a waiting request does not keep a dropped advert alive.
    std::weak_ptr<RewardVideoAdvert> advert;
    std::shared_ptr<IRewardVideoListener> listener;  // hears the answer even if the advert goes meanwhile
    bool show = false;
    bool valid = false;  // the advert's validity when it was asked to show
};

struct Plugin {
    std::mutex mutex;
    std::vector<std::weak_ptr<RewardVideoAdvert>> adverts;
    std::vector<Request> requests;
    bool answers = true;
    Reporter reporter;  // last: joined before the rest goes
};

// Built on first use; the language makes this initialization safe when several threads arrive
// together.
Plugin& plugin() {
    static Plugin p;
    return p;
}

constexpr int NotReadyCode = 4001;

void record(const char* member, std::vector<Value> args) { PluginCall(AdvertPlugin::ClassName, member, std::move(args)); }

}  // namespace

struct RewardVideoAdvert::State {
    mutable std::mutex mutex;
    std::shared_ptr<IRewardVideoListener> listener;
    std::string userId;
    std::string customData;
    std::atomic<bool> valid{false};
};

RewardVideoAdvert::RewardVideoAdvert(std::string codeId) : _codeId(std::move(codeId)), _state(std::make_unique<State>()) {}

RewardVideoAdvert::~RewardVideoAdvert() = default;

// The constructor is private, which rules out make_shared. The advert must be owned by a
// shared_ptr because Load and Show call shared_from_this.
std::shared_ptr<RewardVideoAdvert> RewardVideoAdvert::Create(std::string codeId) {
    std::shared_ptr<RewardVideoAdvert> advert(new RewardVideoAdvert(std::move(codeId)));
    record("create", {advert->_codeId});
    AdvertPlugin::enlist(advert);
    return advert;
}

// Affects later requests only; those already waiting keep the listener they were made with.
void RewardVideoAdvert::SetListener(std::shared_ptr<IRewardVideoListener> listener) {
    std::lock_guard lock(_state->mutex);
    _state->listener = std::move(listener);
}

std::shared_ptr<IRewardVideoListener> RewardVideoAdvert::listener() const {
    std::lock_guard lock(_state->mutex);
    return _state->listener;
}

void RewardVideoAdvert::SetServerSideVerification(std::string userId, std::string customData) {
    // Recorded before the moves below, which would leave the strings without their contents.
    record("setServerSideVerification", {_codeId, userId, customData});
    std::lock_guard lock(_state->mutex);
    _state->userId = std::move(userId);
    _state->customData = std::move(customData);
}

std::string RewardVideoAdvert::VerificationUserId() const {
    std::lock_guard lock(_state->mutex);
    return _state->userId;
}

std::string RewardVideoAdvert::VerificationCustomData() const {
    std::lock_guard lock(_state->mutex);
    return _state->customData;
}

void RewardVideoAdvert::Load() {
    record("load", {_codeId});
    AdvertPlugin::request(shared_from_this(), false, false);
}

// The exchange reads and clears the flag in one step, so of two calls in a row on a valid advert
// the first gets true and plays, and the second gets false and ends in OnError.
void RewardVideoAdvert::Show() {
    record("show", {_codeId});
    // A shown advert is used up at once.
    const bool wasValid = _state->valid.exchange(false);
    AdvertPlugin::request(shared_from_this(), true, wasValid);
}

bool RewardVideoAdvert::IsValid() const { return _state->valid.load(); }

void RewardVideoAdvert::SetValid(bool valid) { _state->valid.store(valid); }

// Goes straight to the reporting thread, without a Request, a Step or regard to SetAnswers.
void RewardVideoAdvert::Report(std::function<void(IRewardVideoListener&)> notification) {
    AdvertPlugin::deliver(listener(), std::move(notification));
}

void AdvertPlugin::enlist(const std::shared_ptr<RewardVideoAdvert>& advert) {
    Plugin& p = plugin();
    std::lock_guard lock(p.mutex);
    std::erase_if(p.adverts, [](const auto& w) { return w.expired(); });
    p.adverts.push_back(advert);
}

void AdvertPlugin::request(const std::shared_ptr<RewardVideoAdvert>& advert, bool show, bool valid) {
    // Answered by the layer's frame update; installed again after a reset.
    NativeLayer::EnsureFrameUpdate();
    NativeLayer::AddFrameStep(&AdvertPlugin::Step);
    NativeLayer::AddReset(&AdvertPlugin::Reset);
    Plugin& p = plugin();
    std::lock_guard lock(p.mutex);
    // With answers off the request is dropped, not kept for later. listener() locks the advert's
    // mutex while the plug-in's is held, so code holding an advert's mutex must not take the
    // plug-in's.
    if (p.answers) p.requests.push_back({advert, advert->listener(), show, valid});
}

void AdvertPlugin::deliver(std::shared_ptr<IRewardVideoListener> listener,
                           std::function<void(IRewardVideoListener&)> notification) {
    if (!listener) return;
    // The captured shared_ptr keeps the listener alive until the notification has run.
    plugin().reporter.Post([listener = std::move(listener), notification = std::move(notification)] {
        notification(*listener);
    });
}

// Load and Show on a new advert before the same Step queue a load and a show with valid false: the
// listener hears OnLoaded, OnVideoCached and OnError, and the advert is valid afterwards.
void AdvertPlugin::Step() {
    std::vector<Request> requests;
    {
        Plugin& p = plugin();
        std::lock_guard lock(p.mutex);
        // Taking the whole list frees the mutex before answering; requests made from here on wait
        // for the next Step.
        requests.swap(p.requests);
    }
    for (const Request& r : requests) {
        const auto& listener = r.listener;
        if (!r.show) {
            // Set before OnLoaded is posted, so a listener that calls Show from there can find the
            // advert valid. A dropped advert is skipped, yet its listener is still told.
            if (auto advert = r.advert.lock()) advert->SetValid(true);
            deliver(listener, [](IRewardVideoListener& l) { l.OnLoaded(); });
            deliver(listener, [](IRewardVideoListener& l) { l.OnVideoCached(); });
        } else if (r.valid) {
            deliver(listener, [](IRewardVideoListener& l) { l.OnShown(); });
            deliver(listener, [](IRewardVideoListener& l) { l.OnExposed(); });
            deliver(listener, [](IRewardVideoListener& l) { l.OnVideoCompleted(); });
            deliver(listener, [](IRewardVideoListener& l) { l.OnRewarded({}); });
            deliver(listener, [](IRewardVideoListener& l) { l.OnClosed(); });
        } else {
            deliver(listener, [](IRewardVideoListener& l) { l.OnError({NotReadyCode, "advert not ready"}); });
        }
    }
}

void AdvertPlugin::Flush() { plugin().reporter.Flush(); }

bool AdvertPlugin::Start(const std::string& appId) {
    record("start", {appId});
    return true;
}

// Switching off also discards the requests still waiting; switching on again does not bring them
// back.
void AdvertPlugin::SetAnswers(bool on) {
    Plugin& p = plugin();
    std::lock_guard lock(p.mutex);
    p.answers = on;
    if (!on) p.requests.clear();
}

// The returned pointers own the adverts, so none can vanish while the caller holds the list.
std::vector<std::shared_ptr<RewardVideoAdvert>> AdvertPlugin::Adverts() {
    Plugin& p = plugin();
    std::lock_guard lock(p.mutex);
    std::vector<std::shared_ptr<RewardVideoAdvert>> live;
    for (const auto& w : p.adverts)
        if (auto a = w.lock()) live.push_back(std::move(a));
    return live;
}

void AdvertPlugin::Reset() {
    // Runs before the mutex is taken: a pending notification may call Load or Show, which need
    // that mutex, and waiting for it with the lock held would deadlock.
    Flush();
    Plugin& p = plugin();
    std::lock_guard lock(p.mutex);
    p.adverts.clear();
    p.requests.clear();
    p.answers = true;
}

}  // namespace native

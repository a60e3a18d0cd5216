/*
 * Drives one rewarded video of the advert plug-in and tracks it with two atomic flags. The flags
 * live in Listener, which receives the plug-in's events and passes most of them to AdManager's
 * static functions under the advert's id. A load raises _isLoading until OnLoaded or OnError ends
 * it, and closing the advert clears both flags, so it has to be loaded again before the next show.
 */
#include "platform/reward_ad.h"

#include <utility>

#include "runtime/native/advert_plugin.h"

namespace Tovik {

class RewardAd::Listener : public native::IRewardVideoListener {
public:
    explicit Listener(std::string id) : _id(std::move(id)) {}

    void OnLoaded() override {
        // Raised before _isLoading falls, so a load() running in between still finds one flag set
        // and does not start a second request.
        _isLoaded.store(true);
        _isLoading.store(false);
        AdManager::onLoaded(AdType::RewardVideo, _id);
    }
    void OnVideoCached() override {}
    void OnShown() override { AdManager::onShow(AdType::RewardVideo, _id); }
    void OnExposed() override {}
    void OnRewarded(const std::map<std::string, std::string>&) override {
        AdManager::onRewardVerify(AdType::RewardVideo, _id, true);
    }
    void OnClicked() override { AdManager::onClick(AdType::RewardVideo, _id, false); }
    void OnVideoCompleted() override { AdManager::onComplete(AdType::RewardVideo, _id, true); }
    void OnClosed() override {
        AdManager::onClose(AdType::RewardVideo, _id);
        _isLoaded.store(false);
        _isLoading.store(false);
    }
    void OnError(const native::AdvertError& error) override {
        _isLoaded.store(false);
        _isLoading.store(false);
        AdManager::onError(AdType::RewardVideo, _id, error.Code, error.Message);
    }

    const std::string _id;
    std::atomic<bool> _isLoaded{false};
    std::atomic<bool> _isLoading{false};
};

RewardAd::RewardAd(std::string id, const std::string& codeId, int, const std::string& userId,
                   const std::string& customData)
    : _listener(std::make_shared<Listener>(std::move(id))), _ad(native::RewardVideoAdvert::Create(codeId)) {
    _ad->SetListener(_listener);
    // The user id is passed on only together with custom data.
    if (!customData.empty()) _ad->SetServerSideVerification(userId, customData);
}

RewardAd::~RewardAd() = default;

const std::string& RewardAd::Id() const { return _listener->_id; }
bool RewardAd::IsLoadedFlag() const { return _listener->_isLoaded.load(); }
bool RewardAd::IsLoadingFlag() const { return _listener->_isLoading.load(); }

void RewardAd::show(int, const std::string&) {
    // Only the flag decides; an expired advert is still handed to the plug-in, which reports.
    if (_ad && _listener->_isLoaded.load()) {
        _ad->Show();
        return;
    }
    // Goes straight to AdManager, not through Listener::OnError, so a load in progress keeps its
    // flag.
    AdManager::onError(AdType::RewardVideo, _listener->_id, -1234, std::string("show error"));
}

bool RewardAd::isLoaded() { return _listener->_isLoaded.load() && _ad->IsValid(); }

bool RewardAd::isValid() { return _ad->IsValid(); }

void RewardAd::load() {
    if (_listener->_isLoading.load()) return;
    // An advert that was loaded but has expired falls through and is fetched anew.
    if (_listener->_isLoaded.load() && _ad->IsValid()) return;
    _listener->_isLoaded.store(false);
    // Set before Load, since a reply arriving during that call would otherwise be overwritten.
    _listener->_isLoading.store(true);
    _ad->Load();
}

}  // namespace Tovik

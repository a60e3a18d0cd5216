#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/engine/exception.h"

namespace native {
class NativeClass;
}

namespace Tovik {

enum class AdType : std::int32_t { RewardVideo = 0, FullScreenVideo = 1, SplashVideo = 2 };

// One advert of the manager.
class IAd {
public:
    virtual ~IAd() = default;
    virtual void show(int scene, const std::string& description) = 0;
    virtual bool isLoaded() = 0;
    virtual bool isValid() = 0;
    virtual void load() = 0;
};

// An advert id the manager does not hold.
class KeyNotFoundException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "KeyNotFoundException"; }
};

// Rewarded-video adverts for the scripts. In plug-in mode the manager drives the advertising plug-in
// through one RewardAd per advert id and every advert event reaches the native layer as one JSON
// message through SDKHelper::CallScript; in native mode (useThirdAd) every request goes to the
// native class "com.tovik.sdk.ThirdSDK" and the manager keeps no advert state.
class AdManager {
public:
    static constexpr const char* ThirdSdkClass = "com.tovik.sdk.ThirdSDK";

    explicit AdManager(int orientation);

    bool useThirdAd = false;

    void setUserId(const std::string& userId) { _userId = userId; }
    void setAppId(const std::string& appId) { _appId = appId; }

    void createAd(const std::string& adType, const std::string& id, const std::string& codeId);
    // Plug-in mode: an id that was never created raises KeyNotFoundException.
    void loadAd(const std::string& id);
    void showAd(const std::string& id, int scene, const std::string& description);
    bool isAdLoaded(const std::string& id);
    bool isAdValid(const std::string& id);

    // Advert events, from the main thread or the plug-in's reporting thread. Each sends its message(s)
    // to the native layer; none touches scripts or engine objects.
    static void onLoaded(AdType adType, const std::string& id);
    static void onShow(AdType adType, const std::string& id);
    static void onClick(AdType adType, const std::string& id, bool complete);
    static void onComplete(AdType adType, const std::string& id, bool complete);
    static void onRewardVerify(AdType adType, const std::string& id, bool verify);
    static void onClose(AdType adType, const std::string& id);
    static void onError(AdType adType, const std::string& id, int code, const std::optional<std::string>& message);

    const std::string& UserId() const { return _userId; }
    const std::string& AppId() const { return _appId; }
    int Orientation() const { return _orientation; }
    std::size_t AdCount() const { return _ads.size(); }
    // The process-wide reward flag.
    static bool AdComplete() { return _adComplete.load(); }
    static void SetAdComplete(bool complete) { _adComplete.store(complete); }

private:
    // Wraps an event object's text in the advert event envelope and sends it.
    static void adEvent(const std::string& data);
    IAd& ad(const std::string& id);

    static inline std::atomic<bool> _adComplete{false};
    std::string _userId;
    std::string _appId;
    const int _orientation;
    std::map<std::string, std::shared_ptr<IAd>> _ads;
    std::shared_ptr<native::NativeClass> _thirdSdk;
};

}  // namespace Tovik

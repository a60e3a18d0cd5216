#pragma once

// The advertising plug-in's rewarded-video adverts. Requests (load, show) come from the main thread;
// every notification reaches the advert's listener on the plug-in's own reporting thread, as a phone
// SDK's callbacks do. The desktop default answers each request at the next frame step: a load makes
// the advert valid and reports loaded and cached; a show of a valid advert plays it through (shown,
// exposed, completed, rewarded, closed) and uses it up; a show of an invalid one reports an error.
// Tests switch the answers off and report what they want. Requests are recorded by the native layer
// as calls of the class "plugin:advert": "create" (code id), "setServerSideVerification" (code id,
// user id, custom data), "load" (code id), "show" (code id), "start" (app id).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace native {

struct AdvertError {
    int Code = 0;
    std::optional<std::string> Message;  // absent when the SDK gave no text
};

// The nine notifications of a rewarded-video advert, in the SDK's order.
class IRewardVideoListener {
public:
    virtual ~IRewardVideoListener() = default;
    virtual void OnLoaded() = 0;
    virtual void OnVideoCached() = 0;
    virtual void OnShown() = 0;
    virtual void OnExposed() = 0;
    virtual void OnRewarded(const std::map<std::string, std::string>& rewardData) = 0;
    virtual void OnClicked() = 0;
    virtual void OnVideoCompleted() = 0;
    virtual void OnClosed() = 0;
    virtual void OnError(const AdvertError& error) = 0;
};

// One rewarded-video advert of a placement. The plug-in keeps its listener alive while it may still
// report, also after the advert itself was dropped.
class RewardVideoAdvert : public std::enable_shared_from_this<RewardVideoAdvert> {
public:
    static std::shared_ptr<RewardVideoAdvert> Create(std::string codeId);
    ~RewardVideoAdvert();
    RewardVideoAdvert(const RewardVideoAdvert&) = delete;
    RewardVideoAdvert& operator=(const RewardVideoAdvert&) = delete;

    void SetListener(std::shared_ptr<IRewardVideoListener> listener);
    void SetServerSideVerification(std::string userId, std::string customData);
    void Load();
    void Show();
    // Loaded and neither shown nor expired. Safe from any thread.
    bool IsValid() const;

    const std::string& CodeId() const { return _codeId; }
    std::string VerificationUserId() const;
    std::string VerificationCustomData() const;

    // For tests: what the SDK would report, handed to the reporting thread in this order.
    void Report(std::function<void(IRewardVideoListener&)> notification);
    void SetValid(bool valid);

private:
    friend class AdvertPlugin;
    explicit RewardVideoAdvert(std::string codeId);
    std::shared_ptr<IRewardVideoListener> listener() const;

    const std::string _codeId;
    struct State;
    std::unique_ptr<State> _state;
};

// The plug-in itself.
class AdvertPlugin {
public:
    // Once per frame: answers the requests made since the last step (when answers are on).
    static void Step();
    // Waits until the reporting thread has delivered everything handed to it.
    static void Flush();

    // The SDK start with an application id (the GDT start-up); the answer is always success.
    static bool Start(const std::string& appId);

    static constexpr const char* ClassName = "plugin:advert";

    // Desktop answers on (the default) or off.
    static void SetAnswers(bool on);
    // The adverts still alive, oldest first.
    static std::vector<std::shared_ptr<RewardVideoAdvert>> Adverts();
    // Delivers what is pending, forgets unanswered requests and the adverts; answers back on.
    static void Reset();

private:
    friend class RewardVideoAdvert;
    static void enlist(const std::shared_ptr<RewardVideoAdvert>& advert);
    static void request(const std::shared_ptr<RewardVideoAdvert>& advert, bool show, bool valid);
    static void deliver(std::shared_ptr<IRewardVideoListener> listener,
                        std::function<void(IRewardVideoListener&)> notification);
};

}  // namespace native

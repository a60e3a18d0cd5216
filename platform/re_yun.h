#pragma once

#include <string>

namespace Tovik {

// Attribution reports (registrations, logins, payments, orders, advert impressions and clicks, play
// time) through the attribution plug-in; every call goes straight to it.
class ReYun {
public:
    static void Init(const std::string& appKey, const std::string& channelId);
    static void Login(const std::string& userId);
    static void Register(const std::string& userId);
    static void SetPaySuccess(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType,
                              float hbAmount);
    static void SetPayOrder(const std::string& ryTID, const std::string& hbType, float hbAmount);
    static void SetAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess);
    static void SetAdClick(const std::string& adPlatform, const std::string& adId);
    static void SetAppDuration(int duration);
    static void EnableLog(bool enable);
};

}  // namespace Tovik

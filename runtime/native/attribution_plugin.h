#pragma once

// The attribution plug-in: registrations, logins, payments, orders, advert impressions and clicks,
// and play time, reported to the attribution service. The desktop stand-in keeps no state; every
// operation is recorded by the native layer as a call of the class "plugin:attribution" with the
// member and arguments shown.

#include <cstdint>
#include <optional>
#include <string>

namespace native {

class AttributionPlugin {
public:
    static constexpr const char* ClassName = "plugin:attribution";

    static void Init(const std::string& appKey, const std::string& channelId);        // "init"
    static void SetLogin(const std::string& account, const std::optional<std::string>& serverId);  // "setLogin"
    static void SetRegister(const std::string& account);                               // "setRegister"
    static void SetPayment(const std::string& transactionId, const std::string& paymentType,
                           const std::string& currencyType, float amount);              // "setPayment"
    static void SetOrder(const std::string& transactionId, const std::string& currencyType,
                         float amount);                                                 // "setOrder"
    static void SetAdShow(const std::string& adPlatform, const std::string& adId, bool success);  // "setAdShow"
    static void SetAdClick(const std::string& adPlatform, const std::string& adId);    // "setAdClick"
    static void SetAppDuration(std::int64_t duration);                                 // "setAppDuration"
    static void SetPrintLog(bool print);                                               // "setPrintLog"
};

}  // namespace native

/*
 * Hands each report directly to the static functions of AttributionPlugin. It keeps no state and
 * checks no argument, so values reach the plug-in as the caller gave them.
 */
#include "platform/re_yun.h"

#include <cstdint>
#include <optional>

#include "runtime/engine/log.h"
#include "runtime/native/attribution_plugin.h"

namespace Tovik {

using native::AttributionPlugin;

void ReYun::Init(const std::string& appKey, const std::string& channelId) {
    engine::Log::Info("ReYun Init");
    AttributionPlugin::Init(appKey, channelId);
}

// SetLogin takes a second, optional value that this interface does not offer, so it is passed as
// absent.
void ReYun::Login(const std::string& userId) { AttributionPlugin::SetLogin(userId, std::nullopt); }

void ReYun::Register(const std::string& userId) { AttributionPlugin::SetRegister(userId); }

void ReYun::SetPaySuccess(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType,
                          float hbAmount) {
    // Unlike SetPayOrder, a completed payment also carries ryzfType, placed between the id and
    // hbType.
    AttributionPlugin::SetPayment(ryTID, ryzfType, hbType, hbAmount);
}

void ReYun::SetPayOrder(const std::string& ryTID, const std::string& hbType, float hbAmount) {
    AttributionPlugin::SetOrder(ryTID, hbType, hbAmount);
}

void ReYun::SetAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess) {
    AttributionPlugin::SetAdShow(adPlatform, adId, playSuccess);
}

void ReYun::SetAdClick(const std::string& adPlatform, const std::string& adId) {
    AttributionPlugin::SetAdClick(adPlatform, adId);
}

// Widened to 64 bits for the plug-in; the value itself does not change.
void ReYun::SetAppDuration(int duration) { AttributionPlugin::SetAppDuration(static_cast<std::int64_t>(duration)); }

void ReYun::EnableLog(bool enable) { AttributionPlugin::SetPrintLog(enable); }

}  // namespace Tovik

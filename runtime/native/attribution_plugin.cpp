/*
 * Turns each attribution operation into one recorded plug-in call, passing a member name and its
 * arguments in a fixed order through a single helper. No value is checked here, and callers get no
 * result back.
 */
#include "runtime/native/attribution_plugin.h"

#include <utility>
#include <vector>

#include "runtime/native/plugin_call.h"

namespace native {

namespace {

void record(const char* member, std::vector<Value> args) { PluginCall(AttributionPlugin::ClassName, member, std::move(args)); }

}  // namespace

void AttributionPlugin::Init(const std::string& appKey, const std::string& channelId) {
    record("init", {appKey, channelId});
}

void AttributionPlugin::SetLogin(const std::string& account, const std::optional<std::string>& serverId) {
    // A missing server id still takes its place as the second argument, so the recorded call has
    // two arguments either way.
    record("setLogin", {account, ToValue(serverId)});
}

void AttributionPlugin::SetRegister(const std::string& account) { record("setRegister", {account}); }

void AttributionPlugin::SetPayment(const std::string& transactionId, const std::string& paymentType,
                                   const std::string& currencyType, float amount) {
    // The order matters to whoever reads the recorded calls: the amount is the fourth argument
    // here, but the third in setOrder, which has no payment type.
    record("setPayment", {transactionId, paymentType, currencyType, amount});
}

void AttributionPlugin::SetOrder(const std::string& transactionId, const std::string& currencyType, float amount) {
    record("setOrder", {transactionId, currencyType, amount});
}

void AttributionPlugin::SetAdShow(const std::string& adPlatform, const std::string& adId, bool success) {
    record("setAdShow", {adPlatform, adId, success});
}

void AttributionPlugin::SetAdClick(const std::string& adPlatform, const std::string& adId) {
    record("setAdClick", {adPlatform, adId});
}

void AttributionPlugin::SetAppDuration(std::int64_t duration) { record("setAppDuration", {duration}); }

void AttributionPlugin::SetPrintLog(bool print) { record("setPrintLog", {print}); }

}  // namespace native

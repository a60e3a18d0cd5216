/*
 * Starts the services that wait for the player's consent and feeds them from SdkParams.
 * AgreeAgreement brings up analytics, attribution and the advert manager and fetches the device
 * id; EnterGame later starts the advert plug-in and GDTAction, and LogAction sends events there,
 * both only when UseGDT is set. Init must have stored the parameters first.
 */
#include "platform/ad_manager.h"
#include "platform/gdt_action.h"
#include "platform/rangers_app_log.h"
#include "platform/re_yun.h"
#include "platform/sdk_helper.h"
#include "platform/thinking.h"
#include "platform/tovik_mobile.h"
#include "platform/wx_api.h"
#include "runtime/engine/exception.h"
#include "runtime/native/advert_plugin.h"

namespace Tovik {

namespace {

// The parameters every step reads afresh; before Init there are none.
const SDKHelper::SDKParams& params() {
    // Also thrown when Init was given a null record or Reset has run since.
    if (!SDKHelper::SdkParams) throw engine::NullReferenceException("Object reference not set to an instance of an object");
    return *SDKHelper::SdkParams;
}

std::string text(const std::optional<std::string>& s) { return s.value_or(std::string()); }

std::string trimmed(const std::optional<std::string>& s) {
    static constexpr const char* Space = " \t\n\v\f\r";
    const std::string t = text(s);
    const auto first = t.find_first_not_of(Space);
    // An all-blank text ends here, since substr would throw on npos. Otherwise " a b " has first 1
    // and last 3, so 3 characters remain: "a b".
    if (first == std::string::npos) return {};
    return t.substr(first, t.find_last_not_of(Space) - first + 1);
}

// The device id follows the player across apps and installs: the log shows only enough to tell two apart.
std::string masked(const std::string& id) {
    // "abcdefgh" is logged as "abcd…", while a 7-character id gives only "…", as four characters
    // would reveal most of it. An empty id stays empty, so a missing one is visible in the log.
    if (id.empty()) return id;
    return (id.size() >= 8 ? id.substr(0, 4) : std::string()) + "…";
}

}  // namespace

void SDKHelper::AgreeAgreement() {
    Thinking::Init();
    ReYun::Init(text(params().ReYunAppKey), text(params().ReYunChannelIId));
    RangersAppLog::Init(text(params().RALAppId), text(params().RALAppName), false);
    LogAction(std::string("START_APP"));
    WXApi::Init(text(params().WXAppId), trimmed(params().WXUniversalLink));
    AdManager = std::make_shared<Tovik::AdManager>(2);
    // DeviceID keeps a null answer as null; the advert manager and the log get an empty text
    // instead.
    DeviceID = TovikMobile::GetDeviceID();
    AdManager->setUserId(text(DeviceID));
    engine::Log::Info("原生端设备ID：" + masked(text(DeviceID)));
}

void SDKHelper::EnterGame() {
    if (!params().UseGDT) return;
    native::AdvertPlugin::Start(text(params().GDTActionAppId));
    GDTAction::Init(text(params().GDTActionSetId), text(params().GDTActionSecretKey));
}

void SDKHelper::LogAction(const std::optional<std::string>& eventName, const std::optional<std::string>& jsonParams) {
    if (!params().UseGDT) return;
    GDTAction::LogAction(eventName, jsonParams);
}

}  // namespace Tovik

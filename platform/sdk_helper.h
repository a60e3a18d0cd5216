#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/native/native_class.h"
#include "runtime/native/unhandled_exception.h"

namespace Tovik {

class AdManager;

// The host's one entry to the phone's native SDK layer. Init prepares the bridge and the crash-report
// hooks; the services that need the player's consent start in AgreeAgreement.
class SDKHelper {
public:
    SDKHelper() = delete;

    // The service parameters of one build; every text is null in a record made from scripts.
    struct SDKParams {
        std::optional<std::string> WXAppId;
        std::optional<std::string> WXUniversalLink;
        std::optional<std::string> GDTActionAppId;
        std::optional<std::string> GDTActionSetId;
        std::optional<std::string> GDTActionSecretKey;
        std::optional<std::string> ReYunAppKey;
        std::optional<std::string> ReYunChannelIId;
        std::optional<std::string> RALAppId;
        std::optional<std::string> RALAppName;
        bool UseGDT = false;
    };

    // The application's version, taken from the engine when the class is first used; scripts may
    // overwrite it.
    static std::string& Version();
    static void SetVersion(const std::string& version) { Version() = version; }
    static inline std::optional<std::string> DeviceID;
    static inline std::optional<std::string> SsId;
    static inline std::optional<std::string> OpenID;
    static inline std::shared_ptr<Tovik::AdManager> AdManager;
    static inline std::shared_ptr<SDKParams> SdkParams;
    static constexpr std::int32_t MaxBuglyCount = 20;
    // Scripts' slot; the host never calls it.
    static inline std::function<void(std::string)> OnSDKEvent;

    // Runs initCompleted before it returns.
    static void Init(std::shared_ptr<SDKParams> sdkParams, std::function<void()> initCompleted);
    // Hands the text to the native layer; also called from the advertising SDK's callback thread.
    static void CallScript(const std::optional<std::string>& data);

    // Crash reports.
    static void SetUserId(const std::optional<std::string>& userId);
    static void SetWindow(const std::optional<std::string>& window);

    // Device and social helpers.
    static void ShowTip(const std::optional<std::string>& tip);
    static void ShowCopyError(const std::optional<std::string>& error);
    static void JoinQQGroup(const std::optional<std::string>& key);
    static void SaveImageToGallery(const std::optional<std::string>& imgFile);
    static std::int64_t GetOSRunTime();
    static std::optional<std::string> GetChannel();
    static void DownloadImageToGallery(const std::string& url, const std::string& fileName,
                                       std::function<void(bool)> complete);
    static std::string GetClipboardText();
    static void CopyToClipboard(const std::string& text);
    static void WXAuth(std::function<void(std::string)> onRecvAuth);
    static bool IsWXInstalled();

    // Consent-ordered start-up.
    static void AgreeAgreement();
    static void EnterGame();
    static void LogAction(const std::optional<std::string>& eventName,
                          const std::optional<std::string>& jsonParams = std::nullopt);

    // Reports counted so far, past the budget included.
    static std::int32_t BuglyCount() { return _buglyCount.load(); }

    // Back to the state before Init: unsubscribes the hooks, drops the handles, the parameters and
    // the fields scripts wrote, and the report budget; for tests.
    static void Reset();

private:
    static void _logHandler(const std::string& logString, const std::string& stackTrace, engine::LogType type);
    static void _uncaughtExceptionHandler(const void* sender, const native::UnhandledExceptionArgs* args);
    static void _postError(const std::string& msg, const std::string& trackBack);
    // One atomic step: count the event, and say whether it is within the budget.
    static bool takeReport();

    static inline std::optional<std::string> _version;
    static inline std::atomic<std::int32_t> _buglyCount{0};
    static inline std::shared_ptr<native::NativeClass> _classTovikSDK;
    static inline std::shared_ptr<native::NativeClass> _classBugly;
    static inline std::shared_ptr<native::NativeClass> _classSystemClock;
    static inline std::function<void()> _onInit;
    static inline int _logToken = 0;
    static inline int _exceptionToken = 0;
};

}  // namespace Tovik

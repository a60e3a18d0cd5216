/*
 * Joins the host to the native SDK classes and turns logged errors and uncaught exceptions into
 * crash reports. Init makes the three class handles and hooks the log and the exception event;
 * both hooks then pass through takeReport, which limits the number of reports, and end in
 * _postError. The state is static and shared with the consent and device calls, which use the same
 * handles and parameters, so Init comes before them.
 */
#include "platform/sdk_helper.h"

#include "runtime/engine/exception.h"
#include "runtime/native/native_layer.h"

namespace Tovik {

namespace {
constexpr const char* TovikSDKClass = "com.tovik.sdk.TovikSDK";
constexpr const char* BuglyClass = "com.tovik.sdk.Bugly";
constexpr const char* SystemClockClass = "android.os.SystemClock";
}  // namespace

std::string& SDKHelper::Version() {
    if (!_version) _version = engine::Application::Version();
    return *_version;
}

// The handles are made before the hooks are added, because an error logged in between would reach
// _postError without its class.
void SDKHelper::Init(std::shared_ptr<SDKParams> sdkParams, std::function<void()> initCompleted) {
    Version();
    SdkParams = std::move(sdkParams);
    _classTovikSDK = native::NativeClass::Make(TovikSDKClass);
    _classBugly = native::NativeClass::Make(BuglyClass);
    _classSystemClock = native::NativeClass::Make(SystemClockClass);
    // A second Init keeps one subscription of each hook.
    if (_logToken == 0) _logToken = engine::Log::AddMessageHandler(&SDKHelper::_logHandler);
    if (_exceptionToken == 0) _exceptionToken = native::UnhandledExceptionEvent::Add(&SDKHelper::_uncaughtExceptionHandler);
    // Tasks posted from the native threads run from here on.
    native::NativeLayer::EnsureFrameUpdate();
    engine::Log::Info("SDK初始化完成");
    _onInit = std::move(initCompleted);
    // The callback is moved out and the slot cleared before the call, so a callback that calls
    // Init again neither runs twice nor has its own successor wiped.
    if (_onInit) {
        auto completed = std::move(_onInit);
        _onInit = nullptr;
        completed();
    }
}

void SDKHelper::CallScript(const std::optional<std::string>& data) {
    native::Require(_classTovikSDK).CallStatic("runOnUiThread", data);
}

// ---- crash reports ----

bool SDKHelper::takeReport() { return _buglyCount.fetch_add(1) + 1 <= MaxBuglyCount; }

void SDKHelper::_logHandler(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    // The type is tested before the budget, so ordinary messages and warnings use none of it.
    if (type != engine::LogType::Error && type != engine::LogType::Assert && type != engine::LogType::Exception) return;
    if (!takeReport()) return;
    _postError(std::string("log type: ") + engine::LogTypeName(type) + "\n msg:" + logString, stackTrace);
}

void SDKHelper::_uncaughtExceptionHandler(const void*, const native::UnhandledExceptionArgs* args) {
    if (!args || !args->ExceptionObject) return;
    try {
        // Rethrowing is how the stored exception gets its type back, which the report needs for
        // its name, message and stack.
        std::rethrow_exception(args->ExceptionObject);
    } catch (const std::exception& e) {
        if (!takeReport()) return;
        _postError("exception : " + engine::ExceptionTypeName(e) + "\n msg:" + engine::ExceptionMessage(e),
                   engine::ExceptionStack(e));
    } catch (...) {
        // Not an exception object: nothing to report, nothing counted.
    }
}

void SDKHelper::_postError(const std::string& msg, const std::string& trackBack) {
    native::Require(_classBugly).CallStatic("postError", msg, trackBack);
}

void SDKHelper::SetUserId(const std::optional<std::string>& userId) {
    native::Require(_classBugly).CallStatic("setUserId", userId);
}

void SDKHelper::SetWindow(const std::optional<std::string>& window) {
    native::Require(_classBugly).CallStatic("putUserData", "window", window);
}

void SDKHelper::Reset() {
    // A token of 0 means not subscribed. Both hooks go before the handles do, and the zeroed
    // tokens let a later Init subscribe again.
    if (_logToken) engine::Log::RemoveHandler(_logToken);
    if (_exceptionToken) native::UnhandledExceptionEvent::Remove(_exceptionToken);
    _logToken = _exceptionToken = 0;
    _buglyCount = 0;
    _classTovikSDK.reset();
    _classBugly.reset();
    _classSystemClock.reset();
    _onInit = nullptr;
    _version.reset();
    DeviceID.reset();
    SsId.reset();
    OpenID.reset();
    AdManager.reset();
    SdkParams.reset();
    OnSDKEvent = nullptr;
}

}  // namespace Tovik

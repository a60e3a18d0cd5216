#include "platform/sdk_helper.h"

#include "platform/wx_api.h"
#include "runtime/engine/application.h"
#include "runtime/native/clipboard.h"
#include "services/http_helper.h"

namespace Tovik {

void SDKHelper::ShowTip(const std::optional<std::string>& tip) {
    native::Require(_classTovikSDK).CallStatic("showTip", tip);
}

void SDKHelper::ShowCopyError(const std::optional<std::string>& error) {
    native::Require(_classTovikSDK).CallStatic("showCopyError", error);
}

void SDKHelper::JoinQQGroup(const std::optional<std::string>& key) {
    native::Require(_classTovikSDK).CallStatic("joinQQGroup", key);
}

void SDKHelper::SaveImageToGallery(const std::optional<std::string>& imgFile) {
    native::Require(_classTovikSDK).CallStatic("saveImageToGallery", imgFile);
}

std::int64_t SDKHelper::GetOSRunTime() { return native::Require(_classSystemClock).CallStaticLong("elapsedRealtime"); }

std::optional<std::string> SDKHelper::GetChannel() { return native::Require(_classTovikSDK).CallStaticText("getChannel"); }

void SDKHelper::DownloadImageToGallery(const std::string& url, const std::string& fileName,
                                       std::function<void(bool)> complete) {
    const std::string file = engine::Application::PersistentDataPath() + "/" + fileName;
    HttpHelper::DownloadFile(url, file, [complete = std::move(complete)](bool succeed, const std::string& imgFile) {
        engine::Log::Info(std::string("下载完成：") + (succeed ? "True" : "False") + ", imgFile: " + imgFile);
        if (succeed) SaveImageToGallery(imgFile);
        if (complete) complete(succeed);
    });
}

std::string SDKHelper::GetClipboardText() { return native::Clipboard::Text(); }

void SDKHelper::CopyToClipboard(const std::string& text) {
    native::Clipboard::SetText(text);
    ShowTip(std::string("复制成功"));
}

void SDKHelper::WXAuth(std::function<void(std::string)> onRecvAuth) {
    WXApi::SendAuth("snsapi_userinfo", "auth_1", std::move(onRecvAuth));
}

bool SDKHelper::IsWXInstalled() { return WXApi::IsWXInstalled(); }

}  // namespace Tovik

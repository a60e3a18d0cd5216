/*
 * Offers scripts the small device services: tips, clipboard, gallery, channel, uptime and WeChat
 * sign-in. Most calls go straight to a static method of a native class through the handles
 * SDKHelper::Init made; the clipboard and WeChat calls use their own bridges.
 * DownloadImageToGallery is the one with several steps: it checks the name, downloads under the
 * data folder, saves to the gallery and then reports.
 */
#include "platform/sdk_helper.h"

#include "platform/wx_api.h"
#include "runtime/engine/application.h"
#include "runtime/native/clipboard.h"
#include "runtime/native/main_thread_queue.h"
#include "services/http_helper.h"

namespace Tovik {

namespace {

// A name for a file under the data folder: relative folders and a file name, nothing that climbs
// out of it or names another place.
bool confinedFileName(const std::string& name) {
    // The view is given its length of 2 because a plain C string would end at the NUL, and NUL is
    // one of the two characters refused here.
    if (name.empty() || name.front() == '/' || name.find_first_of(std::string_view("\\\0", 2)) != std::string::npos)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('/', start);
        // Each part between slashes is tested by itself: "a/b.png" gives "a" and "b.png" and
        // passes, "a/../b" fails on "..", and "a/" fails on its empty last part. A name such as
        // "a..b" is allowed. For the last part, a count of npos takes the rest of the text.
        const std::string_view part = std::string_view(name).substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace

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

// Milliseconds since the device booted, time asleep included, so changes to the wall clock do not
// affect it.
std::int64_t SDKHelper::GetOSRunTime() { return native::Require(_classSystemClock).CallStaticLong("elapsedRealtime"); }

std::optional<std::string> SDKHelper::GetChannel() { return native::Require(_classTovikSDK).CallStaticText("getChannel"); }

void SDKHelper::DownloadImageToGallery(const std::string& url, const std::string& fileName,
                                       std::function<void(bool)> complete) {
    if (!confinedFileName(fileName)) {
        engine::Log::Warning("DownloadImageToGallery: the file name \"" + fileName +
                             "\" must name a file under the data folder, without \"..\" or a leading \"/\"");
        // Reported on a later frame, as a download would be.
        native::MainThreadQueue::Post([complete = std::move(complete)] {
            // The callback is optional, and calling an empty std::function would throw.
            if (complete) complete(false);
        });
        return;
    }
    const std::string file = engine::Application::PersistentDataPath() + "/" + fileName;
    HttpHelper::DownloadFile(url, file, [complete = std::move(complete)](bool succeed, const std::string& imgFile) {
        engine::Log::Info(std::string("下载完成：") + (succeed ? "True" : "False") + ", imgFile: " + imgFile);
        // The save is requested before the caller is told, and uses the path the download reports.
        // A failed download skips the gallery but still reaches the callback.
        if (succeed) SaveImageToGallery(imgFile);
        if (complete) complete(succeed);
    });
}

std::string SDKHelper::GetClipboardText() { return native::Clipboard::Text(); }

void SDKHelper::CopyToClipboard(const std::string& text) {
    // The text is on the clipboard before the tip is asked for; only the tip needs the handle from
    // Init.
    native::Clipboard::SetText(text);
    ShowTip(std::string("复制成功"));
}

void SDKHelper::WXAuth(std::function<void(std::string)> onRecvAuth) {
    // Here SendAuth only stores the callback, so it runs only if a code comes in through
    // WXApi::OnRecvAuth.
    WXApi::SendAuth("snsapi_userinfo", "auth_1", std::move(onRecvAuth));
}

bool SDKHelper::IsWXInstalled() { return WXApi::IsWXInstalled(); }

}  // namespace Tovik

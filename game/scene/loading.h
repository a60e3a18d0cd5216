#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/base_loader.h"
#include "game/scene/loading_tip.h"
#include "platform/sdk_helper.h"
#include "runtime/engine/task.h"

namespace ui {
class Button;
class Component;
class Group;
class Loader3D;
class Object;
class ProgressBar;
class TextField;
}  // namespace ui
namespace skeleton {
class TrackEntry;
}

namespace Game {

// The game's loading screen: a curtain that closes before loading begins and opens when the
// scripts dismiss the screen, one status line and one bar that follow the content update and the
// resource load, an optional retry panel, a tip that changes on every tap, the age badge with its
// notice and a clear-cache button for players who are stuck.
class Loading : public Tovik::BaseLoader {
public:
    // Seconds after set-up before the clear-cache button shows (only without a retry panel).
    float clearWaitSecond = 15;
    std::shared_ptr<Tovik::SDKHelper::SDKParams> IOSSDKParams;  // never read on this platform
    std::shared_ptr<Tovik::SDKHelper::SDKParams> AndroidSDKParams;
    engine::Ref<LoadingTip> Tips;

    // Status line "正在加载资源...(n%)" and the bar at percent x 100.
    void SetLoadPercent(float percent);
    void HideLoad();
    // Opens the curtain (or plays "hide"); the screen destroys itself when that ends.
    void Hide() override;

    // Version checks that fail in a row before the screen says it cannot get the version.
    static constexpr int AutoVersionRetries = 2;
    // Failed resource loads in a row retried by themselves before a retry panel waits for the player.
    static constexpr int AutoResourceRetries = 2;
    static constexpr const char* AgeClass = "com.tovik.sdk.ThirdSDK";

    // Makes "Game.Loading" (with the base's fields), "UIPanelLoad" and "LoadingTip" authored types.
    static void RegisterAuthoredTypes();

protected:
    std::string GetVersionUrl() override;
    void InitSDK(std::function<void()> sdkInitComplete) override;
    void OnInit(const std::shared_ptr<ui::Component>& loadingUI) override;
    void OnShow() override;
    void OnLoad() override {}
    void OnCheckVersion() override;
    bool OnCheckVersionError() override;
    void OnGetGameVersion(const std::string& gameVersion) override;
    void OnUpdateCatalog() override;
    void OnUpdateCatalogError() override;
    bool OnWaitDownload(std::int64_t downloadSize) override;
    void OnUpdateSucceed() override;
    void OnUpdateFailed() override;
    void OnStartLoadResources() override;
    void OnLoadResourceComplete() override;
    void OnLoadResourceFailed() override;
    void OnDestruction() override;

private:
    void showTip();
    void setStatus(const std::string& text);
    void setBar(double value);
    void showFailure(const std::string& text);
    void retry();
    void onCurtainComplete(skeleton::TrackEntry* entry);
    void finish();
    void openAgeNotice();
    void closeAgeNotice();
    void stopTask(engine::TaskHandle& handle);
    template <class T>
    std::shared_ptr<T> child(const std::string& name) const;
    void onClick(const std::shared_ptr<ui::Object>& object, std::function<void()> action);

    engine::Task tipTask();
    engine::Task showBtnClear();
    engine::Task recheckVersion();
    engine::Task updateDownloadPercent();
    engine::Task updateLoadPercent();
    engine::Task reloadResources();

    std::shared_ptr<ui::Component> _loadingUI;
    std::shared_ptr<ui::ProgressBar> _barLoad;
    std::shared_ptr<ui::TextField> _txtLoadTip;
    std::shared_ptr<ui::Loader3D> _loader3D;
    std::shared_ptr<ui::TextField> _txtTips;
    std::shared_ptr<ui::Button> _btnCleanCache;
    std::shared_ptr<ui::TextField> _txtCleanTips;
    std::shared_ptr<ui::Group> _groupUpdate;
    int _retryCheckVersionTimes = 0;
    std::shared_ptr<ui::TextField> _txtRetryTip;
    bool _isLoadingResource = false;
    bool _canComplete = false;

    engine::TaskHandle _updateDownloadPercent;
    engine::TaskHandle _updateLoadPercent;
    int _resourceFailures = 0;
    bool _waitingResourceRetry = false;  // the retry panel stands for a failed resource load
    bool _rootTouchBlocked = false;      // the age notice took touches from the UI root
};

}  // namespace Game

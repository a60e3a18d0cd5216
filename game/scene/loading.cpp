/*
 * Drives the loading screen through callbacks that change the status line, the bar and the retry
 * panel. OnInit looks up the UI parts and must run before anything writes to them; OnShow then
 * plays the entrance, which leads to Load. After that, tasks poll the progress of the update and
 * the resource load and space out retries. Whether the UI has a "group_update" decides how
 * failures go on: with it they can end up waiting for a tap, without it the screen keeps trying by
 * itself. Hide plays the exit, and its end destroys the scene object.
 */
#include "game/scene/loading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assets/asset_manager.h"
#include "assets/asset_updater.h"
#include "game/scene/loading_host.h"
#include "game/scene/ui_panel_load.h"
#include "game/scene/while_alive.h"
#include "game/scene/wx_input.h"
#include "host/bootstrap/bootstrap.h"
#include "platform/android_sdk.h"
#include "presentation/ui/ui_helper.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/engine/application.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/random.h"
#include "runtime/engine/scene_object.h"
#include "runtime/native/native_class.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/tween/tween_manager.h"
#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/group.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/root.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/transition.h"

namespace Game {
namespace {

// The curtain covers a design height of 1175: a taller (or wider) root scales it up, never down.
constexpr float CurtainWidth = 750;
constexpr float CurtainHeight = 1175;

// "{0:0}": the number to the nearest whole, halves away from zero.
std::string whole(double value) {
    if (std::isnan(value)) return "NaN";
    char text[64];
    // Rounding comes first because "%.0f" alone normally rounds halves to even: 2.5 would print as
    // "2", while std::round makes it 3.
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
    return text;
}

template <class T>
std::shared_ptr<T> required(const std::shared_ptr<T>& object, const std::string& name) {
    if (!object) throw engine::NullReferenceException("Loading: the loading UI has no \"" + name + "\"");
    return object;
}

}  // namespace

// Null means either that no child has this name or that it is of another type. Parts the screen
// can't do without go through required; optional ones are tested by the caller. Needs _loadingUI
// to be set.
template <class T>
std::shared_ptr<T> Loading::child(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(_loadingUI->GetChild(name));
}

// Callers pass actions that hold a bare this, so they must be added through this WhileAlive
// wrapper, not straight to the click event.
void Loading::onClick(const std::shared_ptr<ui::Object>& object, std::function<void()> action) {
    object->OnClick().Add(WhileAlive(*this, [action = std::move(action)](Loading&, ui::EventContext&) { action(); }));
}

void Loading::RegisterAuthoredTypes() {
    // The static's initialiser runs once, so repeated calls don't register the types again.
    static const bool registered = [] {
        LoadingTip::RegisterAuthoredType();
        UIPanelLoad::RegisterAuthoredType();
        auto table = engine::AuthoredData::Component<Loading>("Game.Loading");
        BaseLoader::AddAuthoredFields(table);
        table.Field("clearWaitSecond", &Loading::clearWaitSecond).Field("Tips", &Loading::Tips);
        return true;
    }();
    (void)registered;
}

// With a base of "B" and application version "1.2.0" this gives "B/1.2.0/vondra"; the slash is
// added here, so the base should not end in one.
std::string Loading::GetVersionUrl() { return ReleaseVersionUrl + "/" + engine::Application::Version() + "/vondra"; }

namespace {

// The start-up component's object, which receives the account bridge and the input component.
engine::Ref<engine::SceneObject> startUpObject() {
    // An empty reference stands for no live start-up component. InitSDK treats that as an error,
    // while OnLoadResourceComplete just skips its step.
    const auto& startUp = Tovik::Bootstrap::Instance;
    return startUp && startUp.Alive() ? startUp->GetSceneObject() : engine::Ref<engine::SceneObject>();
}

}  // namespace

// The bridge component is added before Init is called. If there is no start-up object this throws,
// and sdkInitComplete is not called.
void Loading::InitSDK(std::function<void()> sdkInitComplete) {
    auto startUp = startUpObject();
    if (!startUp) throw engine::NullReferenceException("Loading.InitSDK: there is no start-up component");
    startUp->AddComponent<Tovik::AndroidSDK>();
    Tovik::SDKHelper::Init(AndroidSDKParams, std::move(sdkInitComplete));
}

void Loading::OnInit(const std::shared_ptr<ui::Component>& loadingUI) {
    // This default belongs to the tween manager, not to the screen, and nothing here sets it back
    // when the screen goes.
    tween::TweenManager::SetDefaultAutoPlay(false);

    _loadingUI = loadingUI;
    if (auto bg = _loadingUI->GetChild("bg"))
        Tovik::UIHelper::FullScreen(*bg, static_cast<float>(DesignWidth), static_cast<float>(DesignHeight));

    _barLoad = required(child<ui::ProgressBar>("bar_load"), "bar_load");
    _barLoad->SetValue(0);
    _txtLoadTip = required(std::dynamic_pointer_cast<ui::TextField>(_barLoad->GetChild("txt_load_tip")), "txt_load_tip");
    _txtTips = required(child<ui::TextField>("txt_tips"), "txt_tips");
    _btnCleanCache = required(child<ui::Button>("btn_clear"), "btn_clear");
    _txtCleanTips = required(child<ui::TextField>("txt_clean_tips"), "txt_clean_tips");

    if (auto curtain = child<ui::Loader3D>("sp_curtain")) {
        auto root = ui::Root::Instance();
        // One factor for both axes keeps the curtain's proportions. A 750 by 1410 root gives
        // max(1, 1, 1.2) = 1.2, so the height is covered and the curtain runs past the sides.
        const float s = std::max({1.0f, root->Width() / CurtainWidth, root->Height() / CurtainHeight});
        _loader3D = curtain;
        _loader3D->SetScale(s, s);
        const auto& skeleton = _loader3D->SkeletonAnimation();
        auto* state = skeleton ? skeleton->GetAnimationState() : nullptr;
        if (!state) throw engine::NullReferenceException("Loading: the curtain \"sp_curtain\" shows no skeleton");
        state->SetComplete(WhileAlive(*this, [](Loading& self, skeleton::TrackEntry* entry) { self.onCurtainComplete(entry); }));
    }

    onClick(_loadingUI, [this] { showTip(); });

    // The panel's presence picks the mode for the screen's whole life. Finding it also makes
    // "txt_retry_tip" mandatory, which is why later code may use _txtRetryTip unchecked once
    // _groupUpdate is known to be set. Without a panel, the clear-cache button is wired instead
    // and appears after clearWaitSecond.
    if ((_groupUpdate = child<ui::Group>("group_update"))) {
        _groupUpdate->SetVisible(false);
        _txtRetryTip = required(child<ui::TextField>("txt_retry_tip"), "txt_retry_tip");
        setStatus("开始检查资源更新...");
        onClick(required(_loadingUI->GetChild("btn_retry"), "btn_retry"), [this] { retry(); });
    } else {
        onClick(_btnCleanCache, [] { content::BundleCache::ClearCache(); });
        StartTask(showBtnClear());
    }

    auto badge = required(child<ui::Button>("btn_age_8"), "btn_age_8");
    const std::int32_t age = native::NativeClass::Make(AgeClass)->CallStaticInt("getAge");
    // Any age other than 16 keeps the "btn_age_8" badge. The variable is switched to the badge
    // that stays visible, so the click handler below lands on that one.
    if (age == 16) {
        badge->SetVisible(false);
        badge = required(child<ui::Button>("btn_age_16"), "btn_age_16");
        badge->SetVisible(true);
        auto ageTip = required(child<ui::Component>("txt_age_tip"), "txt_age_tip");
        required(ageTip->GetController("age"), "age")->SetSelectedIndex(1);
    }
    onClick(badge, [this] { openAgeNotice(); });
    onClick(required(_loadingUI->GetChild("btn_age_ok"), "btn_age_ok"), [this] { closeAgeNotice(); });
}

void Loading::openAgeNotice() {
    ui::Root::Instance()->SetTouchable(false);
    // Records that this screen blocked the root, so that closing gives touches back only if they
    // were taken here.
    _rootTouchBlocked = true;
    if (auto group = _loadingUI->GetChild("group_age")) group->SetVisible(true);
}

// Can be called repeatedly and without an open notice, as Hide and OnDestruction do. The instance
// check keeps a late call from using a UI root that no longer exists.
void Loading::closeAgeNotice() {
    if (_rootTouchBlocked && ui::Root::HasInstance()) ui::Root::Instance()->SetTouchable(true);
    _rootTouchBlocked = false;
    if (_loadingUI)
        if (auto group = _loadingUI->GetChild("group_age")) group->SetVisible(false);
}

void Loading::OnShow() {
    StartTask(tipTask());
    auto show = required(_loadingUI->GetTransition("show"), "show");
    show->Play();
    // Load has one trigger in either case: with a curtain it is the end of "close", seen in
    // onCurtainComplete; without one it is the "load" hook of the show transition.
    if (_loader3D) _loader3D->SetAnimation(0, "close", false);
    else show->SetHook("load", WhileAlive(*this, [](Loading& self) { self.Load(); }));
    showTip();
}

engine::Task Loading::tipTask() {
    showTip();
    co_await engine::WaitSeconds{1};
}

void Loading::showTip() {
    if (!Tips) throw engine::NullReferenceException("Loading: Tips is not set");
    // An empty list shows no tip rather than reading past it.
    const auto& tips = Tips->Tips;
    _txtTips->SetText(tips.empty() ? std::string() : tips[engine::Random::Int(0, static_cast<int>(tips.size()))]);
}

void Loading::setStatus(const std::string& text) {
    if (!_txtLoadTip) throw engine::NullReferenceException("Loading: there is no loading UI (Init has not run)");
    _txtLoadTip->SetText(text);
}

void Loading::setBar(double value) {
    if (!_barLoad) throw engine::NullReferenceException("Loading: there is no loading UI (Init has not run)");
    _barLoad->SetValue(value);
}

// Takes a fraction and does not clamp it. The text is rounded but the bar is not: 0.256 reads
// "26%" while the bar gets about 25.6.
void Loading::SetLoadPercent(float percent) {
    const double value = static_cast<double>(percent * 100.0f);
    setStatus("正在加载资源...(" + whole(value) + "%)");
    setBar(value);
}

void Loading::HideLoad() {
    if (auto group = _loadingUI ? _loadingUI->GetChild("group_load") : nullptr) group->SetVisible(false);
}

engine::Task Loading::showBtnClear() {
    co_await engine::WaitSeconds{clearWaitSecond};
    _btnCleanCache->SetVisible(true);
    _txtCleanTips->SetVisible(true);
}

void Loading::OnCheckVersion() { setStatus("正在检测版本信息..."); }

// Failures 1 and 2 each start another check after a second; the third exceeds AutoVersionRetries
// and reports the problem. The count goes back to zero only when the player taps retry, so without
// a panel later failures keep taking the second path.
bool Loading::OnCheckVersionError() {
    ++_retryCheckVersionTimes;
    if (_retryCheckVersionTimes <= AutoVersionRetries) {
        StartTask(recheckVersion());
        return false;
    }
    setStatus("无法获取版本信息");
    if (_txtRetryTip) _txtRetryTip->SetText("无法获取版本信息");
    if (_groupUpdate) _groupUpdate->SetVisible(true);
    // Without a panel the check goes on, a second apart, rather than at once against a server that
    // does not answer.
    else StartTask(recheckVersion());
    return false;
}

engine::Task Loading::recheckVersion() {
    co_await engine::WaitSeconds{1};
    Tovik::AssetManager::RetryUpdate();
}

void Loading::OnGetGameVersion(const std::string& gameVersion) {
    const auto& startUp = Tovik::Bootstrap::Instance;
    // The version is dropped, not kept for later, unless the hook is set and both the start-up
    // component and its runner are alive.
    if (LoadingHost::SetGameVersion && startUp && startUp.Alive() && startUp->JsRunner && startUp->JsRunner.Alive())
        LoadingHost::SetGameVersion(*startUp->JsRunner, gameVersion);
}

void Loading::OnUpdateCatalog() {
    setStatus("获取更新配置...");
    // Download progress is polled only when there is a panel; otherwise the text set above stays
    // until another callback replaces it.
    if (!_groupUpdate) return;
    // One poller: a catalogue retry replaces the one that is running.
    stopTask(_updateDownloadPercent);
    _updateDownloadPercent = StartTask(updateDownloadPercent());
}

void Loading::OnUpdateCatalogError() { showFailure("获取更新配置失败"); }

// The size is ignored and every download gets the same answer; no question is put to the player
// here.
bool Loading::OnWaitDownload(std::int64_t) { return true; }

void Loading::OnUpdateSucceed() {
    setStatus("更新完成");
    setBar(100);
}

void Loading::OnUpdateFailed() { showFailure("更新失败，请点击重试"); }

// With a panel the next attempt waits for the player's tap, which arrives in retry. Without one
// there is nothing to tap, so the update is retried straight away.
void Loading::showFailure(const std::string& text) {
    setStatus(text);
    if (_groupUpdate) {
        _txtRetryTip->SetText(text);
        _groupUpdate->SetVisible(true);
    } else {
        Tovik::AssetManager::RetryUpdate();
    }
}

void Loading::retry() {
    // One button serves both kinds of failure, and this flag tells them apart. Clearing the
    // failure count gives the load its two automatic retries again before the panel returns.
    if (_waitingResourceRetry) {
        _waitingResourceRetry = false;
        _resourceFailures = 0;
        _groupUpdate->SetVisible(false);
        setStatus("开始加载资源");
        RetryLoadResources();
        return;
    }
    // With no updater there is nothing to restart, so the panel stays up.
    if (!Updater()) return;
    _retryCheckVersionTimes = 0;
    _groupUpdate->SetVisible(false);
    Tovik::AssetManager::RetryUpdate();
}

// Runs five times a second until the updater is gone or stopTask ends it. The updater is fetched
// anew in each round because it may have disappeared during the wait.
engine::Task Loading::updateDownloadPercent() {
    using Status = Tovik::AssetUpdater::Status;
    for (;;) {
        auto* updater = Updater();
        if (!updater) co_return;
        const Status status = updater->CurrentStatus();
        if (status == Status::Downloading) {
            setStatus("正在更新资源...(" + whole(updater->DownloadPercent() * 100.0) + "%)(" +
                      Tovik::AssetUpdater::FormatBytes(updater->DownloadedBytes()) + "/" +
                      Tovik::AssetUpdater::FormatBytes(updater->TotalBytes) + ")");
        } else if (status == Status::UpdateCatalog) {
            setStatus("正在获取更新配置...");
        }
        // The bar follows in every status, while the text is written only in the two above, so
        // messages set by other callbacks are left alone.
        setBar(updater->DownloadPercent() * 100.0);
        co_await engine::WaitSeconds{0.2f};
    }
}

void Loading::OnStartLoadResources() {
    engine::Log::Info("OnStartLoadResources");
    _isLoadingResource = true;
    // The download poller must stop before loading reports begin, or both would write to the same
    // bar. Stopping the load poller as well means a repeated start replaces it instead of adding a
    // second.
    stopTask(_updateDownloadPercent);
    setStatus("开始加载资源");
    stopTask(_updateLoadPercent);
    _updateLoadPercent = StartTask(updateLoadPercent());
}

engine::Task Loading::updateLoadPercent() {
    while (_isLoadingResource) {
        co_await engine::WaitSeconds{0.1f};
        // The flag is tested again because loading may have completed during the wait; a late
        // write would then replace the final 50%. Loading fills only the first half of the bar:
        // 0.6 loaded shows as 30%.
        if (_isLoadingResource) SetLoadPercent(LoadResourcePercent() * 0.5f);
    }
}

void Loading::OnLoadResourceComplete() {
    engine::Log::Info("OnLoadResourceComplete");
    _isLoadingResource = false;
    _resourceFailures = 0;
    // Sets the end of the loading half exactly, since the poller may have last run before the load
    // reached its end.
    SetLoadPercent(0.5f);
    stopTask(_updateLoadPercent);
    if (auto startUp = startUpObject()) startUp->AddComponent<WXInput>();
}

// With a panel, failures 1 and 2 are retried after a second and the third waits for a tap. Without
// one the timed retries have no limit. A completed load or a tap on retry resets the count.
void Loading::OnLoadResourceFailed() {
    engine::Log::Info("OnLoadResourceFailed");
    ++_resourceFailures;
    engine::Log::Warning("Loading: " + std::to_string(_resourceFailures) + " failed resource load(s) in a row");
    // A second between tries, and after a few the retry panel (when there is one) waits for the player.
    if (_groupUpdate && _resourceFailures > AutoResourceRetries) {
        _waitingResourceRetry = true;
        setStatus("资源加载失败，请点击重试");
        _txtRetryTip->SetText("资源加载失败，请点击重试");
        _groupUpdate->SetVisible(true);
        return;
    }
    setStatus("资源加载失败，正在重试...");
    StartTask(reloadResources());
}

engine::Task Loading::reloadResources() {
    co_await engine::WaitSeconds{1};
    setStatus("开始加载资源");
    RetryLoadResources();
}

void Loading::Hide() {
    // The notice goes with the screen, and the game UI takes touches again.
    closeAgeNotice();
    auto hide = _loadingUI ? _loadingUI->GetTransition("hide") : nullptr;
    // With a curtain, the end of "open" finishes the screen and the "hide" transition is an
    // optional extra. Without one, the transition's end is the only way to finish, so it is
    // required.
    if (_loader3D) {
        _loader3D->SetAnimation(0, "open", false);
        if (hide) hide->Play();
    } else {
        required(hide, "hide")->Play(1, 0, WhileAlive(*this, [](Loading& self) {
            self._canComplete = false;
            self.finish();
        }));
    }
    // From here on onCurtainComplete waits for "open" instead of "close".
    _canComplete = true;
}

// Handles both curtain movements, told apart by _canComplete. Before Hide, the end of "close"
// starts loading; afterwards only "open" counts, so a late "close" can't start another load.
void Loading::onCurtainComplete(skeleton::TrackEntry* entry) {
    if (!entry) return;
    if (!_canComplete) {
        if (entry->Name() == "close") Load();
        return;
    }
    if (entry->Name() != "open") return;
    // Cleared first so that a further "open" completion can't finish the screen twice.
    _canComplete = false;
    if (const auto& skeleton = _loader3D->SkeletonAnimation())
        if (auto* state = skeleton->GetAnimationState()) {
            state->ClearEntryHandlers();
        }
    finish();
}

void Loading::finish() {
    // Destroys the whole object carrying this component, not just the component.
    if (auto own = GetSceneObject()) engine::Object::Destroy(own);
}

void Loading::stopTask(engine::TaskHandle& handle) {
    if (handle.IsValid()) StopTask(handle);
    // Emptying the handle makes a second stop harmless and keeps a finished task's handle from
    // being used again.
    handle = {};
}

void Loading::OnDestruction() {
    // Covers destruction without a Hide, which would otherwise leave the UI root refusing touches
    // if the notice was open.
    closeAgeNotice();
    BaseLoader::OnDestruction();
}

}  // namespace Game

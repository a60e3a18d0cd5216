/*
 * Drives the update as a state machine: _status says what may happen next, and each asynchronous
 * completion starts the following step. The version reply supplies the catalogue version and the
 * labels, the loaded catalogue yields _downloadLocations, and the download consumes that list. The
 * callback runs inside report and may call back into the updater, so the steps that depend on its
 * answer look at _status again before going on. A completion first compares its request or handle
 * with the current one, which makes a superseded one harmless. RetryUpdate resumes at the step
 * that failed and reuses what the earlier steps stored.
 */
#include "assets/asset_updater.h"

#include <map>

#include "assets/asset_manager.h"
#include "assets/version_manifest.h"
#include "host/core/tovik_exception.h"
#include "presentation/debug/debugger.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/content/content_system.h"
#include "services/http_request.h"
#include "services/string_helper.h"

namespace Tovik {

AssetUpdater::AssetUpdater() : _alive(std::make_shared<bool>(true)) {}

// A wrapped completion that is still running holds a lock on the flag, so expiry alone would not
// stop another one called from within it; the false value does.
AssetUpdater::~AssetUpdater() {
    *_alive = false;
    if (_downloadHandle.IsValid()) _downloadHandle.Release();
    // Another owner could keep the request alive longer than this object, so its handlers are
    // removed as well as the reference dropped.
    if (_versionRequest) {
        _versionRequest->OnComplete = nullptr;
        _versionRequest->OnError = nullptr;
    }
}

void AssetUpdater::InstallAsManagerUpdater() {
    AssetManager::SetUpdaterFactory([] { return std::make_unique<AssetUpdater>(); });
}

template <class F>
auto AssetUpdater::guarded(F&& f) {
    // The weak pointer lets the flag expire with the updater; a shared one captured here would
    // keep it alive in every pending completion.
    return [alive = std::weak_ptr<bool>(_alive), f = std::forward<F>(f)](auto&&... args) {
        if (auto held = alive.lock(); held && *held) f(std::forward<decltype(args)>(args)...);
    };
}

// UpdateContents later replaces the game name with the configuration's, but it leaves
// VersionConfig alone, so the manifest name must be set before the version request is built.
void AssetUpdater::Initialize(const std::string& gameName, const std::string& versionConfig) {
    _gameName = gameName;
    VersionConfig = versionConfig;
}

// The status is stored before the callback runs, so the callback can already query or retry from
// it. Without a callback the caller's default decides: WaitDownload gets true and downloads at
// once, CheckVersionError passes false and stops.
bool AssetUpdater::report(Status status, bool withoutCallback) {
    _status = status;
    // A copy: the callback may start a new update that replaces the configuration.
    auto callback = _config.Callback;
    return callback ? callback(status) : withoutCallback;
}

void AssetUpdater::UpdateContents(const Config& config, std::function<void(IAssetUpdater&)> onStart) {
    if (IsUpdateRunning(_status))
        throw TovikException("正在更新游戏资源（" + _gameName + "）...");
    _config = config;
    // getDownloadSize walks every registered locator, so those of an earlier catalogue would
    // otherwise add their keys and bundles to this update.
    if (!config.Development) content::ContentSystem::ClearResourceLocators();
    _gameName = config.GameName;
    // Runs before the first report, so the caller can store the updater before its callback needs
    // it.
    if (onStart) onStart(*this);
    if (!config.Development) {
        checkVersion();
    } else {
        // Development mode succeeds at once, with no request, catalogue or size calculation.
        report(Status::UpdateSucceed);
    }
}

void AssetUpdater::checkVersion() {
    report(Status::CheckVersion);
    auto request = std::make_shared<HttpRequest>();
    _versionRequest = request;
    // The handlers capture a plain pointer because a shared one would make the request own itself
    // through them. It also tells whether this request is still the current one.
    HttpRequest* raw = request.get();
    request->OnComplete = guarded([this, raw] {
        if (_versionRequest.get() != raw) return;
        std::string text = raw->ResponseText();
        // The text is taken before the reset, which may end the request. The reset comes before
        // onVersionReply because that may start a new check, whose request a later reset would
        // drop.
        _versionRequest.reset();
        onVersionReply(text);
    });
    request->OnError = guarded([this, raw] {
        if (_versionRequest.get() != raw) return;
        _versionRequest.reset();
        onVersionError();
    });
    request->Get(_config.VersionUrl + "/Android/" + VersionConfig, std::nullopt, 5);
}

// The status test catches a callback that answered true but has already called RetryUpdate; the
// status is then CheckVersion and a second request is not sent.
void AssetUpdater::onVersionError() {
    // The answer alone bounds the repetition; without a callback the update stops here.
    if (report(Status::CheckVersionError, false) && _status == Status::CheckVersionError) checkVersion();
}

void AssetUpdater::onVersionReply(const std::string& text) {
    // Everything the update needs from the entry is checked before anything is reported, so an
    // unusable manifest always ends in CheckVersionError and never in a silent stop.
    auto entry = VersionEntry::Read(text, _gameName);
    if (!entry) {
        report(Status::CheckVersionError);
        return;
    }
    _currentGameVersionData = std::move(entry->Data);
    _catalogVersion = std::move(entry->CatalogVersion);
    _labels = std::move(entry->Labels);
    const auto& gameVersion = entry->GameVersion;
    // A manifest entry without a game version skips this report and leaves GameVersion at its
    // previous value.
    if (gameVersion) {
        GameVersion = *gameVersion;
        report(Status::GameVersion);
        if (_status != Status::GameVersion) return;  // the callback started something else
    }
    updateCatalog();
}

void AssetUpdater::updateCatalog() {
    _downloadHandle = content::ContentSystem::LoadCatalog(
        _config.VersionUrl + "/Android/catalog_" + _catalogVersion + ".json", true);
    _downloadHandle.AddCompleted(guarded([this](const content::OperationHandle& handle) { onCatalogLoaded(handle); }));
    // Reporting last relies on completions arriving from a later frame update; one raised inside
    // AddCompleted would have its status overwritten here.
    report(Status::UpdateCatalog);
}

void AssetUpdater::onCatalogLoaded(const content::OperationHandle& handle) {
    if (!(handle == _downloadHandle)) return;
    const bool succeeded = handle.Status() == content::OperationStatus::Succeeded;
    _downloadHandle = {};  // released by the content system after this handler
    if (!succeeded) {
        Debugger::LogError("content catalogue failed: " + handle.Error());
        report(Status::CatalogError);
        return;
    }
    // Stored before WaitDownload is reported, because the callback reads TotalBytes to decide. A
    // total of 0 succeeds without asking.
    TotalBytes = getDownloadSize(_labels);
    if (TotalBytes == 0) {
        report(Status::UpdateSucceed);
        return;
    }
    // A false answer leaves the status at WaitDownload, and the update rests until
    // DownloadContents is called.
    if (!report(Status::WaitDownload)) return;
    // The callback may already have started the download.
    if (_status == Status::WaitDownload) {
        _status = Status::Downloading;
        startDownload();
    }
}

// Rebuilds _downloadLocations and returns the bytes it stands for. Null or empty labels mean every
// key of every locator. Only the dependencies of the locations found are counted, not the
// locations themselves.
std::int64_t AssetUpdater::getDownloadSize(const std::optional<std::vector<std::string>>& labels) {
    Debugger::Log("Cache Path: " + content::BundleCache::CurrentCacheForWriting().Path);
    std::vector<std::string> keys;
    if (labels && !labels->empty()) {
        keys = *labels;
    } else {
        for (const auto& locator : content::ContentSystem::ResourceLocators())
            for (auto& key : locator->Keys()) keys.push_back(std::move(key));
    }
    // Each bundle once, by its internal identifier; a later record replaces an earlier one.
    std::map<std::string, content::LocationPtr> dependencies;
    std::vector<std::string> order;
    for (const auto& key : keys) {
        for (const auto& locator : content::ContentSystem::ResourceLocators()) {
            content::LocationList found;
            if (!locator->Locate(key, content::AnyType(), found)) continue;
            for (const auto& location : found) {
                if (!location->HasDependencies()) continue;
                for (const auto& dependency : location->Dependencies) {
                    // If two keys both depend on bundle "a", order gets "a" once, at its first
                    // appearance, while the map keeps the location seen last.
                    auto [it, added] = dependencies.insert_or_assign(dependency->InternalId, dependency);
                    if (added) order.push_back(dependency->InternalId);
                }
            }
        }
    }
    _downloadLocations.clear();
    std::int64_t total = 0;
    for (const auto& id : order) {
        const auto& location = dependencies.at(id);
        // This filter also guards onDownloaded, which dereferences Data of every listed location
        // without a test.
        if (!location->Data) continue;
        const std::int64_t size = content::ContentSystem::ComputeDownloadSize(*location);
        if (size == 0) continue;
        // Older cached versions stay until this one has arrived (onDownloaded).
        _downloadLocations.push_back(location);
        total = content::AddSizes(total, size);
    }
    return total;
}

// Filters the list left by a failed download, dropping bundles that now have size 0. The copy is
// needed because the member is emptied and refilled during the loop.
std::int64_t AssetUpdater::recalculateDownloadSize() {
    auto previous = _downloadLocations;
    _downloadLocations.clear();
    std::int64_t total = 0;
    for (const auto& location : previous) {
        const std::int64_t size = content::ContentSystem::ComputeDownloadSize(*location);
        if (size == 0) continue;
        _downloadLocations.push_back(location);
        total = content::AddSizes(total, size);
    }
    return total;
}

// Callers set the status to Downloading first. That status is not passed to the callback, so
// progress has to be polled through DownloadPercent or DownloadedBytes.
void AssetUpdater::startDownload() {
    _downloadHandle = content::ContentSystem::DownloadDependencies(_downloadLocations);
    _downloadHandle.AddCompleted(guarded([this](const content::OperationHandle& handle) { onDownloaded(handle); }));
}

void AssetUpdater::onDownloaded(const content::OperationHandle& handle) {
    if (!(handle == _downloadHandle)) return;
    const bool succeeded = handle.Status() == content::OperationStatus::Succeeded;
    // A bundle whose new version is in the cache no longer needs the old ones; the others keep theirs.
    for (const auto& location : _downloadLocations) {
        const auto& info = *location->Data;
        if (!info.BundleName.empty() && content::BundleCache::IsCached(info.BundleName, info.Hash))
            content::BundleCache::ClearOtherCachedVersions(info.BundleName, info.Hash);
    }
    if (succeeded) {
        _status = Status::UpdateSucceed;
        // After a failure the list is kept instead, as the input for RetryUpdate.
        _downloadLocations.clear();
    } else {
        _status = Status::UpdateFailed;
        Debugger::LogError("content download failed: " + handle.Error());
    }
    // The handle is given up before the report, because the callback may start another operation
    // and a later release would hit the new handle. The error text has been read by then.
    _downloadHandle.Release();
    _downloadHandle = {};
    report(_status);
}

void AssetUpdater::DownloadContents() {
    // A repeated call finds Downloading and does nothing, so the download is not started twice.
    if (_status != Status::WaitDownload) return;
    _status = Status::Downloading;
    startDownload();
}

void AssetUpdater::RetryUpdate() {
    switch (_status) {
        case Status::CheckVersionError: checkVersion(); break;
        case Status::UpdateFailed:
            _status = Status::Downloading;
            // Afterwards TotalBytes covers only the rest: if one of three 100-byte bundles now has
            // size 0, it falls from 300 to 200.
            TotalBytes = recalculateDownloadSize();
            startDownload();
            break;
        // Uses the catalogue version and labels kept from the last manifest, without fetching it
        // again.
        case Status::CatalogError: updateCatalog(); break;
        default: break;
    }
}

float AssetUpdater::DownloadPercent() const {
    switch (_status) {
        case Status::UpdateCatalog:
        case Status::Downloading: return _downloadHandle.GetDownloadStatus().Percent();
        case Status::UpdateSucceed: return 1.0f;
        default: return 0.0f;
    }
}

std::int64_t AssetUpdater::DownloadedBytes() const {
    switch (_status) {
        case Status::UpdateCatalog:
        case Status::Downloading: return _downloadHandle.GetDownloadStatus().DownloadedBytes;
        // The handle has been cleared by now, so the total stands in for its count.
        case Status::UpdateSucceed: return TotalBytes;
        default: return 0;
    }
}

const char* AssetUpdater::StatusName(Status status) {
    switch (status) {
        case Status::None: return "None";
        case Status::CheckVersion: return "CheckVersion";
        case Status::CheckVersionError: return "CheckVersionError";
        case Status::GameVersion: return "GameVersion";
        case Status::UpdateCatalog: return "UpdateCatalog";
        case Status::WaitDownload: return "WaitDownload";
        case Status::Downloading: return "Downloading";
        case Status::UpdateFailed: return "UpdateFailed";
        case Status::UpdateSucceed: return "UpdateSucceed";
        case Status::CatalogError: return "CatalogError";
    }
    // Reached only by a value outside the enumeration; leaving out a default lets compilers warn
    // when a new status has no name.
    return "Unknown";
}

std::string AssetUpdater::FormatBytes(std::int64_t size) {
    if (size < 1024) return std::to_string(size) + " bytes";
    if (size < 1048576) return StringHelper::Format("{0:##.#} KB", static_cast<float>(size) * (1.0f / 1024));
    // 1073741823 is 2^30 - 1, so this inclusive test has the same meaning as the strict ones
    // above.
    if (size <= 1073741823)
        return StringHelper::Format("{0:##.#} MB", static_cast<float>(size) * (1.0f / 1048576));
    return StringHelper::Format("{0:##.#} GB", static_cast<float>(size) * (1.0f / 1073741824));
}

}  // namespace Tovik

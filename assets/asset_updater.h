#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/updater_interface.h"
#include "runtime/content/catalog.h"
#include "runtime/content/content_system.h"
#include "runtime/content/operation.h"

namespace Tovik {

class HttpRequest;

// Brings the downloadable content up to date: fetches the version manifest, loads the catalogue it
// names, works out which bundles are missing, asks whether to download them and downloads them,
// reporting every step through the configuration's callback. Main thread only; completions arrive
// from the frame update.
class AssetUpdater : public IAssetUpdater {
public:
    using Status = AssetUpdateStatus;
    using Config = AssetUpdateConfig;

    // The platform folder; addresses spell it as the segment "/Android/".
    static constexpr const char* Platform = "Android";

    AssetUpdater();
    ~AssetUpdater() override;
    AssetUpdater(const AssetUpdater&) = delete;
    AssetUpdater& operator=(const AssetUpdater&) = delete;

    // Makes the asset manager create an AssetUpdater from its next Initialize on.
    static void InstallAsManagerUpdater();

    // File name of the manifest under the platform folder.
    std::string VersionConfig;
    // The manifest's "game_version", when it had one.
    std::string GameVersion;
    // Bytes still to download, computed when the catalogue has loaded.
    std::int64_t TotalBytes = 0;

    void Initialize(const std::string& gameName, const std::string& versionConfig) override;
    // Key of the game's entry in the manifest.
    std::string GameName() const override { return _gameName; }
    Status CurrentStatus() const override { return _status; }

    // Raises TovikException "正在更新游戏资源（<game name>）..." while checking the version, loading
    // the catalogue or downloading, and changes nothing then.
    void UpdateContents(const Config& config, std::function<void(IAssetUpdater&)> onStart) override;
    void DownloadContents() override;
    void RetryUpdate() override;

    // 0 to 1: the catalogue load or the download; 1 once up to date; otherwise 0.
    float DownloadPercent() const;
    std::int64_t DownloadedBytes() const;

    // "None", "CheckVersion", ... as the status is named.
    static const char* StatusName(Status status);

    // "1023 bytes", "1.5 KB", "1 MB", "2 GB": at most one decimal, a zero decimal dropped.
    static std::string FormatBytes(std::int64_t size);

    // The latest update's configuration (one per process).
    static const Config& CurrentConfig() { return _config; }
    // Bundles the next download fetches.
    const content::LocationList& DownloadLocations() const { return _downloadLocations; }

private:
    void checkVersion();
    void onVersionReply(const std::string& text);
    void onVersionError();
    void updateCatalog();
    void onCatalogLoaded(const content::OperationHandle& handle);
    std::int64_t getDownloadSize(const std::optional<std::vector<std::string>>& labels);
    std::int64_t recalculateDownloadSize();
    void startDownload();
    void onDownloaded(const content::OperationHandle& handle);
    // Sets the status and reports it; the callback's answer, `withoutCallback` when there is none.
    bool report(Status status, bool withoutCallback = true);
    // Wraps a completion so it does nothing once this updater is gone.
    template <class F>
    auto guarded(F&& f);

    static inline Config _config;

    std::string _gameName;
    nlohmann::json _currentGameVersionData;
    std::string _catalogVersion;
    std::optional<std::vector<std::string>> _labels;
    Status _status = Status::None;
    content::LocationList _downloadLocations;
    content::OperationHandle _downloadHandle;
    std::shared_ptr<HttpRequest> _versionRequest;
    std::shared_ptr<bool> _alive;
};

}  // namespace Tovik

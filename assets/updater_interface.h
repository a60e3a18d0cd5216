#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tovik {

// What the content updater reports through its callback.
enum class AssetUpdateStatus : std::int32_t {
    None = 0,
    CheckVersion = 1,
    CheckVersionError = 2,
    GameVersion = 3,
    UpdateCatalog = 4,
    WaitDownload = 5,
    Downloading = 6,
    UpdateFailed = 7,
    UpdateSucceed = 8,
    CatalogError = 9,
};

// While an update checks the version, loads the catalogue or downloads, a new one is refused.
inline bool IsUpdateRunning(AssetUpdateStatus status) {
    return status == AssetUpdateStatus::CheckVersion || status == AssetUpdateStatus::UpdateCatalog ||
           status == AssetUpdateStatus::Downloading;
}

// One content update's configuration.
struct AssetUpdateConfig {
    bool Development = false;  // skip the whole update
    std::string VersionUrl;    // the version address, without a trailing "/"
    std::string GameName;
    std::function<bool(AssetUpdateStatus)> Callback;
};

// The content updater as the asset manager sees it. The manager makes one in Initialize through
// the factory given to AssetManager::SetUpdaterFactory and forwards the content update to it.
class IAssetUpdater {
public:
    virtual ~IAssetUpdater() = default;

    virtual void Initialize(const std::string& gameName, const std::string& versionConfig) = 0;
    virtual std::string GameName() const = 0;
    virtual AssetUpdateStatus CurrentStatus() const = 0;
    // Starts an update; onStart gets the updater before any status is reported.
    virtual void UpdateContents(const AssetUpdateConfig& config, std::function<void(IAssetUpdater&)> onStart) = 0;
    // Starts the download when the update waits for it; otherwise nothing.
    virtual void DownloadContents() = 0;
    // Repeats the step that failed; otherwise nothing.
    virtual void RetryUpdate() = 0;
};

using AssetUpdaterFactory = std::function<std::unique_ptr<IAssetUpdater>()>;

}  // namespace Tovik

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "assets/asset_load_config.h"
#include "assets/asset_request.h"

namespace Tovik {

// Issues a batch of entries through the asset manager, waits for all of them, keeps one reference
// to each loaded asset, collects the entries that failed for a retry, and reports progress and the
// overall result. Entry handlers run from the asset manager's frame update. Main thread only.
class AssetLoader {
public:
    AssetLoader();
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Takes the list as the batch, then StartLoad.
    void Load(std::vector<AssetLoadConfig> assetLoadConfigs, std::function<void(bool)> completed = {},
              std::function<void(float)> progress = {});
    // Runs the batch already configured; raises NullReferenceException when there is none. An
    // empty batch reports success inside this call. An entry whose type has no loader raises
    // out of here and the entries after it are not issued.
    void StartLoad(std::function<void(bool)> completed = {}, std::function<void(float)> progress = {});
    // Re-issues the entries that failed, with the actions of the last StartLoad.
    void RetryLoad();
    // Ready for another batch: forgets the batch, its requests, its failures and its actions.
    // Handlers of requests issued before still arrive and are ignored.
    void Reset();
    void AddLoadConfig(AssetLoadConfig entry);
    void AddLoadConfig(std::span<const AssetLoadConfig> entries);

    // The average progress of the requests still listed; 0 before anything is issued, 1 once done.
    float PercentComplete() const;
    std::int32_t AssetConfigCount() const;
    bool IsDone = false;

    // For tests: entries that failed and wait for RetryLoad.
    std::size_t FailedCount() const { return _failedLoaderConfigs.size(); }

private:
    void issue(const AssetLoadConfig& entry);
    void onEntryCompleted(const AssetLoadConfig& entry, const AssetRequestPtr& request);
    void countDown();
    void finish(bool succeed);

    std::optional<std::vector<AssetLoadConfig>> _assetLoadConfigs;
    std::vector<AssetRequestPtr> _assetRequests;
    std::vector<AssetLoadConfig> _failedLoaderConfigs;
    std::int32_t _needLoadCount = 0;
    std::function<void(float)> _progress;
    std::function<void(bool)> _completed;
    // Handlers carry the batch they were issued for; a Reset starts a new one.
    std::uint64_t _batch = 0;
    std::shared_ptr<bool> _alive;
};

}  // namespace Tovik

/*
 * Runs a batch of loads and reports once when the last one has answered. StartLoad sets a
 * countdown and issues each entry; each answer comes back through onEntryCompleted, which files
 * failures for RetryLoad and lowers the countdown, and finish runs at zero. Handlers are tied to a
 * batch number and a liveness flag, so answers that arrive after Reset or destruction are dropped.
 */
#include "assets/asset_loader.h"

#include <algorithm>

#include "assets/asset_manager.h"
#include "runtime/engine/exception.h"

namespace Tovik {

AssetLoader::AssetLoader() : _alive(std::make_shared<bool>(true)) {}

AssetLoader::~AssetLoader() { *_alive = false; }

void AssetLoader::Load(std::vector<AssetLoadConfig> assetLoadConfigs, std::function<void(bool)> completed,
                       std::function<void(float)> progress) {
    _assetLoadConfigs = std::move(assetLoadConfigs);
    StartLoad(std::move(completed), std::move(progress));
}

void AssetLoader::StartLoad(std::function<void(bool)> completed, std::function<void(float)> progress) {
    if (!_assetLoadConfigs) throw engine::NullReferenceException("AssetLoader.StartLoad: no batch to load");
    _completed = std::move(completed);
    _progress = std::move(progress);
    // With no entries no answer would ever arrive to bring the countdown to zero, so the result is
    // reported here.
    if (_assetLoadConfigs->empty()) {
        finish(true);
        return;
    }
    _needLoadCount = static_cast<std::int32_t>(_assetLoadConfigs->size());
    for (std::size_t i = 0; i < _assetLoadConfigs->size(); ++i) issue((*_assetLoadConfigs)[i]);
}

void AssetLoader::RetryLoad() {
    if (_failedLoaderConfigs.empty()) {
        finish(true);
        return;
    }
    IsDone = false;
    // Only the failures count now: 2 failed entries out of 10 start the countdown at 2.
    _needLoadCount = static_cast<std::int32_t>(_failedLoaderConfigs.size());
    const auto failed = _failedLoaderConfigs;
    for (const auto& entry : failed) issue(entry);
    _failedLoaderConfigs.clear();
}

void AssetLoader::Reset() {
    if (_assetLoadConfigs) _assetLoadConfigs->clear();
    _assetRequests.clear();
    _failedLoaderConfigs.clear();
    IsDone = false;
    _completed = nullptr;
    _progress = nullptr;
    _needLoadCount = 0;
    // Handlers still on their way hold the old number, fail the comparison in issue and return.
    ++_batch;
}

void AssetLoader::AddLoadConfig(AssetLoadConfig entry) {
    if (!_assetLoadConfigs) _assetLoadConfigs.emplace();
    _assetLoadConfigs->push_back(std::move(entry));
}

void AssetLoader::AddLoadConfig(std::span<const AssetLoadConfig> entries) {
    if (!_assetLoadConfigs) _assetLoadConfigs.emplace();
    _assetLoadConfigs->insert(_assetLoadConfigs->end(), entries.begin(), entries.end());
}

float AssetLoader::PercentComplete() const {
    // The list is empty both before the first issue and after finish has taken it; IsDone tells
    // the two apart.
    if (_assetRequests.empty()) return IsDone ? 1.0f : 0.0f;
    float sum = 0;
    for (const auto& request : _assetRequests) sum += request->PercentComplete();
    // Three requests at 1.0, 0.5 and 0 give 0.5.
    return sum / static_cast<float>(_assetRequests.size());
}

std::int32_t AssetLoader::AssetConfigCount() const {
    return _assetLoadConfigs ? static_cast<std::int32_t>(_assetLoadConfigs->size()) : 0;
}

void AssetLoader::issue(const AssetLoadConfig& entry) {
    auto request = entry.MultiAsset ? AssetManager::LoadAssets(entry.Label, entry.AssetType, entry.Releasable)
                                    : AssetManager::LoadAsset(entry.Label, entry.AssetType, entry.Releasable);
    _assetRequests.push_back(request);
    // The entry is captured by value because Reset may clear the batch list before the answer
    // comes.
    request->AddCompleted([this, entry, batch = _batch, alive = std::weak_ptr<bool>(_alive)](
                              const AssetRequestPtr& done) {
        auto held = alive.lock();
        if (!held || !*held || batch != _batch) return;
        onEntryCompleted(entry, done);
    });
}

void AssetLoader::onEntryCompleted(const AssetLoadConfig& entry, const AssetRequestPtr& request) {
    if (request->Succeed()) {
        // Offsets the DecRef that finish gives each listed request, so the loaded asset stays held
        // after the batch ends.
        request->AddRef();
        if (entry.Completed) entry.Completed(request);
        countDown();
        return;
    }
    _failedLoaderConfigs.push_back(entry);
    countDown();
    auto listed = std::find(_assetRequests.begin(), _assetRequests.end(), request);
    if (listed != _assetRequests.end()) _assetRequests.erase(listed);
}

void AssetLoader::countDown() {
    --_needLoadCount;
    if (_progress) {
        // Called through a copy, so the action is not destroyed while it runs if it clears or
        // replaces _progress.
        auto progress = _progress;
        progress(PercentComplete());
    }
    if (_needLoadCount == 0) finish(_failedLoaderConfigs.empty());
}

void AssetLoader::finish(bool succeed) {
    auto requests = std::move(_assetRequests);
    _assetRequests.clear();
    for (const auto& request : requests) request->DecRef();
    IsDone = true;
    // A copy: the action may reset this loader.
    auto completed = _completed;
    if (completed) completed(succeed);
}

}  // namespace Tovik

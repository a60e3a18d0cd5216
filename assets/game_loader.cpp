/*
 * Runs an asset batch and then a chain of extra steps, where each step's continuation calls
 * nextStep again until the steps run out and the completion action is called.
 */
#include "assets/game_loader.h"

#include "runtime/engine/exception.h"

namespace Tovik {

void GameLoader::StartLoad(std::function<void()> onLoadComplete) {
    if (!onLoadComplete) throw engine::NullReferenceException("GameLoader.StartLoad: no completion action");
    _onLoadComplete = std::move(onLoadComplete);
    // The callbacks hold a bare this, so the loader must outlive the whole load.
    _assetLoader.StartLoad([this](bool) {
        _extraLoading = true;
        nextStep();
    });
}

void GameLoader::nextStep() {
    // The index starts at -1. With two steps it goes to 0, 1 and then 2, and the third call
    // completes.
    ++_extraLoadIndex;
    if (_extraLoadIndex >= static_cast<std::int32_t>(_extraLoader.size())) {
        auto complete = _onLoadComplete;
        complete();
        return;
    }
    _extraLoader[static_cast<std::size_t>(_extraLoadIndex)]([this] { nextStep(); });
}

float GameLoader::PercentComplete() const {
    const float n = static_cast<float>(_assetLoader.AssetConfigCount());
    const float m = static_cast<float>(_extraLoader.size());
    if (n + m == 0) return 0.0f;
    // Until the batch ends the index is still -1 and would lower the sum. With 4 entries loaded
    // and the second of 2 steps running, the result is (1 + 1 * 4) / 6, about 0.83.
    const float e = _extraLoading ? static_cast<float>(_extraLoadIndex) : 0.0f;
    return (e + _assetLoader.PercentComplete() * n) / (n + m);
}

}  // namespace Tovik
